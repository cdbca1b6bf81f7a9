// Identity, versions, clock and raw blocks of the Q-27 presenter, against the simulated Q-27.
#include "Q27Rig.h"

#include <QDateTime>
#include <QtEndian>
#include <QtTest>

namespace {
// Packs each value as four little-endian bytes, in order, so {48, 0xCAFE} becomes 30 00 00 00 FE
// CA 00 00. The tests use it to build the expected tail of a compact reply.
QByteArray le32s(const QVector<quint32>& values)
{
    QByteArray b;
    for (quint32 v : values) {
        uchar w[4];
        qToLittleEndian<quint32>(v, w);
        b.append(reinterpret_cast<const char*>(w), 4);
    }
    return b;
}
} // namespace

class TstQ27Identity : public QObject
{
    Q_OBJECT
private slots:
    void versionOneIdentity()
    {
        Q27Rig rig;
        rig.model->version1().setVersion(1, "2.50");
        QVariant name;
        QCOMPARE(rig.run(107, name), 0);
        QCOMPARE(name.toString(), QStringLiteral("Q-27"));
        QVariant versions;
        QCOMPARE(rig.run(108, versions), 0);
        QCOMPARE(versions.toStringList(), (QStringList{"Camera Head 1.00", "Camera Main 2.50", "Camera Engine 1.00"}));
        // Masking with 0x7F drops the USB direction bit, so both the OUT and IN endpoints of the
        // first pair count as 1.
        for (const SimTransfer& t : rig.transfers())
            QCOMPARE(t.endpoint & 0x7F, 1);
        QVERIFY(rig.model->violations().isEmpty());
    }

    void modelNameAndProductCode()
    {
        Q27Rig rig;
        // The name is 25 characters long and the expected text is the first 24, so the trailing
        // 'W' is cut off by the field width.
        rig.model->setModelName("Q-27 DOCUMENT CAMERA XYZW");
        QVariant p;
        QCOMPARE(rig.run(800, p), 0);
        QCOMPARE(p.toString(), QStringLiteral("Q-27 DOCUMENT CAMERA XYZ")); // all 24 text bytes
        // The name has a NUL after "AB", so command 800 ends the text there and the bytes after it
        // never reach the caller.
        rig.model->setModelName(QByteArray("AB\0CD", 5));
        QCOMPARE(rig.run(800, p), 0);
        QCOMPARE(p.toString(), QStringLiteral("AB"));

        // The 24-byte code has NULs in the middle. Command 805 must hand back the raw QByteArray
        // with every byte, unlike the text of command 800.
        const QByteArray code("Q27\0\0\0-JP\0"
                              "0123456789ABCD",
                              24);
        rig.model->setProductCode(code);
        QCOMPARE(rig.run(805, p), 0);
        QCOMPARE(p.userType(), int(QMetaType::QByteArray));
        QCOMPARE(p.toByteArray(), code);

        // Modes come back as signed decimal strings, in the order given. The list includes
        // negatives and 2147483647, so the values are read as signed 32-bit numbers.
        rig.model->setModes({-1, 0, 7, 2147483647, -2, 1});
        QCOMPARE(rig.run(806, p), 0);
        QCOMPARE(p.toStringList(), (QStringList{"-1", "0", "7", "2147483647", "-2", "1"}));
        QVERIFY(rig.model->violations().isEmpty());
    }

    void versions()
    {
        Q27Rig rig;
        // The three parts of each version are joined with dots, so "1", "02" and 7 read as
        // "1.02.7". Codes 0x4310 to 0x4312 supply the head, main and engine entries.
        rig.model->setVersion(0x4310, "1", "02", 7);
        rig.model->setVersion(0x4311, "2", "10", 300);
        rig.model->setVersion(0x4312, "FP", "A", 0);
        QVariant p;
        QCOMPARE(rig.run(802, p), 0);
        QCOMPARE(p.toString(), QStringLiteral("Camera Head 1.02.7"));
        QCOMPARE(rig.run(804, p), 0);
        QCOMPARE(p.toString(), QStringLiteral("Camera Engine FP.A.0"));
        QCOMPARE(rig.run(801, p), 0);
        QCOMPARE(p.toStringList(), (QStringList{"Camera Head 1.02.7", "Camera Main 2.10.300", "Camera Engine FP.A.0"}));

        // The second query fails: -9, the parameter keeps the first text.
        rig.camera->injectFault(rig.camera->nextTransferNumber() + 3, UsbStatus::Error);
        QCOMPARE(rig.run(801, p), -9);
        // The run returns -9, yet p still gives the text of the one query that succeeded before
        // the fault.
        QCOMPARE(p.toString(), QStringLiteral("Camera Head 1.02.7"));
    }

    // The common column is true for years that are not leap years. 1900 and 2100 are divisible by
    // 100 but not by 400, so they are common, while 2000 and 2400 are leap years.
    void leapYears_data()
    {
        QTest::addColumn<int>("year");
        QTest::addColumn<bool>("common");
        QTest::newRow("1900") << 1900 << true;
        QTest::newRow("2000") << 2000 << false;
        QTest::newRow("2023") << 2023 << true;
        QTest::newRow("2024") << 2024 << false;
        QTest::newRow("2100") << 2100 << true;
        QTest::newRow("2400") << 2400 << false;
    }

    void leapYears()
    {
        QFETCH(int, year);
        QFETCH(bool, common);
        // The presenter is built with no device, so the year check needs no transfers.
        ClPresenterQ27 presenter(ClPresenterQ27::kKey, nullptr);
        const qint64 answer = presenter.isLeapYear(static_cast<unsigned long>(year));
        // The expected answer is -1 for a common year and 0 for a leap year.
        QCOMPARE(answer, common ? qint64(-1) : qint64(0));
    }

    void clock_data()
    {
        QTest::addColumn<QDateTime>("when");
        // Times are counted in seconds from 2000-01-01 00:00, and 31536000 is one 365-day year.
        QTest::addColumn<qint64>("seconds"); // -1: outside the clock field
        const qint64 day = 86400;
        // 2000, 2004, 2008, 2012, 2016 and 2020 are the six leap years before 2024, so there are
        // 24 years of 365 days plus six extra days.
        const qint64 y2024 = 24 * 31536000LL + 6 * day;
        auto at = [](int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
            return QDateTime(QDate(y, mo, d), QTime(h, mi, s));
        };
        QTest::newRow("2000-01-01") << at(2000, 1, 1) << qint64(0);
        // 2000 is a leap year, so 1 March follows 31 + 29 = 60 days.
        QTest::newRow("2000-03-01") << at(2000, 3, 1) << 60 * day;
        QTest::newRow("2001-01-01") << at(2001, 1, 1) << 31536000 + day;
        // There are 23 years with the six leap days up to 2020, then January's 31 days and a
        // common February's 28, which makes 59 days.
        QTest::newRow("2023-03-01") << at(2023, 3, 1) << (23 * 31536000LL + 6 * day + 59 * day);
        QTest::newRow("2024-01-01") << at(2024, 1, 1) << y2024;
        QTest::newRow("2024-03-01 12:00") << at(2024, 3, 1, 12) << y2024 + 60 * day + 12 * 3600;
        QTest::newRow("2024-12-31 23:59:59") << at(2024, 12, 31, 23, 59, 59) << y2024 + 366 * day - 1;
        // 0xFFFFFFFF is the largest value of a 32-bit field, and the next row shows that one
        // second later is rejected.
        QTest::newRow("last second") << at(2136, 2, 7, 6, 28, 15) << qint64(0xFFFFFFFFLL);
        QTest::newRow("one past") << at(2136, 2, 7, 6, 28, 16) << qint64(-1);
        QTest::newRow("year 9999") << at(9999, 12, 31) << qint64(-1);
        QTest::newRow("1999-12-31") << at(1999, 12, 31) << qint64(-1);
        QTest::newRow("invalid") << QDateTime() << qint64(-1);
        // A UTC time is taken by its fields as they stand: day 2 at 01:00 gives one day plus 3600
        // seconds, with no conversion.
        QTest::newRow("UTC as it stands") << QDateTime(QDate(2000, 1, 2), QTime(1, 0), Qt::UTC) << day + 3600;
    }

    void clock()
    {
        QFETCH(QDateTime, when);
        QFETCH(qint64, seconds);
        Q27Rig rig;
        QVariant p = when;
        // A rejected time fails with -7 before any USB transfer, so nothing reaches the camera.
        if (seconds < 0) {
            QCOMPARE(rig.run(810, p), -7);
            QCOMPARE(rig.transfers().size(), 0);
            return;
        }
        QCOMPARE(rig.run(810, p), 0);
        QCOMPARE(qint64(rig.model->clockValue()), seconds);
        // On success, p no longer holds the time. It holds the value 0x4C00, and the request went
        // out on the first pair.
        QCOMPARE(p, QVariant(0x4C00));
        QCOMPARE(rig.model->requestsV2().first().pair, 1);
    }

    void settingsTexts()
    {
        Q27Rig rig;
        QVariant p = QByteArray("Q27!");
        QCOMPARE(rig.run(811, p), 0);
        const SimRequestV2 r = rig.model->requestsV2().last();
        QCOMPARE(r.code, quint16(0x4C03));
        // The size field equals the block length, 4, and the block is sent unchanged.
        QCOMPARE(r.sizeField, 4u);
        QCOMPARE(r.block, QByteArray("Q27!"));
        QCOMPARE(p.userType(), int(QMetaType::UInt));
        QCOMPARE(p.toUInt(), 4u); // the camera's reply parameter 0
        // A 300-byte block goes out whole under code 0x4C04.
        p = QByteArray(300, 'c');
        QCOMPARE(rig.run(812, p), 0);
        QCOMPARE(rig.model->requestsV2().last().code, quint16(0x4C04));
        QCOMPARE(rig.model->requestsV2().last().block.size(), 300);
        QVERIFY(rig.model->violations().isEmpty());
    }

    void rawBlocks()
    {
        Q27Rig rig;
        // Version 2: a 64-byte image; the reply comes back in the 32-byte compact form.
        QByteArray image(64, '\0');
        // The image layout is byte 0 = 0x10, the code at offset 2, a length at offset 8, and six
        // parameters at 16 + 8i, each in an 8-byte slot.
        image[0] = char(0x10);
        qToLittleEndian<quint16>(0x4340, reinterpret_cast<uchar*>(image.data()) + 2);
        qToLittleEndian<quint32>(99, reinterpret_cast<uchar*>(image.data()) + 8);
        for (int i = 0; i < 6; ++i)
            qToLittleEndian<quint32>(quint32(i + 1), reinterpret_cast<uchar*>(image.data()) + 16 + 8 * i);
        rig.model->setStatusValue(0x4340, 0xCAFE);
        QVariant p = image;
        QCOMPARE(rig.run(991, p), 0);
        const SimRequestV2 r = rig.model->requestsV2().last();
        QCOMPARE(r.code, quint16(0x4340));
        QCOMPARE(r.sizeField, 48u);
        for (int i = 0; i < 6; ++i)
            QCOMPARE(r.param(i), quint32(i + 1));
        // The compact reply is the 4-byte header, then 48, then reply parameter 0 (0xCAFE from the
        // status value), then five zero words: 32 bytes in all.
        QCOMPARE(p.toByteArray().toHex(),
                 (QByteArray::fromHex("10004043") + le32s({48, 0xCAFE, 0, 0, 0, 0, 0})).toHex());

        // 16 bytes: the header from them, every parameter 0.
        p = image.left(16);
        // Only the first 16 bytes are given, so the header is taken from them and every parameter
        // is sent as 0.
        QCOMPARE(rig.run(991, p), 0);
        for (int i = 0; i < 6; ++i)
            QCOMPARE(rig.model->requestsV2().last().param(i), 0u);

        // Version 1: a 32-byte block on the first pair, its reply block back.
        QByteArray v1(32, '\0');
        v1[4] = 24;
        v1[8] = char(0xE0);
        p = v1;
        QCOMPARE(rig.run(990, p), 0);
        QCOMPARE(p.toByteArray().size(), 32);
        QCOMPARE(quint8(p.toByteArray().at(8)), quint8(0xE0));
        QVERIFY(rig.model->violations().isEmpty());
    }

    void shortRepliesNeverShowTheRequest()
    {
        Q27Rig rig;
        QByteArray image(64, '\0');
        image[0] = char(0x10);
        image[2] = char(0x40);
        image[3] = char(0x43);
        for (int i = 0; i < 6; ++i)
            qToLittleEndian<quint32>(0x11111111u * quint32(i + 1), reinterpret_cast<uchar*>(image.data()) + 16 + 8 * i);
        rig.model->setStatusValue(0x4340, 5);
        // Only the first 24 reply bytes arrive. Every field past reply parameter 0 must read as
        // zero, not as the request's value.
        rig.model->setShortReplies(24); // header, length and reply parameter 0 only
        QVariant p = image;
        QCOMPARE(rig.run(991, p), 0);
        QCOMPARE(p.toByteArray().mid(8).toHex(), le32s({5, 0, 0, 0, 0, 0}).toHex());

        rig.model->setShortReplies(12);
        // With a 12-byte reply, command 904 replaces the caller's string with unsigned 0.
        QVariant status(QStringLiteral("caller's"));
        QCOMPARE(rig.run(904, status), 0);
        QCOMPARE(status, QVariant(0u));
    }
};

// The test runs with no GUI application. The moc include is needed because the Q_OBJECT class is
// defined in this .cpp.
QTEST_GUILESS_MAIN(TstQ27Identity)
#include "tst_q27identity.moc"
