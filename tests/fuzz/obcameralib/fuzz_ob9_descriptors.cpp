// The camera's configuration descriptor walk and the location ids of sysfs names, on any bytes.
#include "Ob9Descriptors.h"
#include "Ob9Location.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<Ob9Descriptors::Size> sizes;
    size_t told = 0;
    Ob9Descriptors::mjpegSizes(data, size, &sizes, [&](uint32_t w, uint32_t h) {
        if (w > 0xFFFF || h > 0xFFFF)
            __builtin_trap();
        ++told;
    });
    // A later format descriptor starts a new table, so fewer sizes may be kept than were told.
    if (sizes.size() > told || sizes.size() > 255)
        __builtin_trap();
    Ob9Location::fromSysName(std::string(reinterpret_cast<const char*>(data), size));
    return 0;
}
