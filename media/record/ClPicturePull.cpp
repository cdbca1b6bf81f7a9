/*
 * Hands pictures from a picture source to other threads. pull() asks this object's thread to run
 * answer(), which queries the source, and waits up to msWait for the result. begin() and release()
 * open and close a session. All state is guarded by m_mutex, and m_ullAnswers counts the answers
 * so a waiter can tell when its request was answered.
 */
#include "ClPicturePull.h"

#include "AbsPictureSource.h"

#include <QThread>
#include <chrono>

ClPicturePull::ClPicturePull(AbsPictureSource* source, QObject* parent) : QObject(parent), m_pSource(source) {}

void ClPicturePull::begin(const QSize& size)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_size = size;
    m_released = false;
    m_anyPicture = false;
    m_refused = false;
}

void ClPicturePull::release()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_released = true;
    // Wakes every waiting pull; with m_received set they return m_last at once.
    m_received = true;
    m_answered.notify_all();
}

void ClPicturePull::clear()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_last = QImage();
}

bool ClPicturePull::anyPicture() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_anyPicture;
}

bool ClPicturePull::refused() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_refused;
}

void ClPicturePull::answer()
{
    QSize size;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        size = m_size;
    }
    const QImage picture = m_pSource ? m_pSource->picture(size) : QImage();
    // Only an empty answer counts as a refusal, and only when there is no source or the source
    // says it refused.
    const bool bRefused = picture.isNull() && (!m_pSource || m_pSource->refused());
    bool bFirstRefusal = false;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!picture.isNull()) {
            m_last = picture;
            m_received = true;
            m_anyPicture = true;
        }
        // sigRefused is queued once per session, on the first refusal after begin().
        bFirstRefusal = bRefused && !m_refused;
        m_refused = m_refused || bRefused;
        ++m_ullAnswers;
        m_answered.notify_all();
    }
    if (bFirstRefusal)
        QMetaObject::invokeMethod(this, &ClPicturePull::sigRefused, Qt::QueuedConnection);
}

QImage ClPicturePull::pull(int msWait)
{
    // On its own thread a queued answer would only run after this returns, so answer() is called
    // directly.
    if (QThread::currentThread() == thread()) {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_received = false;
        }
        answer();
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_received ? m_last : QImage();
    }
    std::unique_lock<std::mutex> lock(m_mutex);
    if (m_released)
        return QImage();
    m_received = false;
    const quint64 ullAsked = m_ullAnswers;
    QMetaObject::invokeMethod(this, &ClPicturePull::answer, Qt::QueuedConnection);
    // The wait ends on a picture, on any answer after this request (even an empty one), on
    // release, or at the timeout; without a picture, a null image is returned.
    m_answered.wait_for(lock, std::chrono::milliseconds(msWait),
                        [&] { return m_received || m_ullAnswers != ullAsked || m_released; });
    return m_received ? m_last : QImage();
}
