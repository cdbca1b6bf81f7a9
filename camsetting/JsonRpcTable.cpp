/*
 * Holds one fixed entry per setting identifier and finds entries by identifier, optionally only
 * when the requesting back end may send it. An entry ties an identifier to its method name,
 * parameter form, reply form and report form in one place.
 */
#include "JsonRpcTable.h"

namespace JsonRpcTable {

namespace {

using Id = AbsCamSetting;
using P = eParams;
using R = eReply;
using S = eReport;

// Several identifiers share a method, such as MODESET or EXTSET, and are told apart by their
// parameter form; order matters only because find returns the first entry with a given identifier.
const stEntry l_entries[] = {
    {Id::ID_FRAMERATE_GET, BOTH, "FRAMERATE", true, P::Get, R::Query, S::Current},
    {Id::ID_FRAMERATE_SET, BOTH, "FRAMERATE", true, P::SetText, R::Status, S::Set},
    {Id::ID_VERSION, BOTH, "VERSION", false, P::Empty, R::Version, S::Version},
    {Id::ID_QUALITY_GET, BOTH, "QUALITY", true, P::Get, R::Query, S::Current},
    {Id::ID_QUALITY_SET, BOTH, "QUALITY", true, P::SetText, R::Status, S::Set},
    {Id::ID_ZOOM_ACTION, BOTH, "ZOOM", true, P::Action, R::Status, S::Set},
    {Id::ID_ZOOM_GET, NETWORK, "ZOOM", true, P::Get, R::Zoom, S::Numbers},
    {Id::ID_ZOOM_SET, NETWORK, "ZOOM", false, P::SetNumber, R::Status, S::None},
    {Id::ID_BRIGHTNESS_ACTION, BOTH, "BRIGHTNESS", true, P::Action, R::Status, S::Set},
    {Id::ID_BRIGHTNESS_GET, NETWORK, "BRIGHTNESS", true, P::Get, R::Brightness, S::Numbers},
    {Id::ID_BRIGHTNESS_SET, NETWORK, "BRIGHTNESS", false, P::SetNumber, R::Status, S::None},
    {Id::ID_FOCUS_ACTION, BOTH, "FOCUS", true, P::Action, R::Status, S::Set},
    {Id::ID_ROTATE_GET, BOTH, "ROTATE", false, P::Empty, R::Integer, S::Integer},
    {Id::ID_ROTATE_SET, BOTH, "ROTATE", false, P::Degree, R::Status, S::Set},
    {Id::ID_RESOLUTION_GET, BOTH, "RESOLUTION", true, P::Resolution, R::Query, S::ListOrCurrent},
    {Id::ID_RESOLUTION_SET, BOTH, "RESOLUTION", false, P::Resolution, R::Status, S::Set},
    {Id::ID_COLOR_MODE_SET, BOTH, "MODESET", false, P::Color, R::Status, S::Set},
    {Id::ID_SCENE_MODE_SET, BOTH, "MODESET", false, P::Scene, R::Status, S::Set},
    {Id::ID_PRIORITY_MODE_SET, BOTH, "MODESET", false, P::Priority, R::Status, S::Set},
    {Id::ID_NOISE_SET, UVC, "EXTSET", false, P::Noise, R::Status, S::Set},
    {Id::ID_MAXFRATE_SET, UVC, "EXTSET", false, P::MaxFrameRate, R::Status, S::Set},
    {Id::ID_MODESTATE_GET, UVC, "MODESTATE", false, P::Quoted, R::ModeState, S::Current},
    {Id::ID_EXTSTATE_GET, UVC, "EXTSTATE", false, P::Quoted, R::ExtState, S::ExtState},
    {Id::ID_DEFAULTSETTING, UVC, "DEFAULTSETTING", false, P::None, R::None, S::Set},
    {Id::ID_VERSION_EXT, UVC, "VERSION", false, P::None, R::UvcVersion, S::Version},
    {Id::ID_ANTIFLICKER_SET, UVC, "MODESET", false, P::AntiFlicker, R::Status, S::Set},
};

} // namespace

// Scans the small table linearly; an unknown identifier gives null.
const stEntry* find(int nId)
{
    for (const stEntry& e : l_entries) {
        if (e.id == nId)
            return &e;
    }
    return nullptr;
}

// Filters by the target bits: ID_ZOOM_GET is NETWORK only, so asking with Uvc gives null while
// Network gives its entry.
const stEntry* find(int nId, eJsonRpcTarget target)
{
    const stEntry* e = find(nId);
    return e && e->takes(target) ? e : nullptr;
}

} // namespace JsonRpcTable
