#ifndef CLPICTUREPULL_H
#define CLPICTUREPULL_H

#include <QImage>
#include <QObject>
#include <QSize>
#include <condition_variable>
#include <mutex>

class AbsPictureSource;

// The recorder's way to its pictures. On the GUI thread the source answers at once; from a recording's thread
// the question goes to the GUI thread and the answer is awaited, a bounded time. Keeps what this recording's
// pictures were: whether one came, and whether the source said that none can come any more.
class ClPicturePull : public QObject
{
    Q_OBJECT
public:
    // source: not owned; it outlives the pull.
    explicit ClPicturePull(AbsPictureSource* source, QObject* parent = nullptr);

    // A new recording at this size: nothing seen yet, and waits are allowed again.
    void begin(const QSize& size);
    // A wait under way, and every one until the next begin(), returns at once with the last picture; any thread.
    void release();
    // A picture of the source at the recording's size; null when none came (within msWait off the GUI thread).
    // Any thread.
    QImage pull(int msWait);
    // This recording: a picture came; the source said none can come any more.
    bool anyPicture() const;
    bool refused() const;
    // Forgets the last picture.
    void clear();

signals:
    // The source refused for the first time in this recording. Queued to the GUI thread's next turn, so that the
    // pull that learned it has returned.
    void sigRefused();

private:
    // Asks the source on the GUI thread and keeps the answer.
    void answer();

    AbsPictureSource* m_pSource;
    QSize m_size{-1, -1};
    // The answers cross to a recording's thread under this lock.
    mutable std::mutex m_mutex;
    std::condition_variable m_answered;
    QImage m_last;
    bool m_received = false;
    quint64 m_ullAnswers = 0;
    bool m_released = false;
    bool m_anyPicture = false;
    bool m_refused = false;
};

#endif // CLPICTUREPULL_H
