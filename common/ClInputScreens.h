#ifndef CLINPUTSCREENS_H
#define CLINPUTSCREENS_H

#include "ClHidReportInterpreter.h"

#include <QObject>
#include <QPoint>
#include <QRect>
#include <QTimer>

#include <atomic>
#include <mutex>

// The window system's screens and pointer as the input thread needs them, kept up to date on the GUI thread,
// and the cursor moves the input thread asks for, carried out on the GUI thread.
class ClInputScreens : public QObject
{
    Q_OBJECT
public:
    explicit ClInputScreens(QObject* parent = nullptr);

    // Any thread.
    stInputScreens snapshot() const;
    // Input thread: the pointer is about to be moved to clPos (global coordinates); later reports start there.
    void noteMove(QPoint clPos);

    // Screens and pointer in the interpreter's terms, from Qt's global (top-left origin) geometry.
    static stInputScreens fromGeometry(const QRect& primary, const QRect& second, QPoint clPointer);

public slots:
    void slotMoveCursor(QPoint clPos);
    void slotRefresh();

private:
    mutable std::mutex m_mutex;
    stInputScreens m_snapshot;
    QRect m_primary;
    std::atomic<int> m_nPendingMoves{0};
    QTimer m_timer;
};

#endif // CLINPUTSCREENS_H
