#ifndef CLUVCDRIVERNZ4_H
#define CLUVCDRIVERNZ4_H

#include "ClUvcDriver.h"

// The UVC driver of the maker's camera with product id 0x0021; its type names the model.
class ClUvcDriverNz4 : public ClUvcDriver
{
    Q_OBJECT
public:
    ClUvcDriverNz4(unsigned short vendor, unsigned short product, QObject* parent = nullptr)
        : ClUvcDriver(vendor, product, parent)
    {
    }
};

#endif // CLUVCDRIVERNZ4_H
