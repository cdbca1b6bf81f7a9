#ifndef CLCAMSCANNERFACTORY_H
#define CLCAMSCANNERFACTORY_H

class AbsCamScanner;

// Makes the camera scanners; the caller owns what it gets.
class ClCamScannerFactory
{
public:
    enum eSCANNER_TYPE { eWEBCAM = 0, eUSB_DOCCAM = 1, eWIFI_DOCCAM = 2, eALL = 3 };

    AbsCamScanner* getInstance(eSCANNER_TYPE eType);
};

#endif // CLCAMSCANNERFACTORY_H
