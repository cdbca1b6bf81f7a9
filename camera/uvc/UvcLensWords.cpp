#include "UvcLensWords.h"

#include "UvcPresenterCode.h"

namespace {

using namespace UvcLensWords;

struct stLensWord
{
    eLens eKind;
    const char* word;
    int code;
};

// In the order a text is searched.
// clang-format off
constexpr stLensWord kWords[] = {
    {eZOOM,  "TELE",    UvcPresenterCode::ZoomStepUp},
    {eZOOM,  "WIDE",    UvcPresenterCode::ZoomStepDown},
    {eIRIS,  "OPEN",    UvcPresenterCode::BrightnessStepUp},
    {eIRIS,  "CLOSE",   UvcPresenterCode::BrightnessStepDown},
    {eIRIS,  "DEFAULT", UvcPresenterCode::BrightnessDefault},
    {eFOCUS, "NEAR",    UvcPresenterCode::FocusStepUp},
    {eFOCUS, "FAR",     UvcPresenterCode::FocusStepDown},
    {eFOCUS, "AF",      UvcPresenterCode::FocusAuto},
};
// clang-format on

const char* const kStopWord = "STOP";

} // namespace

int UvcLensWords::stopCode(eLens eKind)
{
    switch (eKind) {
    case eZOOM:
        return UvcPresenterCode::ZoomStop;
    case eIRIS:
        return UvcPresenterCode::BrightnessStop;
    case eFOCUS:
        return UvcPresenterCode::FocusStop;
    }
    return -1;
}

int UvcLensWords::codeOfWord(eLens eKind, const QString& strText)
{
    if (strText == QLatin1String(kStopWord))
        return stopCode(eKind);
    for (const stLensWord& w : kWords) {
        if (w.eKind == eKind && strText == QLatin1String(w.word))
            return w.code;
    }
    return -1;
}

int UvcLensWords::codeInText(eLens eKind, const QString& strText)
{
    for (const stLensWord& w : kWords) {
        if (w.eKind == eKind && strText.contains(QLatin1String(w.word)))
            return w.code;
    }
    return stopCode(eKind);
}
