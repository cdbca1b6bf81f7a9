#ifndef CLUVCDRIVEROB9_H
#define CLUVCDRIVEROB9_H

#include "ClUvcDriver.h"

// The UVC driver of the maker's camera with product id 0x001F; its type names the model.
class ClUvcDriverOb9 : public ClUvcDriver
{
    Q_OBJECT
public:
    ClUvcDriverOb9(unsigned short vendor, unsigned short product, QObject* parent = nullptr)
        : ClUvcDriver(vendor, product, parent)
    {
    }
};

#endif // CLUVCDRIVEROB9_H
