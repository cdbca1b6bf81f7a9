#ifndef TVCMD_H
#define TVCMD_H

#include <QMap>
#include <QMetaType>
#include <QString>
#include <QUuid>
#include <QVariant>

// The generic command message exchanged between the hub, the recording component and a few other
// components: "CMD" names the command by a QUuid, "PARAM1" and "PARAM2" carry its arguments and
// "ERROR" the status of a reply.
typedef QMap<QString, QVariant> TV_CMD;

namespace TV_MSG {
Q_NAMESPACE
enum eCMD_ERR : qint32 {
    eCMD_ERR_SUCCESS = 0,
    eCMD_ERR_FAILURE = -1,
};
Q_ENUM_NS(eCMD_ERR)

// Why a capture or a recording is not (or no longer) saved.
enum eSAVE_FAULT : qint32 {
    eSAVE_FAULT_NONE = 0,
    eSAVE_FAULT_SPACE = 1,  // the volume is full or short of space
    eSAVE_FAULT_FOLDER = 2, // the save folder cannot be made or written
};
} // namespace TV_MSG

Q_DECLARE_METATYPE(TV_MSG::eCMD_ERR)

// Keys of a TV_CMD.
namespace TvCmdKey {
inline const QString CMD = QStringLiteral("CMD");
inline const QString PARAM1 = QStringLiteral("PARAM1");
inline const QString PARAM2 = QStringLiteral("PARAM2");
inline const QString ERROR = QStringLiteral("ERROR");
// In a "recording stopped" or "capture not saved" message: why the file is not saved (an eSAVE_FAULT, as int)
// and the folder it was to go to.
inline const QString SAVE_FAULT = QStringLiteral("SAVE_FAULT");
inline const QString SAVE_FOLDER = QStringLiteral("SAVE_FOLDER");
} // namespace TvCmdKey

// Command identifiers, as the program writes them (compared as QUuid values, so case does not matter).
namespace TvCmdId {
constexpr const char* REC_START = "{8D0EE39B-53DD-4939-BE35-219411AAED91}";
constexpr const char* REC_STOP = "{FC874B5B-60BC-4fc0-B038-5D7DD0AB59D5}";
constexpr const char* REC_FRAME_REQUEST = "{3120055A-CD3B-4f8f-B6A4-7CE63442E5B5}";
constexpr const char* REC_STARTED = "{A011B4E9-980E-44a8-BBA3-84DE6C638338}";
constexpr const char* REC_STOPPED = "{5B1C2391-D1CC-43ee-9F36-FC55E000F9B4}";
// The screen capture to the hub: a capture was not saved (SAVE_FAULT, SAVE_FOLDER).
constexpr const char* CAPTURE_NOT_SAVED = "{321A44DE-8956-4820-80B7-BDBB22F8ABB9}";
constexpr const char* UVC_LENS = "{CFE46B6A-4422-4222-9835-FDD16A5408E4}";
constexpr const char* ERASER_KIND = "{A3D9F0A8-A6A8-4093-967A-3C8FDF9C5313}";
constexpr const char* MODE_CAMERA = "{743FDD04-07C7-4550-8A18-A37E7FDA9A47}";
constexpr const char* MODE_WHITEBOARD = "{a25165f0-30a6-4baa-acd6-6320775e678c}";
constexpr const char* MODE_IMAGE = "{A645F13D-1AFA-4d8b-809D-2E45F1F88D63}";
constexpr const char* MODE_PCDRAW = "{232E4EB4-2400-4681-9166-5A4CCED2985B}";
constexpr const char* BG_RELOAD = "{6D356F18-21B6-411d-A59F-7F29C7383ABD}";
constexpr const char* BG_RELOAD2 = "{2D91B598-3207-4eba-8E4E-E54E9D334E9F}";
} // namespace TvCmdId

namespace TvCmd {

// Registers "TV_CMD", "eCMD_ERR" and "eMENU_POS" with the meta-type system; safe to call more than once.
void registerTypes();

// A message holding only "CMD" with the identifier made from the text.
TV_CMD make(const char* id);

// The command identifier of a message: "CMD" as a QUuid, a text converted to one; the null QUuid when the
// key is missing or holds no identifier.
QUuid idOf(const TV_CMD& cmd);

// True when the message names the command with this identifier.
bool is(const TV_CMD& cmd, const char* id);

// The reply status under "ERROR".
QVariant errorValue(TV_MSG::eCMD_ERR err);

// Puts a save fault and its folder into a message.
void setSaveFault(TV_CMD& cmd, TV_MSG::eSAVE_FAULT eFault, const QString& strFolder);
// The save fault a message names; eSAVE_FAULT_NONE when it names none (or an unknown one).
TV_MSG::eSAVE_FAULT saveFault(const TV_CMD& cmd);

} // namespace TvCmd

#endif // TVCMD_H
