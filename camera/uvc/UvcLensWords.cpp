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

// In the order a text is searched: each lens's "STOP" after its other words.
// clang-format off
constexpr stLensWord kWords[] = {
    {eZOOM,  "TELE",    UvcPresenterCode::ZoomStepUp},
    {eZOOM,  "WIDE",    UvcPresenterCode::ZoomStepDown},
    {eZOOM,  "STOP",    UvcPresenterCode::ZoomStop},
    {eIRIS,  "OPEN",    UvcPresenterCode::BrightnessStepUp},
    {eIRIS,  "CLOSE",   UvcPresenterCode::BrightnessStepDown},
    {eIRIS,  "DEFAULT", UvcPresenterCode::BrightnessDefault},
    {eIRIS,  "STOP",    UvcPresenterCode::BrightnessStop},
    {eFOCUS, "NEAR",    UvcPresenterCode::FocusStepUp},
    {eFOCUS, "FAR",     UvcPresenterCode::FocusStepDown},
    {eFOCUS, "AF",      UvcPresenterCode::FocusAuto},
    {eFOCUS, "STOP",    UvcPresenterCode::FocusStop},
};
// clang-format on

const char* const kStopWord = "STOP";

} // namespace

int UvcLensWords::stopCode(eLens eKind)
{
    return codeOfWord(eKind, QLatin1String(kStopWord));
}

int UvcLensWords::codeOfWord(eLens eKind, const QString& strText)
{
    for (const stLensWord& w : kWords) {
        if (w.eKind == eKind && strText == QLatin1String(w.word))
            return w.code;
    }
    return -1;
}

// A text with "STOP" and none of the lens's other words stops it, as one with no word at all does.
int UvcLensWords::codeInText(eLens eKind, const QString& strText)
{
    for (const stLensWord& w : kWords) {
        if (w.eKind == eKind && strText.contains(QLatin1String(w.word)))
            return w.code;
    }
    return stopCode(eKind);
}
