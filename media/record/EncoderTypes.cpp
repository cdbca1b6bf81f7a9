/*
 * Registers the three recording enums for queued signals, returning the stop reason's type id.
 */
#include "EncoderTypes.h"

int registerEncoderTypes()
{
    qRegisterMetaType<eENCODER_REC_TYPE>("eENCODER_REC_TYPE");
    qRegisterMetaType<eENCODER_CONTAINER_TYPE>("eENCODER_CONTAINER_TYPE");
    return qRegisterMetaType<eENCODER_STOP_REASON>("eENCODER_STOP_REASON");
}
