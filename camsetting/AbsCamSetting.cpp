/*
 * Registers the setting-id type for signal arguments, forwards one back end's result signals to
 * another, and maps lens action ids to the lens they move.
 */
#include "AbsCamSetting.h"

AbsCamSetting::AbsCamSetting(QObject* parent) : QObject(parent)
{
    // The qualified name matches how slots spell the type, so eSETTING_ID can cross queued
    // connections.
    qRegisterMetaType<AbsCamSetting::eSETTING_ID>("AbsCamSetting::eSETTING_ID");
}

AbsCamSetting::~AbsCamSetting() = default;

void AbsCamSetting::forwardResultsTo(AbsCamSetting* target)
{
    // Removing first means repeated calls leave a single forwarding; null or self is refused only
    // after that removal.
    stopForwardingTo(target);
    if (!target || target == this)
        return;
    connect(this, &AbsCamSetting::onGetResultRecv, target, &AbsCamSetting::onGetResultRecv);
    connect(this, &AbsCamSetting::onSetResultRecv, target, &AbsCamSetting::onSetResultRecv);
}

void AbsCamSetting::stopForwardingTo(AbsCamSetting* target)
{
    if (!target || target == this)
        return;
    disconnect(this, &AbsCamSetting::onGetResultRecv, target, &AbsCamSetting::onGetResultRecv);
    disconnect(this, &AbsCamSetting::onSetResultRecv, target, &AbsCamSetting::onSetResultRecv);
}

// pKind is written only for the three action ids, so it must point to valid storage then; on false
// it is left untouched.
bool AbsCamSetting::lensOf(int nId, UvcLensWords::eLens* pKind)
{
    switch (nId) {
    case ID_ZOOM_ACTION:
        *pKind = UvcLensWords::eZOOM;
        return true;
    case ID_BRIGHTNESS_ACTION:
        *pKind = UvcLensWords::eIRIS;
        return true;
    case ID_FOCUS_ACTION:
        *pKind = UvcLensWords::eFOCUS;
        return true;
    default:
        return false;
    }
}
