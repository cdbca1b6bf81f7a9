#ifndef TAVOIORETURN_H
#define TAVOIORETURN_H

// Result codes of the TAVO device libraries: 32-bit codes with the values IOKit gives them.
// 0 is success; every failure is one of the codes below.

#include <cstdint>

typedef int32_t IOReturn;

constexpr IOReturn kIOReturnSuccess = 0;
constexpr IOReturn kIOReturnError = IOReturn(int32_t(0xE00002BCu));         // any other failure
constexpr IOReturn kIOReturnNoDevice = IOReturn(int32_t(0xE00002C0u));      // no such device, or it went away
constexpr IOReturn kIOReturnNotPrivileged = IOReturn(int32_t(0xE00002C1u)); // access refused (see the udev rules)
constexpr IOReturn kIOReturnBadArgument = IOReturn(int32_t(0xE00002C2u));
constexpr IOReturn kIOReturnUnsupported = IOReturn(int32_t(0xE00002C7u));
constexpr IOReturn kIOReturnNotOpen = IOReturn(int32_t(0xE00002CDu));
constexpr IOReturn kIOReturnBusy = IOReturn(int32_t(0xE00002D5u));
constexpr IOReturn kIOReturnNotReady = IOReturn(int32_t(0xE00002D8u));
constexpr IOReturn kIOReturnNoSpace = IOReturn(int32_t(0xE00002DBu));
constexpr IOReturn kIOReturnAborted = IOReturn(int32_t(0xE00002EBu));
constexpr IOReturn kIOReturnNotResponding = IOReturn(int32_t(0xE00002EDu)); // time-out
constexpr IOReturn kIOUSBPipeStalled = IOReturn(int32_t(0xE000404Fu));

#endif // TAVOIORETURN_H
