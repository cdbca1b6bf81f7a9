#ifndef CLSCREENMESSAGE_H
#define CLSCREENMESSAGE_H

#include <QMessageBox>
#include <QPointer>
#include <QString>

// Why something the teacher asked for could not be done (a capture, a recording of the screen, a recording to
// play), told in a warning box with the application's name as its title, in front of the viewer's windows: one box
// at a time, a newer message replacing the text; it goes when closed. GUI thread only.
class ClScreenMessage
{
public:
    ~ClScreenMessage();

    // Shown without a wait of its own (the answer that brings it comes from the event loop).
    void show(const QString& strText);
    // The box on the screen; null when there is none.
    QMessageBox* box() const { return m_pBox; }

private:
    QPointer<QMessageBox> m_pBox;
};

#endif // CLSCREENMESSAGE_H
