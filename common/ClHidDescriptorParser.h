#ifndef CLHIDDESCRIPTORPARSER_H
#define CLHIDDESCRIPTORPARSER_H

#include "HidTypes.h"

#include <QByteArray>

// Reads a HID report descriptor into the input elements of a device and its first top-level collection.
class ClHidDescriptorParser
{
public:
    struct stResult
    {
        bool bOk = false;        // false: malformed (elements read so far are kept)
        quint16 usUsagePage = 0; // first application collection
        quint16 usUsage = 0;
        bool bReportIds = false;
        std::vector<stHidElement> vecElement;
    };

    // Bounds against hostile descriptors.
    static constexpr int kMaxElements = 4096;
    static constexpr int kMaxStack = 16;
    static constexpr int kMaxUsages = 1024;

    static stResult parse(const QByteArray& descriptor);

    // A device record from its ids and descriptor; fallback page and usage when the descriptor names none.
    static std::shared_ptr<stHidDevice> makeDevice(const QString& strPath, quint16 usVendor, quint16 usProduct,
                                                   const QByteArray& descriptor, quint16 usPage = 0,
                                                   quint16 usUsage = 0);

    // Value of an element in a report; false when the report is too short for it.
    static bool elementValue(const stHidDevice& device, const stHidElement& element, const QByteArray& report,
                             qint64& llValue);
};

#endif // CLHIDDESCRIPTORPARSER_H
