#include "ClCamScannerFactory.h"

#include "ClCommonWebcamFilter.h"
#include "ClDocCamFilter.h"
#include "ClUsbCamScanner.h"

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
        // The network scanner ("TAVO Wifi Scanner") is not part of this library yet: no scanner of this kind.
        break;
    default:
        break;
    }
    return pScanner;
}
