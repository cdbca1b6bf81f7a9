#ifndef OB9WIRE_H
#define OB9WIRE_H

#include <cstdint>

// Values of UVC control requests: little-endian, 1 to 4 bytes.
class Ob9Wire
{
public:
    static void putLittleEndian(int32_t value, uint8_t* data, int length)
    {
        for (int i = 0; i < length && i < 4; ++i)
            data[i] = static_cast<uint8_t>(static_cast<uint32_t>(value) >> (8 * i));
    }

    // A signed value is sign-extended from its top byte; an unsigned one is not.
    static int32_t getLittleEndian(const uint8_t* data, int length, bool isSigned)
    {
        uint32_t v = 0;
        for (int i = 0; i < length && i < 4; ++i)
            v |= uint32_t(data[i]) << (8 * i);
        if (isSigned && length > 0 && length < 4 && (data[length - 1] & 0x80))
            v |= ~uint32_t(0) << (8 * length);
        return static_cast<int32_t>(v);
    }
};

#endif // OB9WIRE_H
