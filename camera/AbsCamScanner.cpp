/*
 * Gives camera scanners their shared base: each new camera is handed to a connected receiver or
 * else deleted, and the base exist() reports no camera as present.
 */
#include "AbsCamScanner.h"

#include "ClCamDevice.h"

#include <QMetaMethod>

AbsCamScanner::AbsCamScanner(QObject* parent) : QObject(parent) {}

bool AbsCamScanner::exist(ClCamDevice* pCamDev)
{
    Q_UNUSED(pCamDev)
    return false;
}

void AbsCamScanner::announceScanned(ClCamDevice* pCamDev)
{
    // Only a connection to the signal is checked; with none, the camera is freed here and never
    // reaches anyone.
    if (isSignalConnected(QMetaMethod::fromSignal(&AbsCamScanner::sigDeviceScanned)))
        emit sigDeviceScanned(pCamDev);
    else
        delete pCamDev;
}

void AbsCamScanner::announceReqConnect(ClCamDevice* pCamDev)
{
    if (isSignalConnected(QMetaMethod::fromSignal(&AbsCamScanner::sigReqConnect)))
        emit sigReqConnect(pCamDev);
    else
        delete pCamDev;
}
