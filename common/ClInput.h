#ifndef CLINPUT_H
#define CLINPUT_H

#include <QPoint>
#include <QThread>

#include <atomic>
#include <memory>

class AbsHidSource;
class ClInputScreens;
class QEvent;
struct stHidReport;

// The HID input thread: reads the input reports of pointing devices and of the shortcut device, turns them into
// application events (sigEvent, ownership passes to the receiver) and has the cursor moved on the GUI thread.
// It starts when made and is stopped and joined when destroyed.
class ClInput : public QThread
{
    Q_OBJECT
public:
    ClInput();
    // With another report source (tests).
    explicit ClInput(std::unique_ptr<AbsHidSource> source);
    ~ClInput() override;

    // The thread object events go out through: the first one made, until it is destroyed.
    static ClInput* current();
    // Called by the receiver of sigEvent before it touches the event.
    static void takeEvent();

signals:
    void sigEvent(QEvent* pEvent);
    void sigMoveCursor(QPoint clPos);

protected:
    void run() override;

private:
    void handleReport(const stHidReport& report);
    void publishEvent(QEvent* pEvent);

    std::atomic<bool> m_bStop{false};
    std::atomic<bool> m_bRunDone{false};
    std::unique_ptr<AbsHidSource> m_source;
    ClInputScreens* m_pclScreens = nullptr;
};

#endif // CLINPUT_H
