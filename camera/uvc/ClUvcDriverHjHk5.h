#ifndef CLUVCDRIVERHJHK5_H
#define CLUVCDRIVERHJHK5_H

#include "ClUvcDriver.h"

// The UVC driver of the maker's camera with product id 0x0020; its type names the model.
class ClUvcDriverHjHk5 : public ClUvcDriver
{
    Q_OBJECT
public:
    ClUvcDriverHjHk5(unsigned short vendor, unsigned short product, QObject* parent = nullptr)
        : ClUvcDriver(vendor, product, parent)
    {
    }
};

#endif // CLUVCDRIVERHJHK5_H
