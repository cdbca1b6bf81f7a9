/*
 * Runs the loop on Linux epoll. One epoll descriptor watches an eventfd that post bumps, a timerfd
 * armed for the earliest delayed task, and every descriptor given to watchFd. runDue drains
 * whatever is ready, then runs the posted tasks, the delayed tasks that are due and the watch
 * callbacks, in that order and on the calling thread. The mutex guards the queues and watches, and
 * tasks run with it released, so a task may post, cancel or watch again without blocking on it.
 */
#include "ClRunLoop.h"

#include <cerrno>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/timerfd.h>
#include <unistd.h>

namespace {

void addToEpoll(int epoll, int fd)
{
    epoll_event ev{};
    ev.events = EPOLLIN;
    ev.data.fd = fd;
    // Level-triggered EPOLLIN: the descriptor stays ready until it is read, so an undrained
    // eventfd or timerfd is reported again at every wait.
    epoll_ctl(epoll, EPOLL_CTL_ADD, fd, &ev);
}

void drain(int fd)
{
    uint64_t value;
    // Both descriptors are non-blocking, so the loop ends at the first read that fails; one
    // eventfd read also resets its whole counter.
    while (::read(fd, &value, sizeof value) == sizeof value) {}
}

} // namespace

ClRunLoop::ClRunLoop()
{
    m_epoll = epoll_create1(EPOLL_CLOEXEC);
    m_wake = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    m_timer = timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
    // When any of the three fails, none is added to epoll; the destructor still closes those that
    // were made.
    if (m_epoll < 0 || m_wake < 0 || m_timer < 0)
        return;
    addToEpoll(m_epoll, m_wake);
    addToEpoll(m_epoll, m_timer);
}

ClRunLoop::~ClRunLoop()
{
    for (int fd : {m_timer, m_wake, m_epoll}) {
        if (fd >= 0)
            ::close(fd);
    }
}

void ClRunLoop::post(Task task)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // The task is queued before the eventfd is bumped, so the pass the write wakes always
        // finds it.
        m_posted.push_back(std::move(task));
    }
    const uint64_t one = 1;
    if (::write(m_wake, &one, sizeof one) < 0) {
        // The counter cannot overflow in practice; the task still runs at the next turn.
    }
}

uint64_t ClRunLoop::postDelayed(int delayMs, Task task, const void* tag)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const uint64_t id = m_nextId++;
    // A negative delay is clamped to 0, so the task runs at the next pass; ids start at 1.
    m_delayed[id] = Delayed{Clock::now() + std::chrono::milliseconds(delayMs < 0 ? 0 : delayMs), tag, std::move(task)};
    // Re-armed on every change because the new task may fall due before the one the timer was set
    // for.
    armTimer();
    return id;
}

void ClRunLoop::cancel(uint64_t id)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_delayed.erase(id);
    armTimer();
}

void ClRunLoop::cancelTag(const void* tag)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    for (auto it = m_delayed.begin(); it != m_delayed.end();)
        it = it->second.tag == tag ? m_delayed.erase(it) : std::next(it);
    armTimer();
}

bool ClRunLoop::hasDelayed(const void* tag) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Tags compare by pointer; tasks posted without a tag share nullptr, so cancelTag(nullptr)
    // removes all of them.
    for (const auto& entry : m_delayed) {
        if (entry.second.tag == tag)
            return true;
    }
    return false;
}

bool ClRunLoop::watchFd(int fd, Task onReadable)
{
    if (fd < 0 || m_epoll < 0)
        return false;
    std::lock_guard<std::mutex> lock(m_mutex);
    epoll_event ev{};
    ev.events = EPOLLIN;
    ev.data.fd = fd;
    // Adding a descriptor that is already watched fails, so a second watchFd on it returns false
    // and keeps the first callback.
    if (epoll_ctl(m_epoll, EPOLL_CTL_ADD, fd, &ev) != 0)
        return false;
    m_watches[fd] = std::move(onReadable);
    return true;
}

void ClRunLoop::unwatchFd(int fd)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Only a descriptor this loop watches is taken out of epoll.
    if (m_watches.erase(fd))
        epoll_ctl(m_epoll, EPOLL_CTL_DEL, fd, nullptr);
}

// Called with the mutex held: the timer fires at the earliest delay, or is disarmed.
void ClRunLoop::armTimer()
{
    itimerspec when{};
    if (!m_delayed.empty()) {
        Clock::time_point first = Clock::time_point::max();
        for (const auto& entry : m_delayed)
            first = std::min(first, entry.second.due);
        // With TFD_TIMER_ABSTIME the timer takes the due time itself, not a delay: a due time 5.25
        // s after the clock's epoch gives tv_sec 5 and tv_nsec 250000000.
        const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(first.time_since_epoch()).count();
        // steady_clock is CLOCK_MONOTONIC; a zero value would disarm, so the earliest time is 1 ns.
        when.it_value.tv_sec = static_cast<time_t>(ns / 1000000000);
        when.it_value.tv_nsec = static_cast<long>(ns % 1000000000);
        if (when.it_value.tv_sec == 0 && when.it_value.tv_nsec == 0)
            when.it_value.tv_nsec = 1;
    }
    // An all-zero itimerspec, left when no delay waits, disarms the timer.
    timerfd_settime(m_timer, TFD_TIMER_ABSTIME, &when, nullptr);
}

int ClRunLoop::msUntilNextDue(Clock::time_point limit) const
{
    Clock::time_point next = limit;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        for (const auto& entry : m_delayed)
            next = std::min(next, entry.second.due);
    }
    const auto now = Clock::now();
    if (next <= now)
        return 0;
    // Rounding up keeps runFor from waking just before the task is due and spinning: 2.3 ms left
    // waits 3.
    return static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(next - now).count());
}

int ClRunLoop::runDue()
{
    int count = 0;
    std::vector<Task> posted;
    std::vector<Task> due;
    std::vector<int> readable;
    {
        epoll_event events[16];
        // Timeout 0 only collects what is ready now; beyond 16 events the rest stay ready for the
        // next pass.
        const int n = epoll_wait(m_epoll, events, 16, 0);
        for (int i = 0; i < n; ++i) {
            const int fd = events[i].data.fd;
            if (fd == m_wake)
                drain(m_wake);
            else if (fd == m_timer)
                drain(m_timer);
            else
                readable.push_back(fd);
        }
    }
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        posted.swap(m_posted);
        const auto now = Clock::now();
        // Delays run in the order they fall due.
        std::multimap<Clock::time_point, uint64_t> order;
        for (const auto& entry : m_delayed) {
            if (entry.second.due <= now)
                order.emplace(entry.second.due, entry.first);
        }
        // Due tasks are moved out and erased under the lock, so a cancel made after this point no
        // longer stops them.
        for (const auto& o : order) {
            due.push_back(std::move(m_delayed[o.second].task));
            m_delayed.erase(o.second);
        }
        // Re-armed for the earliest task left, or disarmed when none is left.
        armTimer();
    }
    for (Task& task : posted) {
        task();
        ++count;
    }
    for (Task& task : due) {
        task();
        ++count;
    }
    for (int fd : readable) {
        Task watch;
        {
            // The callback is copied under the lock and called without it; a watch removed by an
            // earlier task in this pass is skipped.
            std::lock_guard<std::mutex> lock(m_mutex);
            auto it = m_watches.find(fd);
            if (it == m_watches.end())
                continue;
            watch = it->second;
        }
        watch();
        ++count;
    }
    return count;
}

int ClRunLoop::runFor(int ms)
{
    if (m_epoll < 0)
        return 0;
    const auto end = Clock::now() + std::chrono::milliseconds(ms < 0 ? 0 : ms);
    int count = runDue();
    while (Clock::now() < end) {
        const int waitMs = msUntilNextDue(end);
        // When a delayed task is already due the wait is skipped; posted tasks and watched
        // descriptors wake epoll_wait themselves.
        if (waitMs > 0) {
            epoll_event ev;
            const int n = epoll_wait(m_epoll, &ev, 1, waitMs);
            // A signal's EINTR just starts another pass; any other failure ends runFor early.
            if (n < 0 && errno != EINTR)
                break;
        }
        count += runDue();
    }
    return count;
}
