#ifndef ENCODERTYPES_H
#define ENCODERTYPES_H

#include <QMetaType>

// How frames are taken: at the frame rate, every interval seconds, or on a trigger.
enum eENCODER_REC_TYPE : int {
    eENCODER_REC_CONTINUOUS = 0,
    eENCODER_REC_INTERVAL = 1,
    eENCODER_REC_MANUAL = 2,
};

enum eENCODER_CONTAINER_TYPE : int {
    eENCODER_CONTAINER_MP4 = 0,
    eENCODER_CONTAINER_AVI = 1,
    eENCODER_CONTAINER_JPEG = 2,
};

// Why a recording ended.
enum eENCODER_STOP_REASON : int {
    eENCODER_STOP_NORMAL = 0,
    eENCODER_STOP_START_FAILED = 1,
    eENCODER_STOP_SIZE_CHANGED = 2,
    eENCODER_STOP_SIZE_LIMIT = 5,
    eENCODER_STOP_WRITE_FAILED = 6,
};

Q_DECLARE_METATYPE(eENCODER_STOP_REASON)
Q_DECLARE_METATYPE(eENCODER_REC_TYPE)
Q_DECLARE_METATYPE(eENCODER_CONTAINER_TYPE)

// Registers eENCODER_STOP_REASON under its own name for queued signals (idempotent).
int registerEncoderTypes();

#endif // ENCODERTYPES_H
