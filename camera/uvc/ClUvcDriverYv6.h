#ifndef CLUVCDRIVERYV6_H
#define CLUVCDRIVERYV6_H

#include "ClUvcDriver.h"

// The UVC driver of the maker's camera with product id 0x0022; its type names the model.
class ClUvcDriverYv6 : public ClUvcDriver
{
    Q_OBJECT
public:
    ClUvcDriverYv6(unsigned short vendor, unsigned short product, QObject* parent = nullptr)
        : ClUvcDriver(vendor, product, parent)
    {
    }
};

#endif // CLUVCDRIVERYV6_H
