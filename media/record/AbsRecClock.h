#ifndef ABSRECCLOCK_H
#define ABSRECCLOCK_H

// The clock that paces a recording, in seconds; only differences are used. Tests and benchmarks drive their own.
class AbsRecClock
{
public:
    virtual ~AbsRecClock() = default;
    virtual double now() = 0;
};

#endif // ABSRECCLOCK_H
