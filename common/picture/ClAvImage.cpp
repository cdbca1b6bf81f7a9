/*
 * Builds ClAvImage values from a decoded FFmpeg frame or a QImage, and registers the type once.
 * Both constructors copy the pixels so the result shares nothing with the source's buffer;
 * handedOver shares instead.
 */
#include "ClAvImage.h"

extern "C" {
#include <libavutil/frame.h>
}

ClAvImage::ClAvImage() = default;

ClAvImage::ClAvImage(AVFrame* frame, double period) : framePeriod(period)
{
    if (!frame)
        return;
    if (frame->data[0] && frame->width > 0 && frame->height > 0 && frame->linesize[0] > 0) {
        // The wrapper points at FFmpeg's plane; copy() gives the picture its own memory. A frame
        // without a plane or size still yields its time stamps.
        const QImage wrapped(frame->data[0], frame->width, frame->height, frame->linesize[0], QImage::Format_RGB888);
        image = wrapped.copy();
    }
    pts = frame->pts;
    dts = frame->pkt_dts;
    keyFrame = frame->key_frame != 0;
    pictType = static_cast<int>(frame->pict_type);
    if (auto* value = static_cast<qint64*>(frame->opaque)) {
        duration = *value;
        delete value;
        // Cleared after delete so another ClAvImage made from this frame cannot free it twice.
        frame->opaque = nullptr;
    }
}

ClAvImage::ClAvImage(QImage& picture, double period)
    : image(picture.copy())
    , framePeriod(period)
    , keyFrame(true)
    , pictType(1)
{
}

ClAvImage ClAvImage::handedOver(const QImage& picture, double period)
{
    ClAvImage out;
    out.image = picture;
    out.framePeriod = period;
    out.keyFrame = true;
    out.pictType = 1;
    return out;
}

int registerAvImage()
{
    // The static is set on the first call only, so later calls return the same id.
    static const int l_id = qRegisterMetaType<ClAvImage>("ClAvImage");
    return l_id;
}
