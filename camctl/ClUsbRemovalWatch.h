#ifndef CLUSBREMOVALWATCH_H
#define CLUSBREMOVALWATCH_H

#include <QObject>

#include <atomic>

// The one watch of the process for USB devices that leave the bus: the "device left" watch of the process's
// libusb context. The callback runs on libusb's event thread and only posts; deviceRemoved() is emitted on the
// thread the watch lives on (the GUI thread).
class ClUsbRemovalWatch : public QObject
{
    Q_OBJECT
public:
    static ClUsbRemovalWatch* instance();

    // Watches the context the first time; later calls return the first outcome. False when libusb gives no
    // hot-plug notices here (no context, no capability or a refused registration).
    bool arm();

    // Any thread: queues one removal notice to the watch's thread.
    void postRemoval();

signals:
    void deviceRemoved();

private slots:
    void slotRemoved();

private:
    ClUsbRemovalWatch();
    ~ClUsbRemovalWatch() override;

    bool m_bTried = false;
    bool m_bArmed = false;
    int m_nHandle = 0;
};

#endif // CLUSBREMOVALWATCH_H
