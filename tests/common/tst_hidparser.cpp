/*
 * Checks the report descriptor parser against descriptors from HidDescriptors and inline hex.
 * parse() is expected to return the top-level usage page and usage, whether report ids appear, and
 * one element per field with its report id, logical range, bit size and bit offset. makeDevice()
 * builds a device from a descriptor, and elementValue() reads one element's value out of a raw
 * report, failing when the report is too short. Malformed and oversized descriptors must fail or
 * stay within kMaxElements, and long items are stepped over.
 */
#include "ClHidDescriptorParser.h"
#include "HidDescriptors.h"

#include <QtTest>

// The report descriptor parser on hand-written descriptors.
class TstHidParser : public QObject
{
    Q_OBJECT
private:
    // "page:usage id min..max size@offset", one per element, in order.
    static QStringList describe(const std::vector<stHidElement>& vec)
    {
        QStringList lst;
        for (const stHidElement& e : vec) {
            // Usage page and usage print with at least two hex digits, so a vendor page shows as
            // ff00. The logical limits are 64-bit, hence %lld.
            QString s = QString::asprintf("%02x:%02x id%d %lld..%lld %u@%u", e.usUsagePage, e.usUsage, e.ucReportId,
                                          e.llLogicalMin, e.llLogicalMax, e.uReportSize, e.uBitOffset);
            // Array elements also print the slot count and their own index among the usages.
            // Variable elements print nothing more, which keeps their strings comparable with the
            // mouse and pen lists.
            if (e.bArray)
                s += QString::asprintf(" array%u[%u]", e.uArrayCount, e.uArrayIndex);
            lst << s;
        }
        return lst;
    }

private slots:
    void mouse()
    {
        const auto r = ClHidDescriptorParser::parse(HidDescriptors::mouse());
        QVERIFY(r.bOk);
        QCOMPARE(r.usUsagePage, quint16(0x01));
        QCOMPARE(r.usUsage, quint16(0x02));
        // Without report ids, bit offsets count from the first byte of the report, so the buttons
        // sit at bits 0 to 2 of byte 0.
        QVERIFY(!r.bReportIds);
        // The 5 constant padding bits make no element but move the axes to bit 8.
        QCOMPARE(describe(r.vecElement),
                 QStringList({"09:01 id0 0..1 1@0", "09:02 id0 0..1 1@1", "09:03 id0 0..1 1@2",
                              "01:30 id0 -127..127 8@8", "01:31 id0 -127..127 8@16", "01:38 id0 -127..127 8@24"}));
    }

    void pen()
    {
        const auto r = ClHidDescriptorParser::parse(HidDescriptors::pen());
        QVERIFY(r.bOk);
        QCOMPARE(r.usUsagePage, quint16(0x0D));
        QCOMPARE(r.usUsage, quint16(0x02));
        // With report ids, offsets still start at 0 in the byte after the id. The buttons take
        // bits 0 to 2 and x starts at bit 8, as the pen report in valuesFromReports shows.
        QVERIFY(r.bReportIds);
        QCOMPARE(describe(r.vecElement),
                 QStringList({"0d:42 id2 0..1 1@0", "0d:44 id2 0..1 1@1", "0d:32 id2 0..1 1@2",
                              "01:30 id2 0..32767 16@8", "01:31 id2 0..32767 16@24", "0d:30 id2 0..1023 16@40"}));
    }

    void shortcutDevice()
    {
        const auto r = ClHidDescriptorParser::parse(HidDescriptors::shortcut());
        QVERIFY(r.bOk);
        // The first top-level collection names the device.
        QCOMPARE(r.usUsagePage, quint16(0x01));
        QCOMPARE(r.usUsage, quint16(0x02));
        QVERIFY(r.bReportIds);
        // Each report id counts its bits from 0; a logical maximum of 255 after a minimum of 0 stays positive.
        const QStringList lst = describe(r.vecElement);
        // Nine elements in all. The first three are not checked here; they come before the two
        // id-1 axes, and the last four are the vendor-page fields of reports 17 and 18.
        QCOMPARE(lst.size(), 9);
        QCOMPARE(lst.mid(3, 2), QStringList({"01:30 id1 -127..127 8@8", "01:31 id1 -127..127 8@16"}));
        QCOMPARE(lst.mid(5),
                 QStringList({"ff00:01 id17 0..255 8@0", "ff00:01 id17 0..255 8@8", "ff00:02 id18 0..255 8@0",
                              "ff00:02 id18 0..255 8@8"}));
    }

    void valuesFromReports()
    {
        auto dev = ClHidDescriptorParser::makeDevice("m", 1, 2, HidDescriptors::mouse());
        // Trace: byte 0x05 sets bit 0 and clears bit 1, so button 1 reads 1 and button 2 reads 0.
        // x is 0xfd as a signed byte, -3. y is 0x80, -128, which is returned even though it lies
        // below the logical minimum of -127.
        const QByteArray report = QByteArray::fromHex("05fd8001");
        qint64 v = 0;
        QVERIFY(ClHidDescriptorParser::elementValue(*dev, dev->vecElement[0], report, v));
        QCOMPARE(v, 1);
        QVERIFY(ClHidDescriptorParser::elementValue(*dev, dev->vecElement[1], report, v));
        QCOMPARE(v, 0);
        QVERIFY(ClHidDescriptorParser::elementValue(*dev, dev->vecElement[3], report, v));
        QCOMPARE(v, -3);
        QVERIFY(ClHidDescriptorParser::elementValue(*dev, dev->vecElement[4], report, v));
        QCOMPARE(v, -128);
        // A short report: the wheel byte is missing, so that element has no value.
        QVERIFY(!ClHidDescriptorParser::elementValue(*dev, dev->vecElement[5], report.left(3), v));

        auto pen = ClHidDescriptorParser::makeDevice("p", 1, 2, HidDescriptors::pen());
        // After the report id byte: x = 0x4000 at bit 8.
        QVERIFY(
            ClHidDescriptorParser::elementValue(*pen, pen->vecElement[3], QByteArray::fromHex("0205004000000000"), v));
        // The bytes 00 40 after the id and button bytes form x in little-endian order: 0x4000.
        QCOMPARE(v, 0x4000);
    }

    void arrayItems()
    {
        // Keyboard-style array: two 8-bit slots over the usages 0x04..0x06 of page 7, logical 4..6.
        const QByteArray desc = QByteArray::fromHex("05070906a10119042906150425067508950281"
                                                    "00c0");
        auto dev = ClHidDescriptorParser::makeDevice("k", 1, 2, desc);
        QCOMPARE(describe(dev->vecElement),
                 QStringList(
                     {"07:04 id0 4..6 8@0 array2[0]", "07:05 id0 4..6 8@0 array2[1]", "07:06 id0 4..6 8@0 array2[2]"}));
        // v starts at -1, so each successful call must overwrite it.
        qint64 v = -1;
        // In report 00 05, slot 0 holds 0 and slot 1 holds 5. The element for usage 5 is expected
        // to read 1 and the one for usage 6 to read 0.
        QVERIFY(ClHidDescriptorParser::elementValue(*dev, dev->vecElement[1], QByteArray::fromHex("0005"), v));
        QCOMPARE(v, 1);
        QVERIFY(ClHidDescriptorParser::elementValue(*dev, dev->vecElement[2], QByteArray::fromHex("0005"), v));
        QCOMPARE(v, 0);
    }

    void malformed_data()
    {
        QTest::addColumn<QByteArray>("desc");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("item cut short") << QByteArray::fromHex("0501090226ff");
        QTest::newRow("end collection without collection") << QByteArray::fromHex("c0");
        QTest::newRow("pop without push") << QByteArray::fromHex("b4");
        QTest::newRow("report id 0") << QByteArray::fromHex("8500");
        QTest::newRow("long item cut short") << QByteArray::fromHex("fe05");
        QTest::newRow("push too deep") << QByteArray(20, char(0xa4));
        QTest::newRow("huge report") << QByteArray::fromHex("0509190129ff75ff96ffff8102");
    }

    void malformed()
    {
        QFETCH(QByteArray, desc);
        const auto r = ClHidDescriptorParser::parse(desc);
        // Only the empty row is expected to parse with bOk set; every other row must be rejected.
        QCOMPARE(r.bOk, desc.isEmpty());
        // Even a rejected parse must leave no more than kMaxElements elements behind.
        QVERIFY(int(r.vecElement.size()) <= ClHidDescriptorParser::kMaxElements);
    }

    void boundedExpansion()
    {
        // A usage range of 65535 entries and a count of 65535 single-bit fields stay within the bounds.
        const QByteArray desc = QByteArray::fromHex("0509190129ff2affff1500250175019605008102");
        const auto r = ClHidDescriptorParser::parse(desc);
        QVERIFY(int(r.vecElement.size()) <= ClHidDescriptorParser::kMaxElements);
    }

    void longItemsSkipped()
    {
        // The long item in front is stepped over, so the mouse descriptor that follows parses as
        // in mouse(), with its six elements.
        const QByteArray desc = QByteArray::fromHex("fe0201aabb") + HidDescriptors::mouse();
        const auto r = ClHidDescriptorParser::parse(desc);
        QVERIFY(r.bOk);
        QCOMPARE(int(r.vecElement.size()), 6);
    }
};

// No QApplication is made, because the parser tests need no event loop.
QTEST_APPLESS_MAIN(TstHidParser)
#include "tst_hidparser.moc"
