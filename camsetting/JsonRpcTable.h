#ifndef JSONRPCTABLE_H
#define JSONRPCTABLE_H

#include "AbsCamSetting.h"

// What the JSON-RPC codec knows of each setting identifier, kept once: which cameras take it, the method,
// the form of its parameters, how the reply's result element is read and how the result is reported.
// Request building, reply parsing and the exchange's report all read this table.

// Which back end builds the request: the two know different identifiers.
enum class eJsonRpcTarget { Network, Uvc };

namespace JsonRpcTable {

// Form of the element in "params".
enum class eParams {
    None,         // no element: "params": []
    Empty,        // {}
    Get,          // {"GET": "<text>"}
    SetText,      // {"SET": "<text>"}
    SetNumber,    // {"SET": <number>}
    Action,       // {"ACTION": "<text>"}
    Degree,       // {"DEGREE": <number>}
    Resolution,   // {"GET"|"SET": "<text>", "TYPE": "RTSP"}
    Color,        // {"COLOR": "<text>"}
    Scene,        // {"SCENE": "<text>"}
    Priority,     // {"PRIORITY": "<text>"}
    Noise,        // {"NOISE": {"auto": true}} for -1, else {"NOISE": {"auto": false, "pos": <number>}}
    MaxFrameRate, // {"MAXFRATE": {"enable": false}} for -1, else {"MAXFRATE": {"enable": true, "pos": <number>}}
    Quoted,       // "<text>"
    AntiFlicker,  // {"ANTIFLICKER": <text is "true">}
};

// How element 0 of a reply's "result" is read.
enum class eReply {
    None,       // no form: the result is refused
    Query,      // "LIST" and "CURRENT" texts, as the request's value asked
    Version,    // "MICON", "MAINFPGA", "HEADFPGA", "KERNEL", "BUILDTIME"
    Zoom,       // numbers, "MAGNIFICATION" and "SPEED" too
    Brightness, // "CURRENT", "MAX", "MIN", "DEFAULT", "STEP"
    Integer,    // "CURRENT"
    ModeState,  // the mode's object: its selection or state
    ExtState,   // "NOISE" or "MAXFRATE" object
    UvcVersion, // "MICON" and "CX3"
    Status,     // "CODE" and "MESSAGE"
};

// What the result signals carry.
enum class eReport {
    None,          // not reported
    Current,       // onGetResultRecv with the query's "CURRENT" text
    ListOrCurrent, // onGetResultRecv with "LIST" when not empty, else "CURRENT"
    Version,       // onGetResultRecv with "MICON" when read, else onSetResultRecv
    Numbers,       // onGetResultRecv with "CURRENT MIN MAX"; failed without numbers
    Integer,       // onGetResultRecv with the integer
    ExtState,      // onGetResultRecv with the state object
    Set,           // onSetResultRecv
};

enum eTargets { NETWORK = 1, UVC = 2, BOTH = NETWORK | UVC };

struct stEntry
{
    AbsCamSetting::eSETTING_ID id;
    int targets; // eTargets
    const char* method;
    bool keepsValue; // the value's text stays on the request record: the reply is read by it
    eParams params;
    eReply reply;
    eReport report;

    bool takes(eJsonRpcTarget target) const { return targets & (target == eJsonRpcTarget::Network ? NETWORK : UVC); }
};

// The entry of an identifier, or null when the codec does not know it.
const stEntry* find(int nId);
// The entry when the target has a request form for the identifier, else null.
const stEntry* find(int nId, eJsonRpcTarget target);

} // namespace JsonRpcTable

#endif // JSONRPCTABLE_H
