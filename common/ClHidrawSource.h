#ifndef CLHIDRAWSOURCE_H
#define CLHIDRAWSOURCE_H

#include "AbsHidSource.h"

#include <QString>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

struct udev;
struct udev_monitor;

// HID devices of the system through hidapi (hidraw): one reader thread per open device, report descriptors from
// sysfs, arrivals from a udev monitor. Devices that cannot be opened (no permission) are left alone.
class ClHidrawSource : public AbsHidSource
{
public:
    ClHidrawSource();
    ~ClHidrawSource() override;

    bool open(Matcher fnMatch) override;
    bool waitReport(int nTimeoutMs, stHidReport& report) override;
    void wake() override;
    void close() override;

    // The report descriptor of a hidraw node ("/dev/hidraw3") read from sysfs; empty when unreadable.
    static QByteArray readDescriptor(const QString& strNode);

private:
    struct Reader;

    void scan();
    void readLoop(Reader* pReader);
    // Owns both and releases them when it ends.
    void monitorLoop(udev* pUdev, udev_monitor* pMonitor);
    void push(stHidReport report);
    void reapReaders(bool bAll);

    static constexpr size_t kMaxQueued = 256;

    Matcher m_fnMatch;
    std::atomic<bool> m_bStop{false};

    std::mutex m_queueMutex;
    std::condition_variable m_queueCond;
    std::deque<stHidReport> m_queReport;
    bool m_bWake = false;

    std::mutex m_readerMutex;
    std::vector<std::unique_ptr<Reader>> m_vecReader;

    std::thread m_monitor;
    int m_nWakeFd = -1;
    bool m_bOpen = false;
};

#endif // CLHIDRAWSOURCE_H
