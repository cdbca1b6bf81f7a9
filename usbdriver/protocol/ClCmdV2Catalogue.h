/*
 * Builds version 2 request types from two templates: one sets the code only, the other also stores
 * a value. Each macro makes an empty named subclass, so every code gets its own type. The
 * catalogue's classes add no reader of their own. The macros are undefined after use so they
 * cannot leak into including files.
 */
#ifndef CLCMDV2CATALOGUE_H
#define CLCMDV2CATALOGUE_H

#include "ClUsbCmdV2.h"

// The version 2 requests whose reply is read by the base reader (or by no reader of their own): each class fixes
// its command code and, for a set request, carries the value in parameter 0, sign-extended to 64 bits.

template <quint16 Code>
class ClPlainCmdV2 : public ClUsbCmdV2
{
public:
    // The code is also reachable from the type, without an object.
    static constexpr quint16 kCode = Code;
    ClPlainCmdV2() { code = Code; }
};

// Set requests put their single value in parameter 0.
template <quint16 Code>
class ClSetCmdV2 : public ClUsbCmdV2
{
public:
    static constexpr quint16 kCode = Code;
    explicit ClSetCmdV2(int value)
    {
        code = Code;
        // A negative value is widened through qint64 first; e.g. -1 becomes 0xFFFFFFFFFFFFFFFF,
        // while 5 stays 5.
        setParamAt(0, static_cast<quint64>(static_cast<qint64>(value)));
    }
};

// A plain request with a payload member that no reader fills.
template <quint16 Code>
class ClPayloadCmdV2 : public ClPlainCmdV2<Code>
{
public:
    QByteArray payload;
};

#define PXG_PLAIN_CMD_V2(Name, Code)       \
    class Name : public ClPlainCmdV2<Code> \
    {                                      \
    };
// Constructors are not inherited, so the macro restates the one-argument constructor.
#define PXG_SET_CMD_V2(Name, Code)                            \
    class Name : public ClSetCmdV2<Code>                      \
    {                                                         \
    public:                                                   \
        explicit Name(int value) : ClSetCmdV2<Code>(value) {} \
    };
// Each class made here carries a payload member next to its code.
#define PXG_PAYLOAD_CMD_V2(Name, Code)       \
    class Name : public ClPayloadCmdV2<Code> \
    {                                        \
    };

// Lens movement
PXG_PLAIN_CMD_V2(ClZoomTeleCmdV2, 0x4319)
PXG_PLAIN_CMD_V2(ClZoomWideCmdV2, 0x431A)
PXG_PLAIN_CMD_V2(ClZoomStopCmdV2, 0x431B)
PXG_SET_CMD_V2(ClZoomVariantSetCmdV2, 0x431D)
PXG_PLAIN_CMD_V2(ClZoomStatusCmdV2, 0x431E)
PXG_PLAIN_CMD_V2(ClFocusNearCmdV2, 0x431F)
PXG_PLAIN_CMD_V2(ClFocusFarCmdV2, 0x4320)
PXG_PLAIN_CMD_V2(ClAutoFocusCmdV2, 0x4321)
PXG_PLAIN_CMD_V2(ClFocusStopCmdV2, 0x4322)
PXG_SET_CMD_V2(ClFocusVariantSetCmdV2, 0x4324)
PXG_PLAIN_CMD_V2(ClFocusStatusCmdV2, 0x4325)
PXG_SET_CMD_V2(ClAFModeSetCmdV2, 0x4326)
PXG_PLAIN_CMD_V2(ClAFModeStatusCmdV2, 0x4327)
PXG_PLAIN_CMD_V2(ClIrisOpenCmdV2, 0x4328)
PXG_PLAIN_CMD_V2(ClIrisCloseCmdV2, 0x4329)
PXG_PLAIN_CMD_V2(ClIrisStopCmdV2, 0x432A)
PXG_PLAIN_CMD_V2(ClIrisInitCmdV2, 0x432B)
PXG_SET_CMD_V2(ClIrisVariantSetCmdV2, 0x432C)
PXG_PLAIN_CMD_V2(ClIrisStatusCmdV2, 0x432D)
PXG_SET_CMD_V2(ClBRTModeSetCmdV2, 0x432E)
PXG_PLAIN_CMD_V2(ClBRTModeStatusCmdV2, 0x432F)

// Picture settings
PXG_SET_CMD_V2(ClFreezeSetCmdV2, 0x4330)
PXG_PLAIN_CMD_V2(ClFreezeStatusCmdV2, 0x4331)
PXG_SET_CMD_V2(ClRotationSetCmdV2, 0x4339)
PXG_PLAIN_CMD_V2(ClRotationStatusCmdV2, 0x433A)
PXG_SET_CMD_V2(ClNegaPosiSetCmdV2, 0x433B)
PXG_PLAIN_CMD_V2(ClNegaPosiStatusCmdV2, 0x433C)
PXG_SET_CMD_V2(ClColorMonoSetCmdV2, 0x433D)
PXG_PLAIN_CMD_V2(ClColorMonoStatusCmdV2, 0x433E)
PXG_SET_CMD_V2(ClWhiteSetCmdV2, 0x433F)
PXG_PLAIN_CMD_V2(ClWhiteStatusCmdV2, 0x4340)
PXG_SET_CMD_V2(ClFlickerSetCmdV2, 0x4341)
PXG_PLAIN_CMD_V2(ClFlickerStatusCmdV2, 0x4342)
PXG_SET_CMD_V2(ClScopeSetCmdV2, 0x4343)
PXG_PLAIN_CMD_V2(ClScopeStatusCmdV2, 0x4344)
PXG_SET_CMD_V2(ClSpeakerSetCmdV2, 0x4345)
PXG_PLAIN_CMD_V2(ClSpeakerStatusCmdV2, 0x4347)
PXG_SET_CMD_V2(ClVideoSetCmdV2, 0x434B)
PXG_PLAIN_CMD_V2(ClVideoStatusCmdV2, 0x434C)
PXG_SET_CMD_V2(ClLanguageSetCmdV2, 0x434D)
PXG_PLAIN_CMD_V2(ClLanguageStatusCmdV2, 0x434E)
PXG_SET_CMD_V2(ClImageModeSetCmdV2, 0x434F)
PXG_PLAIN_CMD_V2(ClImageModeStatusCmdV2, 0x4350)
PXG_SET_CMD_V2(ClGuideSetCmdV2, 0x4351)
PXG_PLAIN_CMD_V2(ClGuideStatusCmdV2, 0x4352)
PXG_SET_CMD_V2(ClEdgeSetCmdV2, 0x435E)
PXG_PLAIN_CMD_V2(ClEdgeStatusCmdV2, 0x435F)
PXG_SET_CMD_V2(ClGammaSetCmdV2, 0x4360)
PXG_PLAIN_CMD_V2(ClGammaStatusCmdV2, 0x4361)

// Stored settings (sent by nothing today)
PXG_PLAIN_CMD_V2(ClLoadSettingCmdV2, 0x4353)
PXG_PLAIN_CMD_V2(ClSaveSettingCmdV2, 0x4354)

// Identity and state without a reader of their own
PXG_PAYLOAD_CMD_V2(ClResSwCmdV2, 0x4316)
PXG_PAYLOAD_CMD_V2(ClImgOutSwCmdV2, 0x4317)
PXG_PAYLOAD_CMD_V2(ClCapPushFlgSwCmdV2, 0x4318)
PXG_PLAIN_CMD_V2(ClSysTimeCmdV2, 0x4C00)
PXG_PLAIN_CMD_V2(ClModelNameSetCmdV2, 0x4C03)
PXG_PLAIN_CMD_V2(ClProductCodeSetCmdV2, 0x4C04)

// Uploads: the presenter fills the announcement block
PXG_PLAIN_CMD_V2(ClUpImgFileCmdV2, 0x4A09)

#undef PXG_PLAIN_CMD_V2
#undef PXG_SET_CMD_V2
#undef PXG_PAYLOAD_CMD_V2

#endif // CLCMDV2CATALOGUE_H
