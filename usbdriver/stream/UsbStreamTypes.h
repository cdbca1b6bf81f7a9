#ifndef USBSTREAMTYPES_H
#define USBSTREAMTYPES_H

#include <QMetaType>

// Stream kind of the vendor-USB driver: JPEG bytes or decoded pictures.
enum eKINDSTREAM : int {
    KIND_STREAM_JPEG = 0,
    KIND_STREAM_RAW = 1,
};
Q_DECLARE_METATYPE(eKINDSTREAM)

// Registers eKINDSTREAM with the metatype system under its own name (idempotent).
int registerKindStream();

#endif // USBSTREAMTYPES_H
