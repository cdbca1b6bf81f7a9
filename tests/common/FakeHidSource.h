#ifndef FAKEHIDSOURCE_H
#define FAKEHIDSOURCE_H

#include "AbsHidSource.h"
#include "ClHidDescriptorParser.h"

#include <condition_variable>
#include <deque>
#include <mutex>

// Scripted HID devices: each is made from its ids and descriptor bytes; the test queues their input reports.
// Reports of devices the input thread does not listen to are dropped, as the real source never opens those.
class FakeHidSource : public AbsHidSource
{
public:
    struct Shared
    {
        std::mutex mutex;
        std::condition_variable cond;
        std::deque<stHidReport> queue;
        bool bWake = false;
        bool bOpened = false;
        bool bClosed = false;
        bool bRefuse = false; // open() fails, as without any HID access
        int nWaitMs = 0;      // when above 0, each wait for a report lasts this long, whatever the caller asks
        Matcher fnMatch;
    };

    explicit FakeHidSource(std::shared_ptr<Shared> shared) : m_shared(std::move(shared)) {}

    static std::shared_ptr<const stHidDevice> device(quint16 usVendor, quint16 usProduct, const QByteArray& descriptor)
    {
        return ClHidDescriptorParser::makeDevice(QStringLiteral("fake"), usVendor, usProduct, descriptor);
    }

    // Queues a report as the device would send it; false when the input thread does not listen to the device.
    static bool send(Shared& shared, std::shared_ptr<const stHidDevice> dev, const QByteArray& bytes)
    {
        std::lock_guard<std::mutex> lock(shared.mutex);
        if (!shared.bOpened || !shared.fnMatch || !shared.fnMatch(*dev))
            return false;
        shared.queue.push_back({std::move(dev), bytes});
        shared.cond.notify_all();
        return true;
    }

    bool open(Matcher fnMatch) override
    {
        std::lock_guard<std::mutex> lock(m_shared->mutex);
        if (m_shared->bRefuse)
            return false;
        m_shared->fnMatch = std::move(fnMatch);
        m_shared->bOpened = true;
        m_shared->cond.notify_all();
        return true;
    }

    bool waitReport(int nTimeoutMs, stHidReport& report) override
    {
        std::unique_lock<std::mutex> lock(m_shared->mutex);
        const int nMs = m_shared->nWaitMs > 0 ? m_shared->nWaitMs : nTimeoutMs;
        m_shared->cond.wait_for(lock, std::chrono::milliseconds(nMs),
                                [this] { return m_shared->bWake || !m_shared->queue.empty(); });
        if (m_shared->bWake) {
            m_shared->bWake = false;
            return false;
        }
        if (m_shared->queue.empty())
            return false;
        report = std::move(m_shared->queue.front());
        m_shared->queue.pop_front();
        return true;
    }

    void wake() override
    {
        std::lock_guard<std::mutex> lock(m_shared->mutex);
        m_shared->bWake = true;
        m_shared->cond.notify_all();
    }

    void close() override
    {
        std::lock_guard<std::mutex> lock(m_shared->mutex);
        m_shared->bClosed = true;
        m_shared->queue.clear();
    }

private:
    std::shared_ptr<Shared> m_shared;
};

#endif // FAKEHIDSOURCE_H
