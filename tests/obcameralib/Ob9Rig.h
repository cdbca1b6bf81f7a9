/*
 * Builds an OBCameraLib over a simulated OB-9 and keeps what the library reports. The constructor
 * takes the simulator's seams, hooks their log so lines are collected under a mutex, and hands the
 * library a static callback with this rig as its refcon, so each call is recorded with its added
 * value and arrival time. Tests drive the library with runUntil and then inspect calls() and
 * logged().
 */
#ifndef OB9RIG_H
#define OB9RIG_H

#include "OBCameraLib.h"
#include "SimOb9.h"

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

// An OBCameraLib on a simulated OB-9, with the callbacks and log lines it produced.
class Ob9Rig
{
public:
    using Clock = std::chrono::steady_clock;
    struct Call
    {
        int added;
        Clock::time_point when;
    };

    Ob9Rig() : cam(std::make_shared<SimOb9>())
    {
        std::unique_ptr<Ob9Seams> seams = cam->makeSeams();
        seams->log = [this](const std::string& line) {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_lines.push_back(line);
        };
        // The log hook has to be set before the move, since seams is empty afterwards.
        lib.reset(new OBCameraLib(&Ob9Rig::onCall, this, std::move(seams)));
    }

    // Runs the loop until the predicate holds or ms have passed.
    bool runUntil(const std::function<bool()>& done, int ms)
    {
        const auto end = Clock::now() + std::chrono::milliseconds(ms);
        // Runs the library in 5 ms slices; done() is checked once more at the end, so a condition
        // met during the last slice still counts.
        while (!done() && Clock::now() < end)
            lib->runFor(5);
        return done();
    }

    std::vector<Call> calls() const { return m_calls; }
    bool logged(const std::string& line) const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        for (const std::string& l : m_lines) {
            if (l == line)
                return true;
        }
        return false;
    }

    std::shared_ptr<SimOb9> cam;
    std::unique_ptr<OBCameraLib> lib;

private:
    static void onCall(void* refcon, int added)
    {
        static_cast<Ob9Rig*>(refcon)->m_calls.push_back(Call{added, Clock::now()});
    }

    std::vector<Call> m_calls;
    mutable std::mutex m_mutex;
    std::vector<std::string> m_lines;
};

#endif // OB9RIG_H
