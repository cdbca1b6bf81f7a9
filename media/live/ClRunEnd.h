#ifndef CLRUNEND_H
#define CLRUNEND_H

#include <atomic>

// The end of a QThread's run() as ThreadSanitizer can see it (Qt's own join is invisible to it): run() holds a
// Mark, whose end is a release; the joiner calls joined() after QThread::wait(), an acquire. Everything the run
// did then happens before what the joiner does next.
class ClRunEnd
{
public:
    class Mark
    {
    public:
        explicit Mark(ClRunEnd& end) : m_end(end) {}
        ~Mark() { m_end.m_ended.store(true, std::memory_order_release); }
        Mark(const Mark&) = delete;
        Mark& operator=(const Mark&) = delete;

    private:
        ClRunEnd& m_end;
    };

    void joined() const { m_ended.load(std::memory_order_acquire); }

private:
    std::atomic<bool> m_ended{false};
};

#endif // CLRUNEND_H
