/*
 * Allocates one buffer sized for the destination's width, height and format, points the
 * destination's planes into it and scales the source into it with a swscale context. The buffer
 * goes into buf[0] only on success; on failure it is released and the plane pointers are cleared.
 */
#include "ConvertPixelFormat.h"

extern "C" {
#include <libavutil/frame.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

bool convertPixelFormat(AVFrame* source, AVFrame* destination, AVPixelFormat format, SwsContext** cache)
{
    if (!source || !destination || source->width <= 0 || source->height <= 0 || destination->width <= 0
        || destination->height <= 0)
        return false;
    // Alignment 1 packs rows with no padding; av_image_fill_arrays gets the same alignment, so
    // both agree on the layout.
    const int size = av_image_get_buffer_size(format, destination->width, destination->height, 1);
    if (size <= 0)
        return false;
    AVBufferRef* buffer = av_buffer_alloc(size);
    if (!buffer)
        return false;
    if (av_image_fill_arrays(destination->data, destination->linesize, buffer->data, format, destination->width,
                             destination->height, 1)
        < 0) {
        av_buffer_unref(&buffer);
        return false;
    }
    // No scaler named: the library picks its default.
    SwsContext* context = sws_getCachedContext(cache ? *cache : nullptr, source->width, source->height,
                                               static_cast<AVPixelFormat>(source->format), destination->width,
                                               destination->height, format, 0, nullptr, nullptr, nullptr);
    // Stays 0 when no context could be made, which sends that case into the failure path below.
    int rows = 0;
    if (context) {
        rows = sws_scale(context, source->data, source->linesize, 0, source->height, destination->data,
                         destination->linesize);
        // sws_getCachedContext reuses the passed context when its parameters match, so the cache
        // takes whatever it returned.
        if (cache)
            *cache = context;
        else
            sws_freeContext(context);
    } else if (cache) {
        *cache = nullptr;
    }
    // Nothing converted: the planes are cleared so the destination points into no released memory.
    if (rows <= 0) {
        av_buffer_unref(&buffer);
        for (uint8_t*& plane : destination->data)
            plane = nullptr;
        return false;
    }
    destination->format = format;
    // The frame takes the buffer's reference, which keeps the planes alive.
    destination->buf[0] = buffer;
    return true;
}
