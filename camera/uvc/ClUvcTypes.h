#ifndef CLUVCTYPES_H
#define CLUVCTYPES_H

#include <QMetaType>

#include <cstdint>

// Media type of a stream configuration, stored as "env/uvc_mediatype".
enum eMEDIATYPE : int32_t { MEDIATYPE_UNKNOWN = 0, MEDIATYPE_MJPEG = 3 };

// One stream configuration of a UVC camera: a frame size and up to two of the frame intervals the camera offers
// at that size. A size with more intervals has more configurations; 0 stands for no interval.
struct stMEDIACONFIG
{
    eMEDIATYPE mediaType = MEDIATYPE_UNKNOWN;
    int height = 0;
    int width = 0;
    long long frameInterval = 0;  // 100 ns units
    long long frameInterval2 = 0; // 100 ns units

    bool operator==(const stMEDIACONFIG& o) const
    {
        return mediaType == o.mediaType && height == o.height && width == o.width && frameInterval == o.frameInterval
            && frameInterval2 == o.frameInterval2;
    }
};

// The range a presenter-code read fills.
struct stCOMMANDCONFIG
{
    int64_t minimum = 0;
    int64_t maximum = 0;
    int64_t step = 0;
    int64_t defaultValue = 0;
};

Q_DECLARE_METATYPE(stMEDIACONFIG)

#endif // CLUVCTYPES_H
