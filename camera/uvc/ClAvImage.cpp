/*
 * Builds the picture that crosses threads by deep-copying the image and keeping its time base.
 */
#include "ClAvImage.h"

ClAvImage::ClAvImage(QImage& image, double timeBase)
    : m_image(image.copy()), m_timeBase(timeBase)
{
}
