#ifndef CLRUNLOOP_H
#define CLRUNLOOP_H

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <vector>

// A small run loop that the host drives from the thread that made it: fd() is readable whenever work is due
// (put it in poll() or a QSocketNotifier), runFor(ms) does the work. Tasks can be posted from any thread; every
// task, delayed call and file watch runs on the thread that calls runFor.
class ClRunLoop
{
public:
    using Task = std::function<void()>;
    using Clock = std::chrono::steady_clock;

    ClRunLoop();
    ~ClRunLoop();
    ClRunLoop(const ClRunLoop&) = delete;
    ClRunLoop& operator=(const ClRunLoop&) = delete;

    // Readable while a posted task, an expired delay or a watched descriptor waits. -1 when the loop could not
    // be made.
    int fd() const { return m_epoll; }

    // Runs the task at the next turn. Any thread.
    void post(Task task);
    // Runs the task after delayMs, on the loop's thread. Returns an id for cancel(). Any thread.
    uint64_t postDelayed(int delayMs, Task task, const void* tag = nullptr);
    // Cancels one delayed task, or every delayed task with the tag. Any thread.
    void cancel(uint64_t id);
    void cancelTag(const void* tag);
    bool hasDelayed(const void* tag) const;

    // Calls onReadable on the loop's thread whenever the descriptor is readable.
    bool watchFd(int fd, Task onReadable);
    void unwatchFd(int fd);

    // Does the work that is due, then waits for more until ms have passed (0: one pass without waiting).
    // Returns the number of tasks run. Call it on one thread only.
    int runFor(int ms);

private:
    struct Delayed
    {
        Clock::time_point due;
        const void* tag;
        Task task;
    };

    int runDue();
    void armTimer();
    int msUntilNextDue(Clock::time_point limit) const;

    int m_epoll = -1;
    int m_wake = -1;  // eventfd: posted tasks
    int m_timer = -1; // timerfd: the earliest delay

    mutable std::mutex m_mutex; // guards the queues and the watches
    std::vector<Task> m_posted;
    std::map<uint64_t, Delayed> m_delayed;
    std::map<int, Task> m_watches;
    uint64_t m_nextId = 1;
};

#endif // CLRUNLOOP_H
