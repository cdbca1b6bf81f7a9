#ifndef UVCDEVREQUEST_H
#define UVCDEVREQUEST_H

#include <cstdint>

// One class-specific control request of a UVC video-control interface, as the USB SETUP packet carries it.
struct UvcDevRequest
{
    uint8_t bmRequestType = 0;
    uint8_t bRequest = 0;
    uint16_t wValue = 0; // selector << 8
    uint16_t wIndex = 0; // unit << 8 | interface number
    uint16_t wLength = 0;
    uint8_t* data = nullptr; // wLength bytes: sent by SET_CUR, filled by the GET requests

    int unit() const { return wIndex >> 8; }
    int selector() const { return wValue >> 8; }
    bool isSet() const { return bRequest == SET_CUR; }

    static constexpr uint8_t TYPE_SET = 0x21; // host to device, class, interface
    static constexpr uint8_t TYPE_GET = 0xA1; // device to host, class, interface

    static constexpr uint8_t SET_CUR = 0x01;
    static constexpr uint8_t GET_CUR = 0x81;
    static constexpr uint8_t GET_MIN = 0x82;
    static constexpr uint8_t GET_MAX = 0x83;
    static constexpr uint8_t GET_RES = 0x84;
    static constexpr uint8_t GET_LEN = 0x85;
    static constexpr uint8_t GET_INFO = 0x86;
    static constexpr uint8_t GET_DEF = 0x87;
};

#endif // UVCDEVREQUEST_H
