#ifndef CLUVCEXPOSURE_H
#define CLUVCEXPOSURE_H

// The exposure scale of the picture settings: an exponent n for the exposure time t = 10000 x 2^n in
// 100 microsecond units (10000 is one second).
class ClUvcExposure
{
public:
    // Time of an exponent, rounded to an integer (a fraction above 0.5 up, 0.5 or less down).
    static long long timeOfExponent(long long n);
    // Exponent of a time: t <= 0 unchanged; below one second the negative exponent of the largest power
    // of two not above it; from one second the largest n with t / 10000 >= 2^n.
    static int exponentOfTime(int t);
};

#endif // CLUVCEXPOSURE_H
