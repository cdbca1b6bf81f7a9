#ifndef HIDTYPES_H
#define HIDTYPES_H

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <memory>
#include <vector>

// One input field of a device, as the report descriptor declares it.
struct stHidElement
{
    quint16 usUsagePage = 0;
    quint16 usUsage = 0;
    qint64 llLogicalMin = 0;
    qint64 llLogicalMax = 0;
    quint32 uReportSize = 0; // bits per field
    quint8 ucReportId = 0;   // 0 when the device numbers no reports
    quint32 uBitOffset = 0;  // first bit of the field in the report, after the report id byte
    // Array fields: uArrayCount slots of uReportSize bits from uBitOffset; each slot holds an index into
    // the item's usage list, and the element is 1 while a slot names usArrayIndex.
    bool bArray = false;
    quint32 uArrayCount = 0;
    quint32 uArrayIndex = 0;
};

// A device the input thread listens to.
struct stHidDevice
{
    QString qstrPath;
    quint16 usVendorId = 0;
    quint16 usProductId = 0;
    quint16 usUsagePage = 0; // of the first top-level collection
    quint16 usUsage = 0;
    bool bReportIds = false; // reports start with a report id byte
    std::vector<stHidElement> vecElement;
};

// One input report as the device delivered it (with its report id byte when the device numbers reports).
struct stHidReport
{
    std::shared_ptr<const stHidDevice> device;
    QByteArray bytes;
};

#endif // HIDTYPES_H
