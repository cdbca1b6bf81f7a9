/*
 * Encodes each non-null picture at kQuality and emits its JPEG bytes.
 */
#include "ClEncodeJPEG.h"

#include "JpegEncode.h"

void ClEncodeJPEG::slotEncodeJPEG(QImage in_clPixmapSource)
{
    if (in_clPixmapSource.isNull())
        return;
    emit sigEncodedJPEG(encodeJpeg(in_clPixmapSource, kQuality));
}
