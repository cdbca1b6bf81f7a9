#include "StreamDecoderModule.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <dlfcn.h>

namespace {
// dlopen from here, not through QLibrary: a bare name is then looked up along this program's own run path.
void* openModule()
{
    const QString beside = QCoreApplication::instance()
        ? QCoreApplication::applicationDirPath() + QStringLiteral("/" PXG_STREAM_DECODER_FILE)
        : QString();
    if (!beside.isEmpty() && QFileInfo(beside).isFile()) {
        if (void* handle = dlopen(QFile::encodeName(beside).constData(), RTLD_NOW | RTLD_LOCAL))
            return handle;
        qWarning("live view: %s", dlerror());
    }
    void* handle = dlopen(PXG_STREAM_DECODER_FILE, RTLD_NOW | RTLD_LOCAL);
    if (!handle)
        qWarning("live view: %s", dlerror());
    return handle;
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
