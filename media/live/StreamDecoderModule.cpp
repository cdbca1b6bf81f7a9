/*
 * Fills the loader's function table with wrappers that cast the QThread back to ClStreamDecoder.
 */
#include "StreamDecoderModule.h"

#include "ClStreamDecoder.h"

namespace {
QThread* make(QObject* parent)
{
    return new ClStreamDecoder(parent);
}

void setStream(QThread* decoder, const QString& url)
{
    static_cast<ClStreamDecoder*>(decoder)->setStream(url);
}

void stop(QThread* decoder)
{
    static_cast<ClStreamDecoder*>(decoder)->stop();
}

QString stream(const QThread* decoder)
{
    return static_cast<const ClStreamDecoder*>(decoder)->stream();
}
} // namespace

extern "C" Q_DECL_EXPORT const StreamDecoderModule* pxgStreamDecoderModule()
{
    // A function-local static: the library is readied once, on the first call, even from several
    // threads.
    static const StreamDecoderModule l_module = [] {
        ClStreamDecoder::avStreamInit();
        return StreamDecoderModule{make, setStream, stop, stream};
    }();
    return &l_module;
}
