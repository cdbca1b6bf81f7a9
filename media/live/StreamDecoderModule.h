#ifndef STREAMDECODERMODULE_H
#define STREAMDECODERMODULE_H

#include <QString>

class QObject;
class QThread;

// The RTSP decoder in a module of its own, loaded when the first network stream starts: FFmpeg's libraries take
// about a seventh of a second to load, which the viewer's start does not wait for. The decoder is a ClStreamDecoder;
// its signals (sigError, sigImage(ClAvImage), sigChangeResolution(QSize)) are connected by name.
struct StreamDecoderModule
{
    QThread* (*make)(QObject* parent);
    void (*setStream)(QThread* decoder, const QString& url);
    void (*stop)(QThread* decoder);
    QString (*stream)(const QThread* decoder);
};

// The module's one entry, its table (FFmpeg's network layer readied on the first call).
extern "C" const StreamDecoderModule* pxgStreamDecoderModule();
#define PXG_STREAM_DECODER_ENTRY "pxgStreamDecoderModule"
#define PXG_STREAM_DECODER_FILE "libpxgstreamdecoder.so"

// The loader's side: the table, the module loaded on the first call (next to the program, else where the
// dynamic linker finds it); null, the reason logged, when it cannot be loaded. GUI thread; it waits for a load
// that a preload has under way.
const StreamDecoderModule* streamDecoderModule();
// Starts loading the module on a thread of its own, once: a network camera is current, its stream comes next.
// GUI thread.
void preloadStreamDecoderModule();

#endif // STREAMDECODERMODULE_H
