/*
 * Wraps a TAVOSRSManager built on a simulated receiver's seams and records, with a timestamp,
 * every notification the default centre posts for that manager. Tests advance the manager only
 * through runUntil and runFor, which turn its loop in 5 ms steps, and read the record through
 * notes() or names(). A mutex guards the record against the observer callback.
 */
#ifndef SRSRIG_H
#define SRSRIG_H

#include "SimTrx5.h"
#include "TAVOSRSManager.h"

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

// A TAVOSRSManager on a simulated receiver, with the notifications it posted.
class SrsRig
{
public:
    using Clock = std::chrono::steady_clock;
    // One received notification: its name and when the rig saw it.
    struct Note
    {
        std::string name;
        Clock::time_point when;
    };

    SrsRig() : SrsRig(std::make_shared<SimTrx5>()) {}
    explicit SrsRig(std::shared_ptr<SimTrx5> s) : sim(std::move(s))
    {
        // The manager is created from the simulator's seams, so sim must be set first, as the
        // member initialiser does.
        manager.reset(new TAVOSRSManager(sim->makeSeams()));
        // An empty name observes every notification, but only those posted for this manager
        // object.
        m_token =
            TAVONotificationCenter::defaultCenter().addObserver("", manager.get(), [this](const TAVONotification& n) {
                std::lock_guard<std::mutex> lock(m_mutex);
                m_notes.push_back(Note{n.name, Clock::now()});
            });
    }
    // The observer is removed before the members are destroyed, so no callback reaches a
    // half-destroyed rig.
    ~SrsRig() { TAVONotificationCenter::defaultCenter().removeObserver(m_token); }

    bool runUntil(const std::function<bool()>& done, int ms)
    {
        const auto end = Clock::now() + std::chrono::milliseconds(ms);
        // done is checked before each 5 ms turn, so the deadline can be overrun by up to one turn.
        while (!done() && Clock::now() < end)
            manager->runFor(5);
        // Rechecked after the loop, so success in the last turn still counts.
        return done();
    }
    void runFor(int ms)
    {
        // Always runs for the full time, since the condition never holds.
        runUntil([] { return false; }, ms);
    }

    std::vector<Note> notes() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Returns a copy, so callers can iterate without holding the lock.
        return m_notes;
    }
    std::vector<std::string> names() const
    {
        std::vector<std::string> out;
        for (const Note& n : notes())
            out.push_back(n.name);
        return out;
    }
    bool connect()
    {
        // True only if a first notification arrives within 2000 ms and it is the connected one.
        return runUntil([this] { return !notes().empty(); }, 2000) && names().front() == TAVOSRSTRX5CONNECTED;
    }

    std::shared_ptr<SimTrx5> sim;
    std::unique_ptr<TAVOSRSManager> manager;

private:
    mutable std::mutex m_mutex;
    std::vector<Note> m_notes;
    uint64_t m_token = 0;
};

#endif // SRSRIG_H
