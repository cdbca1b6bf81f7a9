#ifndef RECPARAMS_H
#define RECPARAMS_H

#include "EncoderTypes.h"

#include <QString>
#include <QtGlobal>

// Pictures a second of a continuous recording, and of an interval or manual one.
constexpr quint16 kRecFrameRate = 15;
constexpr quint16 kIntervalFrameRate = 5;
// How long a recording's thread is given to close its file.
constexpr unsigned long kRecEndWaitMs = 5000;

// The parameters of one recording, in one record: the encoder facade keeps them, hands a copy to the recording's
// thread, and the thread hands it to the file work.
struct stRecParams
{
    eENCODER_REC_TYPE eRecType = eENCODER_REC_CONTINUOUS;
    quint32 ulInterval = 1; // seconds between interval frames
    QString qstrDestPath;   // the first file
    bool bSound = true;
    quint16 usFrameRate = kRecFrameRate;
    quint32 ulWidth = 1280;
    quint32 ulHeight = 720;
    quint32 ulSampleRate = 44100;
    quint16 usBitsPerSample = 16;
    quint16 usChannels = 1;
    // Kept for the facade's setters; the AVI writer does not use them.
    quint32 ulVideoBitRate = 2097152;
    quint32 ulSoundOutBitrate = 44100;
    bool bSplit = true;
    bool bFragmentMP4 = true;
};

#endif // RECPARAMS_H
