/*
 * Implements a presenter that dispatches camera numbers by range. The raw block number goes to
 * execRawBlock, and other numbers below 600 get the shared version 1 handling. Higher numbers go
 * to fixed version 2 exchanges, then to lens or setting tables. Set requests carry a value worked
 * out from the command number, and status requests return the reply's parameter 0. Endpoint roles
 * 0 to 3 serve command out/in and picture out/in.
 */
#include "ClPresenterQ27.h"

#include "ClCameraCmds.h"
#include "ClCmdV2Catalogue.h"
#include "ClIoDevice.h"
#include "ClUsbModelTable.h"

#include <QDataStream>

ClPresenterQ27::ClPresenterQ27(int key, QObject* parent) : ClDeviceInfo(key, parent) {}

ClPresenterQ27::~ClPresenterQ27() = default;

int ClPresenterQ27::open()
{
    // Opens only for the keys the model table lists for Q27.
    return openV1(ClUsbModelTable::keysOf({UsbPresenterKind::Q27}));
}

int ClPresenterQ27::setupEndpoint()
{
    // Command OUT uses role 0, command IN role 1, picture OUT role 2 and picture IN role 3.
    setEndpoints(0, 1, 2, 3);
    return 0;
}

int ClPresenterQ27::execCaptureInit()
{
    return 0;
}

int ClPresenterQ27::getCaptureStatus(QVariant&)
{
    return 0;
}

int ClPresenterQ27::execCommand(ClUsbCmd& block)
{
    return ClDeviceInfo::execCommand(block);
}

int ClPresenterQ27::CommandPresenter(int number, QVariant& parameter)
{
    // Recorded for every number, including ones that are later refused.
    currentCommand = number;
    if (number == CameraCmd::RawBlock)
        return externalInputCmd(parameter);
    // Numbers below 600 give areas 1 to 3, the mode blocks and the common numbers; any other gives
    // BadCommand.
    if (number < 600)
        return areaModeCommand(number, parameter);
    return dispatchVersion2(number, parameter);
}

int ClPresenterQ27::dispatchVersion2(int number, QVariant& parameter)
{
    // clang-format off
    switch (number) {
    case 600: return getPictureV2(parameter);
    case 610: return startStreamCmdV2();
    case 611: return getStreamV2(parameter);
    case 612: return stopStreamCmdV2();
    case 700: return sendImgFileInfoCmdV2(parameter);
    case 701: return sendFwFileInfoCmdV2(parameter);
    case 702: return uploadFileCmdV2(parameter);
    case 800: return getModelNameV2(parameter);
    case 801: return getVersionV2(parameter);
    case 802: return getSHVersionV2(parameter);
    case 803: return getLensVersionV2(parameter);
    case 804: return getFPGAVersionV2(parameter);
    case 805: return getProductCodeV2(parameter);
    case 806: return getCurrentModeV2(parameter);
    case 810: return setSystemTimeV2(parameter);
    case 811: return setModelNameV2(parameter);
    case 812: return setProductCodeV2(parameter);
    // These two numbers are refused with Failure, not BadCommand.
    case 890: case 891: return UsbResult::Failure;
    case 991: return externalInputCmdV2(parameter);
    default:
        break;
    }
    // clang-format on
    if (number >= 900)
        return dispatchLens(number, parameter);
    return dispatchSetting(number, parameter);
}

template <class Request>
int ClPresenterQ27::setV2(int value)
{
    Request request(value);
    // The reply is read and discarded; only the exchange result is returned.
    return execCommandV2(request);
}

template <class Request>
int ClPresenterQ27::plainV2()
{
    Request request;
    return execCommandV2(request);
}

template <class Request>
int ClPresenterQ27::statusV2(QVariant& parameter)
{
    Request request;
    return execGetStatusCommand(request, parameter);
}

int ClPresenterQ27::dispatchSetting(int number, QVariant& parameter)
{
    // clang-format off
    switch (number) {
    case 807: return statusV2<ClResSwCmdV2>(parameter);
    case 808: return statusV2<ClImgOutSwCmdV2>(parameter);
    case 809: return statusV2<ClCapPushFlgSwCmdV2>(parameter);
    // The value comes from the number: 815 sends 1 and 817 sends 3.
    case 815: case 816: case 817: return setV2<ClWhiteSetCmdV2>(number - 814);
    case 818: return statusV2<ClWhiteStatusCmdV2>(parameter);
    // Reversed order: 820 sends 1 and 821 sends 0.
    case 820: case 821: return setV2<ClFlickerSetCmdV2>(821 - number);
    case 822: return statusV2<ClFlickerStatusCmdV2>(parameter);
    case 825: case 826: case 827: return setV2<ClImageModeSetCmdV2>(number - 825);
    // 828 sends 256 and 829 sends 257, while 825 to 827 send 0 to 2.
    case 828: case 829: return setV2<ClImageModeSetCmdV2>(number - 828 + 256);
    case 830: return statusV2<ClImageModeStatusCmdV2>(parameter);
    case 835: case 836: case 837: return setV2<ClEdgeSetCmdV2>(number - 834);
    case 838: return statusV2<ClEdgeStatusCmdV2>(parameter);
    case 840: case 841: case 842: return setV2<ClGammaSetCmdV2>(number - 839);
    case 843: return statusV2<ClGammaStatusCmdV2>(parameter);
    // 845 sends 1 and 846 sends 0.
    case 845: case 846: return setV2<ClFreezeSetCmdV2>(846 - number);
    case 847: return statusV2<ClFreezeStatusCmdV2>(parameter);
    case 850: case 851: return setV2<ClRotationSetCmdV2>(851 - number);
    case 852: return statusV2<ClRotationStatusCmdV2>(parameter);
    case 855: case 856: return setV2<ClNegaPosiSetCmdV2>(number - 855);
    case 857: return statusV2<ClNegaPosiStatusCmdV2>(parameter);
    case 860: case 861: return setV2<ClColorMonoSetCmdV2>(number - 860);
    case 862: return statusV2<ClColorMonoStatusCmdV2>(parameter);
    case 865: case 866: return setV2<ClScopeSetCmdV2>(number - 865);
    case 867: return statusV2<ClScopeStatusCmdV2>(parameter);
    case 870:
        // Only an int-typed variant is sent; any other type is refused with CommandFailed.
        if (parameter.type() != QVariant::Int)
            return UsbResult::CommandFailed;
        return setV2<ClSpeakerSetCmdV2>(parameter.toInt());
    case 871: return statusV2<ClSpeakerStatusCmdV2>(parameter);
    case 875: case 876: return setV2<ClVideoSetCmdV2>(number - 875);
    case 877: return statusV2<ClVideoStatusCmdV2>(parameter);
    case 880: case 881: return setV2<ClLanguageSetCmdV2>(number - 880);
    case 882: return statusV2<ClLanguageStatusCmdV2>(parameter);
    case 885: case 886: return setV2<ClGuideSetCmdV2>(886 - number);
    case 887: return statusV2<ClGuideStatusCmdV2>(parameter);
    default: return UsbResult::BadCommand;
    }
    // clang-format on
}

int ClPresenterQ27::dispatchLens(int number, QVariant& parameter)
{
    // clang-format off
    switch (number) {
    case 900: return plainV2<ClZoomWideCmdV2>();
    case 901: return plainV2<ClZoomTeleCmdV2>();
    case 902: return plainV2<ClZoomStopCmdV2>();
    // Unlike the speaker number, the type is not checked here, so a parameter that toInt cannot
    // convert sends 0.
    case 903: return setV2<ClZoomVariantSetCmdV2>(parameter.toInt());
    case 904: return statusV2<ClZoomStatusCmdV2>(parameter);
    case 910: return plainV2<ClAutoFocusCmdV2>();
    case 911: return plainV2<ClFocusNearCmdV2>();
    case 912: return plainV2<ClFocusFarCmdV2>();
    case 913: return plainV2<ClFocusStopCmdV2>();
    case 914: return setV2<ClFocusVariantSetCmdV2>(parameter.toInt());
    case 915: return statusV2<ClFocusStatusCmdV2>(parameter);
    // 916 sends 1 and 917 sends 0.
    case 916: case 917: return setV2<ClAFModeSetCmdV2>(917 - number);
    case 918: return statusV2<ClAFModeStatusCmdV2>(parameter);
    case 920: return plainV2<ClIrisOpenCmdV2>();
    case 921: return plainV2<ClIrisCloseCmdV2>();
    // There is no 922, so that number falls to BadCommand.
    case 923: return plainV2<ClIrisInitCmdV2>();
    case 924: return setV2<ClIrisVariantSetCmdV2>(parameter.toInt());
    case 925: return statusV2<ClIrisStatusCmdV2>(parameter);
    case 926: case 927: return setV2<ClBRTModeSetCmdV2>(927 - number);
    case 928: return statusV2<ClBRTModeStatusCmdV2>(parameter);
    default: return UsbResult::BadCommand;
    }
    // clang-format on
}

int ClPresenterQ27::execCommandV2(ClUsbCmdV2& request)
{
    ClUsbCmdV2 reply;
    return exchange(request, reply);
}

int ClPresenterQ27::execGetStatusCommand(ClUsbCmdV2& request, QVariant& parameter)
{
    ClUsbCmdV2 reply;
    const int rc = exchange(request, reply);
    // The parameter is replaced by reply parameter 0 only when the exchange succeeded.
    if (rc == 0)
        parameter = QVariant(reply.getParam0());
    return rc;
}

int ClPresenterQ27::getModelName(QVariant& parameter)
{
    return askModelNameV1(parameter);
}

int ClPresenterQ27::getVersion(QVariant& parameter)
{
    return askVersionsV1(parameter);
}

int ClPresenterQ27::externalInputCmd(QVariant& parameter)
{
    return execRawBlock(parameter);
}
