#include "ClCamScannerFactory.h"

#include "ClCommonWebcamFilter.h"
#include "ClDocCamFilter.h"
#include "ClUsbCamScanner.h"
#include "ClWifiDocCamScanner.h"

AbsCamScanner* ClCamScannerFactory::getInstance(eSCANNER_TYPE eType)
{
    AbsCamScanner* pScanner = nullptr;
    switch (eType) {
    case eWEBCAM:
        pScanner = new ClUsbCamScanner(new ClCommonWebcamFilter);
        pScanner->setName(QStringLiteral("WebCam Scanner"));
        break;
    case eUSB_DOCCAM:
        pScanner = new ClUsbCamScanner(new ClDocCamFilter);
        pScanner->setName(QStringLiteral("TAVO UVC Scanner"));
        break;
    case eWIFI_DOCCAM:
        pScanner = new ClWifiDocCamScanner;
        pScanner->setName(QStringLiteral("TAVO Wifi Scanner"));
        break;
    default:
        break;
    }
    return pScanner;
}
