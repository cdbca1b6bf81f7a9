#ifndef CLEXITQUESTION_H
#define CLEXITQUESTION_H

#include <QMessageBox>
#include <QPointer>

// The question "Exit this application?", in front of the viewer's windows. Asked, it is awaited in the box's own
// loop while the viewer's windows go on; one at a time: a second request while it is open withdraws it as a
// Cancel. GUI thread only.
class ClExitQuestion
{
public:
    // True when the teacher chose OK; false for Cancel, for a withdrawn question, and for a request that withdrew
    // the open one.
    bool ask();
    // The open question answered as Cancel; nothing when none is open.
    void withdraw();
    // The open question; null when none is open.
    QMessageBox* box() const { return m_pBox; }

private:
    QPointer<QMessageBox> m_pBox;
};

#endif // CLEXITQUESTION_H
