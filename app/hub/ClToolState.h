#ifndef CLTOOLSTATE_H
#define CLTOOLSTATE_H

#include "DialWords.h"

#include <QObject>
#include <QString>
#include <QVariant>

// What the hub last took the teacher to be doing (the hub state: a dial tool, a mode, a recording), the dial's
// pen or marker, and the bottom menu's tool, one at a time. The pointer's right button erases with the word the
// state gives. The words go to the dial and the drawing window through the hub. GUI thread only.
class ClToolState : public QObject
{
    Q_OBJECT

public:
    enum eState {
        eSTATE_PEN = 0,
        eSTATE_MARKER = 1,
        eSTATE_WB = 2,
        eSTATE_PCDRAW = 3,
        eSTATE_IMAGE = 4,
        eSTATE_PC = 5,
        eSTATE_CAMERA = 6,
        eSTATE_ERASER = 7,
        eSTATE_HAND = 8,
        eSTATE_REC = 9,
    };
    Q_ENUM(eState)
    enum eBottomTool {
        eTOOL_NONE = 0,
        eTOOL_MASK = 1,
        eTOOL_HIGHLIGHT = 2,
        eTOOL_SCROLL = 3,
    };
    Q_ENUM(eBottomTool)

    // After an erase-all the dial's pen or marker comes back this much later.
    static constexpr int kEraserAllMs = 500;

    eState state() const { return m_state; }
    // A mode entered, a recording started.
    void setState(eState eNow) { m_state = eNow; }
    eBottomTool bottomTool() const { return m_bottomTool; }
    // The last pen or marker word.
    QString toolWord() const { return m_strTool; }

    // The dial's pen or marker.
    void takeTool(DialWords::eWord eTool);
    // The dial's hand; with a parameter (an object's front, copy or back) nothing changes here.
    void takeHand(const QString& strParam);
    // The dial's eraser: "all" erases the page, "object" erases what the right button touches too.
    void takeEraser(const QString& strParam);
    // The side menu's picture: the hand, with the picture cursor.
    void takePicture();
    // The bottom menu's word: its tool on; the same word again switches it off, and the pen or marker comes back.
    void takeBottomTool(const QString& strWord);
    // The bottom menu lets go of its active tool's button (another mode); the tool stays until its word comes back.
    void releaseBottomButton();
    // The same for the scroll tool only (a background chosen in the side menu).
    void releaseScrollButton();
    // The word the right button erases with: the marker's, the hand's, else the pen's.
    QString eraserWord() const;

signals:
    void sigDialCursorState(QString strWord);
    void sigChangePenMarker(QVariant word);
    void sigChangeState(QVariant state);
    void sigBottomMenu(QVariant word);

private:
    void toggleBottomTool(eBottomTool eTool);

    eState m_state = eSTATE_PEN;
    QString m_strTool = QStringLiteral("pen");
    eBottomTool m_bottomTool = eTOOL_NONE;
};

#endif // CLTOOLSTATE_H
