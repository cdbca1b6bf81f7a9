#ifndef FAKERECCLOCK_H
#define FAKERECCLOCK_H

#include "AbsRecClock.h"

#include <atomic>

// A clock the test sets by hand.
class FakeRecClock : public AbsRecClock
{
public:
    double now() override { return m_dNow.load(); }
    void set(double d) { m_dNow.store(d); }
    void advance(double d) { m_dNow.store(m_dNow.load() + d); }

private:
    std::atomic<double> m_dNow{1000.0};
};

#endif // FAKERECCLOCK_H
