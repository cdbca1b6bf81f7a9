/*
 * Handles no native message, so Qt processes each one as usual.
 */
#include "clUsbDetector.h"

clUsbDetector::clUsbDetector(QWidget* parent) : QWidget(parent) {}

bool clUsbDetector::nativeEvent(const QByteArray&, void*, long*)
{
    return false;
}
