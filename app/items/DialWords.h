#ifndef DIALWORDS_H
#define DIALWORDS_H

#include <QLatin1String>
#include <QString>
#include <QVariantMap>

class QJSEngine;
class QQmlEngine;

// The dial's words: a button sends sigReqSendCmd(command, param), the drawing view and the hub act on the pair.
// C++ names a word by its row; QML reads the same rows through the singleton "DialWords" of tavo.MenuSub:
// DialWords.cmd.cap is "cap", DialWords.mode.wb is "wb", DialWords.lists.mode the mode words in the dial's order;
// DialWords.lists.colour and .width are the pen's and marker's words (PenInks.h).
namespace DialWords {

enum eWord {
    eCMD_PEN,
    eCMD_MARKER,
    eCMD_ERASER,
    eCMD_HAND,
    eCMD_UNDO,
    eCMD_REC,
    eCMD_MODE,
    eCMD_CAP,
    eMODE_CAMERA,
    eMODE_PCDRAW,
    eMODE_WB,
    eMODE_IMAGE,
    eMODE_PC,
    eREC_START,
    eREC_STOP,
    eERASER_OBJECT,
    eERASER_ALL,
    eHAND_FRONT,
    eHAND_COPY,
    eHAND_BACK,
    eWORD_COUNT
};

QLatin1String word(eWord eId);
QString text(eWord eId);
bool is(const QString& strText, eWord eId);

// The rows as QML reads them: {group: {word: word}, lists: {group: [words in order]}}.
QVariantMap forQml();
int registerQmlType();

} // namespace DialWords

#endif // DIALWORDS_H
