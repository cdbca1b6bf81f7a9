#ifndef CONVERTPIXELFORMAT_H
#define CONVERTPIXELFORMAT_H

extern "C" {
#include <libavutil/pixfmt.h>
}

struct AVFrame;
struct SwsContext;

// Converts the source picture into a new buffer attached to the destination frame (its width and height, the
// given format). False when a frame is missing, the buffer or the conversion context cannot be made, or no row
// was converted; the destination then owns no buffer. With a cache the conversion context is kept there for the
// next picture (freed by the caller with sws_freeContext); without one it is made and freed per picture.
bool convertPixelFormat(AVFrame* source, AVFrame* destination, AVPixelFormat format, SwsContext** cache = nullptr);

#endif // CONVERTPIXELFORMAT_H
