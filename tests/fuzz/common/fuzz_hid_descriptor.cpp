// Parses arbitrary bytes as a HID report descriptor, then reads every element from a report made of the same
// bytes and runs the report through the interpreter.
#include "ClHidDescriptorParser.h"
#include "ClHidReportInterpreter.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), int(size));
    auto device = ClHidDescriptorParser::makeDevice(QStringLiteral("fuzz"), 0x09a1, 0x0400, bytes);
    const QByteArray report = bytes.right(64);
    for (const stHidElement& element : device->vecElement) {
        qint64 value = 0;
        ClHidDescriptorParser::elementValue(*device, element, report, value);
    }
    stInputScreens screens;
    screens.screen1 = {true, 0, 0, 1919, 1079};
    screens.screen2 = {true, 1920, 0, 3199, 719};
    screens.clPointer = QPointF(100, 100);
    ClHidReportInterpreter interpreter;
    interpreter.interpret(*device, report, screens);
    device->usVendorId = 1;
    interpreter.interpret(*device, report, screens);
    return 0;
}
