#include "StreamDecoderModule.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStringList>

#include <dlfcn.h>
#include <link.h>

#include <vector>

namespace {
// The folders the dynamic linker searches for a library this program opens (its run path, LD_LIBRARY_PATH, the
// system's). Asked of the linker, since a dlopen wrapped by a sanitizer would search the wrapper's instead.
QStringList searchFolders()
{
    QStringList folders;
    void* self = dlopen(nullptr, RTLD_NOW);
    Dl_serinfo size;
    if (!self || dlinfo(self, RTLD_DI_SERINFOSIZE, &size) != 0)
        return folders;
    std::vector<char> buffer(size.dls_size);
    auto* info = reinterpret_cast<Dl_serinfo*>(buffer.data());
    if (dlinfo(self, RTLD_DI_SERINFOSIZE, info) == 0 && dlinfo(self, RTLD_DI_SERINFO, info) == 0) {
        for (unsigned int i = 0; i < info->dls_cnt; ++i)
            folders << QFile::decodeName(info->dls_serpath[i].dls_name);
    }
    return folders;
}

// Beside the program first, then where the dynamic linker would look.
void* openModule()
{
    QStringList folders;
    if (QCoreApplication::instance())
        folders << QCoreApplication::applicationDirPath();
    folders << searchFolders();
    for (const QString& folder : folders) {
        const QString path = folder + QStringLiteral("/" PXG_STREAM_DECODER_FILE);
        if (folder.isEmpty() || !QFileInfo(path).isFile())
            continue;
        if (void* handle = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL))
            return handle;
        qWarning("live view: %s", dlerror());
        return nullptr;
    }
    qWarning("live view: %s not found", PXG_STREAM_DECODER_FILE);
    return nullptr;
}
} // namespace

const StreamDecoderModule* streamDecoderModule()
{
    // Never unloaded: FFmpeg keeps state of its own.
    static const StreamDecoderModule* l_module = []() -> const StreamDecoderModule* {
        void* handle = openModule();
        if (!handle)
            return nullptr;
        using Entry = const StreamDecoderModule* (*)();
        auto entry = reinterpret_cast<Entry>(dlsym(handle, PXG_STREAM_DECODER_ENTRY));
        if (!entry) {
            qWarning("live view: %s", dlerror());
            return nullptr;
        }
        return entry();
    }();
    return l_module;
}
