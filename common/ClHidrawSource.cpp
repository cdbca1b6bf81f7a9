/*
 * Opens the HID devices accepted by the matcher and queues their input reports for one consumer.
 * open initialises hidapi, starts a udev monitor on hidraw, scans once, and starts a monitor
 * thread that rescans on any udev event and otherwise reaps finished readers. Each opened device
 * gets a Reader whose thread pushes reports into a bounded queue under m_queueMutex; waitReport
 * pops from it and wake interrupts it. close sets m_bStop, signals the eventfd, joins the monitor
 * and then every reader, and empties the queue.
 */
#include "ClHidrawSource.h"

#include "ClHidDescriptorParser.h"

#include <QFile>
#include <QFileInfo>

#include <hidapi/hidapi.h>
#include <libudev.h>

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <set>

namespace {

// These timeouts bound how long a reader or the monitor takes to notice m_bStop.
constexpr int kReadTimeoutMs = 100;
constexpr int kMonitorTimeoutMs = 500;
constexpr int kReportBuffer = 1024;
constexpr qint64 kMaxDescriptor = 4096;

bool hidLibrary()
{
    // The function-local static runs hid_init once, and caches a failure too.
    static const bool l_ok = (hid_init() == 0);
    return l_ok;
}

} // namespace

// strPath keeps a device from being opened twice. bDone is set by the reader's own thread when it
// ends, so reapReaders can join it without waiting.
struct ClHidrawSource::Reader
{
    std::string strPath;
    hid_device* pDevice = nullptr;
    std::shared_ptr<const stHidDevice> device;
    std::thread thread;
    std::atomic<bool> bDone{false};
};

ClHidrawSource::ClHidrawSource() = default;

ClHidrawSource::~ClHidrawSource()
{
    close();
}

QByteArray ClHidrawSource::readDescriptor(const QString& strNode)
{
    const QString strName = QFileInfo(strNode).fileName();
    // Only hidraw node names map onto the sysfs path; anything else gives an empty descriptor.
    if (!strName.startsWith(QLatin1String("hidraw")))
        return QByteArray();
    QFile file(QStringLiteral("/sys/class/hidraw/%1/device/report_descriptor").arg(strName));
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.read(kMaxDescriptor);
}

bool ClHidrawSource::open(Matcher fnMatch)
{
    // A second open keeps the first matcher.
    if (m_bOpen)
        return true;
    if (!hidLibrary())
        return false;
    m_fnMatch = std::move(fnMatch);
    m_bStop = false;
    m_bOpen = true;
    // The monitor receives before the first scan, so a device that arrives while the scan runs is not missed.
    udev* pUdev = udev_new();
    udev_monitor* pMonitor = pUdev ? udev_monitor_new_from_netlink(pUdev, "udev") : nullptr;
    // If the filter or receiving fails, the monitor is dropped; the monitor thread then only polls
    // the eventfd and reaps.
    if (pMonitor
        && (udev_monitor_filter_add_match_subsystem_devtype(pMonitor, "hidraw", nullptr) < 0
            || udev_monitor_enable_receiving(pMonitor) < 0)) {
        udev_monitor_unref(pMonitor);
        pMonitor = nullptr;
    }
    scan();
    // Without the eventfd, no monitor thread runs, so no rescans or reaping happen until close;
    // open still reports success.
    m_nWakeFd = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (m_nWakeFd >= 0) {
        m_monitor = std::thread(&ClHidrawSource::monitorLoop, this, pUdev, pMonitor);
    } else {
        if (pMonitor)
            udev_monitor_unref(pMonitor);
        if (pUdev)
            udev_unref(pUdev);
    }
    return true;
}

// Opens every listened device not open yet.
void ClHidrawSource::scan()
{
    // Reaps first so a device that left and returned under the same path is opened again.
    reapReaders(false);
    std::set<std::string> setOpen;
    {
        std::lock_guard<std::mutex> lock(m_readerMutex);
        for (const auto& pReader : m_vecReader)
            setOpen.insert(pReader->strPath);
    }
    hid_device_info* pList = hid_enumerate(0, 0);
    for (hid_device_info* p = pList; p; p = p->next) {
        // A path listed twice in one enumeration is judged only by its first entry.
        if (!p->path || setOpen.count(p->path))
            continue;
        setOpen.insert(p->path);
        const QString strPath = QString::fromLocal8Bit(p->path);
        std::shared_ptr<const stHidDevice> device = ClHidDescriptorParser::makeDevice(
            strPath, p->vendor_id, p->product_id, readDescriptor(strPath), p->usage_page, p->usage);
        // Rejected or unopenable devices are not recorded, so every later scan tries them again.
        if (!m_fnMatch || !m_fnMatch(*device))
            continue;
        hid_device* pDevice = hid_open_path(p->path);
        if (!pDevice)
            continue;
        auto pReader = std::make_unique<Reader>();
        pReader->strPath = p->path;
        pReader->pDevice = pDevice;
        pReader->device = device;
        // The Reader lives on the heap, so the pointer given to the thread stays valid after the
        // unique_ptr moves into the vector.
        pReader->thread = std::thread(&ClHidrawSource::readLoop, this, pReader.get());
        std::lock_guard<std::mutex> lock(m_readerMutex);
        m_vecReader.push_back(std::move(pReader));
    }
    hid_free_enumeration(pList);
}

void ClHidrawSource::readLoop(Reader* pReader)
{
    unsigned char aucBuffer[kReportBuffer];
    while (!m_bStop.load()) {
        const int n = hid_read_timeout(pReader->pDevice, aucBuffer, sizeof(aucBuffer), kReadTimeoutMs);
        // A negative count is a read error; the loop ends and bDone lets the reaper collect the
        // reader.
        if (n < 0)
            break; // the device left
        if (n > 0)
            push({pReader->device, QByteArray(reinterpret_cast<const char*>(aucBuffer), n)});
    }
    pReader->bDone = true;
}

void ClHidrawSource::push(stHidReport report)
{
    {
        std::lock_guard<std::mutex> lock(m_queueMutex);
        // When full, the oldest report is dropped so the newest are kept.
        if (m_queReport.size() >= kMaxQueued)
            m_queReport.pop_front();
        m_queReport.push_back(std::move(report));
    }
    m_queueCond.notify_one();
}

// Joins and closes finished readers, or all of them.
void ClHidrawSource::reapReaders(bool bAll)
{
    std::vector<std::unique_ptr<Reader>> vecGone;
    {
        std::lock_guard<std::mutex> lock(m_readerMutex);
        for (auto it = m_vecReader.begin(); it != m_vecReader.end();) {
            if (bAll || (*it)->bDone.load()) {
                vecGone.push_back(std::move(*it));
                it = m_vecReader.erase(it);
            } else {
                ++it;
            }
        }
    }
    // Joining happens outside m_readerMutex, so scan is not blocked while a reader finishes its
    // last timed read.
    for (auto& pReader : vecGone) {
        if (pReader->thread.joinable())
            pReader->thread.join();
        hid_close(pReader->pDevice);
    }
}

void ClHidrawSource::monitorLoop(udev* pUdev, udev_monitor* pMonitor)
{
    // Slot 0 is the eventfd written by close; the udev slot is polled only when a monitor exists.
    pollfd afd[2] = {{m_nWakeFd, POLLIN, 0}, {pMonitor ? udev_monitor_get_fd(pMonitor) : -1, POLLIN, 0}};
    while (!m_bStop.load()) {
        const int n = ::poll(afd, pMonitor ? 2 : 1, kMonitorTimeoutMs);
        // EINTR simply retries; any other poll error ends the thread.
        if (n < 0 && errno != EINTR)
            break;
        bool bChanged = false;
        if (pMonitor && (afd[1].revents & POLLIN)) {
            // Drains every pending event. Adds and removes alike only mark a change, which is
            // resolved by a full rescan.
            while (udev_device* pDevice = udev_monitor_receive_device(pMonitor)) {
                bChanged = true;
                udev_device_unref(pDevice);
            }
        }
        if (bChanged && !m_bStop.load())
            scan();
        else
            reapReaders(false);
    }
    if (pMonitor)
        udev_monitor_unref(pMonitor);
    if (pUdev)
        udev_unref(pUdev);
}

bool ClHidrawSource::waitReport(int nTimeoutMs, stHidReport& report)
{
    std::unique_lock<std::mutex> lock(m_queueMutex);
    m_queueCond.wait_for(lock, std::chrono::milliseconds(nTimeoutMs),
                         [this] { return m_bWake || !m_queReport.empty(); });
    // A wake takes priority and is consumed; any queued report waits for the next call.
    if (m_bWake) {
        m_bWake = false;
        return false;
    }
    if (m_queReport.empty())
        return false;
    report = std::move(m_queReport.front());
    m_queReport.pop_front();
    return true;
}

void ClHidrawSource::wake()
{
    {
        std::lock_guard<std::mutex> lock(m_queueMutex);
        m_bWake = true;
    }
    m_queueCond.notify_all();
}

void ClHidrawSource::close()
{
    if (!m_bOpen)
        return;
    m_bStop = true;
    // The write ends the monitor's poll at once instead of after up to 500 ms.
    if (m_nWakeFd >= 0) {
        const quint64 one = 1;
        [[maybe_unused]] const ssize_t n = ::write(m_nWakeFd, &one, sizeof(one));
    }
    if (m_monitor.joinable())
        m_monitor.join();
    if (m_nWakeFd >= 0)
        ::close(m_nWakeFd);
    m_nWakeFd = -1;
    // Readers are joined only after the monitor is gone, so no scan can add one meanwhile.
    reapReaders(true);
    std::lock_guard<std::mutex> lock(m_queueMutex);
    // Reports left from this session do not reach the next open.
    m_queReport.clear();
    m_bOpen = false;
}
