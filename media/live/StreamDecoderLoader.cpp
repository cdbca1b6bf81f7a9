#include "StreamDecoderModule.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStringList>

#include <dlfcn.h>
#include <link.h>

#include <thread>
#include <utility>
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
void* openModule(const QString& programDir)
{
    QStringList folders;
    if (!programDir.isEmpty())
        folders << programDir;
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

// Loaded once, whichever thread comes first; another caller waits for it. Never unloaded: FFmpeg keeps state of its
// own.
const StreamDecoderModule* loadModule(const QString& programDir)
{
    static const StreamDecoderModule* l_module = [&programDir]() -> const StreamDecoderModule* {
        void* handle = openModule(programDir);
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

// The program's folder, read on the GUI thread.
QString programDir()
{
    return QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QString();
}
} // namespace

const StreamDecoderModule* streamDecoderModule()
{
    return loadModule(programDir());
}

void preloadStreamDecoderModule()
{
    static bool l_started = false;
    if (std::exchange(l_started, true))
        return;
    std::thread([dir = programDir()] { loadModule(dir); }).detach();
}
