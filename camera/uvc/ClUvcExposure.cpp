/*
 * Converts between the exposure exponent n and its time 10000 x 2^n in both directions, clamping n
 * before the power in timeOfExponent and testing powers of two in exponentOfTime.
 */
#include "ClUvcExposure.h"

#include <cmath>

namespace {
constexpr double kOneSecond = 10000.0;
constexpr int kMaxExponent = 99;
} // namespace

long long ClUvcExposure::timeOfExponent(long long n)
{
    if (n > 60)
        n = 60; // beyond any 64-bit time
    if (n < -60)
        n = -60;
    // Example: n = 3 gives 80000, and n = -5 gives 312.5, which the next line rounds down to 312.
    const double t =
        n >= 0 ? kOneSecond * std::ldexp(1.0, static_cast<int>(n)) : kOneSecond / std::ldexp(1.0, static_cast<int>(-n));
    const double r = std::ceil(t - 0.5);
    if (r >= 9.2e18)
        return static_cast<long long>(9.2e18);
    return static_cast<long long>(r);
}

int ClUvcExposure::exponentOfTime(int t)
{
    if (t <= 0)
        return t;
    const double x = t / kOneSecond;
    if (t < 10000) {
        // Example: t = 3000 makes x 0.3; 2^-1 fails and 2^-2 = 0.25 passes, so the result is -2.
        for (int n = 1; n <= kMaxExponent; ++n) {
            if (x >= std::ldexp(1.0, -n))
                return -n;
        }
        return -100;
    }
    int best = 0;
    // Example: t = 50000 makes x 5, so best stops at 2 because 2^3 = 8 is above it.
    for (int n = 0; n <= kMaxExponent; ++n) {
        if (x >= std::ldexp(1.0, n))
            best = n;
    }
    return best;
}
