// Command blocks of both protocol versions and their reply readers, against a device that plays the presenter.
#include "ClCameraCmds.h"
#include "ClModelNameCmd.h"
#include "ClModelVerCmd.h"
#include "ClPictCmd.h"
#include "ClUsbCmd.h"
#include "ClUsbCmdV2.h"
#include "stReadDescriptor.h"

#include <QBuffer>
#include <QtTest>

namespace {
// Lets expected wire bytes be written as hex text; the adjacent literals at 101 are joined by the
// compiler before conversion, so one row can span two strings.
QByteArray hex(const char* text)
{
    return QByteArray::fromHex(text);
}

// Plays a presenter: records what the readers hand to readData and answers with a scripted reply.
class ScriptedDevice : public QIODevice
{
public:
    // Unbuffered mode bypasses QIODevice's own buffer, so each read passes the caller's pointer
    // and length straight to readData; the cast at 46 depends on that pointer being the reader's
    // descriptor.
    ScriptedDevice() { open(QIODevice::ReadWrite | QIODevice::Unbuffered); }

    // Everything writeData accepted, appended in order, so a test can compare the exact bytes that
    // reached the device.
    QByteArray written;
    // With 31, a 32-byte block lands one byte short; with 0, nothing is accepted and the stream
    // reports WriteFailed.
    int writeLimit = -1;     // accept only this many bytes of a write (-1: all)
    QByteArray reply;        // bytes placed in the record
    QByteArray payloadBytes; // picture bytes placed in the payload
    // Returned whatever was copied, so a test can fake a failure (-1), an empty reply (0), a short
    // count (24) or one far above the record size (400000).
    qint64 count = 32;       // what readData returns
    // Stays null until the first read, so a test can tell whether any read reached the device.
    stReadDescriptor* seen = nullptr;
    qint64 seenLength = 0;
    // These three are snapshots taken on entry, before the scripted reply overwrites the record,
    // so they show what the reader prepared.
    QByteArray recordOnEntry;
    quint32 sizeOnEntry = 0;
    bool payloadGiven = false;

protected:
    qint64 writeData(const char* data, qint64 length) override
    {
        // Accepts at most writeLimit bytes and reports only those, so a partial write appears to
        // the writer as a short count.
        const qint64 n = writeLimit < 0 ? length : qMin<qint64>(length, writeLimit);
        written.append(data, static_cast<int>(n));
        return n;
    }
    // The data pointer is treated as a stReadDescriptor, not as a byte buffer; length is the count
    // the reader asked for and is only recorded.
    qint64 readData(char* data, qint64 length) override
    {
        seen = reinterpret_cast<stReadDescriptor*>(data);
        seenLength = length;
        recordOnEntry = QByteArray(reinterpret_cast<const char*>(seen->record), static_cast<int>(seen->size));
        sizeOnEntry = seen->size;
        payloadGiven = seen->payload != nullptr;
        // A count of zero or less leaves the record exactly as the reader filled it. The copy is
        // capped at the descriptor's size: a 24-byte reply into a 64-byte record changes bytes 0
        // to 23 only.
        if (count > 0 && !reply.isEmpty()) {
            const int n = qMin(reply.size(), static_cast<int>(seen->size));
            memcpy(seen->record, reply.constData(), static_cast<size_t>(n));
        }
        // The payload is filled only when the reader passed one and the count is positive; command
        // readers pass none (checked at 207).
        if (seen->payload && count > 0)
            *seen->payload = payloadBytes;
        return count;
    }
};

// Builds a 32-byte version-1 reply: length 24 at byte 4, code little-endian at bytes 8 and 9,
// parameters from byte 12. v1Reply(0x00E0, hex("09000000")) gives E0 00 at 8 and 09 00 00 00 at
// 12, with every other byte zero.
QByteArray v1Reply(quint16 code, const QByteArray& params)
{
    QByteArray b(32, '\0');
    b[4] = 24;
    b[8] = static_cast<char>(code & 0xFF);
    b[9] = static_cast<char>(code >> 8);
    // replace() swaps params.size() bytes for params, so up to 20 bytes keep the array at 32; the
    // "twenty bytes" row fills bytes 12 to 31 exactly.
    b.replace(12, params.size(), params);
    return b;
}
} // namespace

class TstUsbBlocks : public QObject
{
    Q_OBJECT
private slots:
    // clang-format off
    void versionOneGoldenBytes_data()
    {
        QTest::addColumn<QByteArray>("written");
        QTest::addColumn<QByteArray>("expected");
        // Serialises a block through the same QDataStream operator<< the device path uses, into a
        // byte array.
        auto wire = [](const ClUsbCmd& cmd) {
            QByteArray out;
            QDataStream s(&out, QIODevice::WriteOnly);
            s << cmd;
            return out;
        };
        // The first 16 bytes carry type, reserved, length 24, code and param0; the last 16 hold
        // params 1 to 4, zero for single-parameter commands.
        const QByteArray zeros16(16, '\0');
        QTest::newRow("zoom 2") << wire(ClZoomCmd(2)) << hex("0000000018000000e000000002000000") + zeros16;
        QTest::newRow("picture area 3") << wire(ClPictCmd(3)) << hex("00000000180000008e80000003000000") + zeros16;
        QTest::newRow("autofocus") << wire(ClAutoFocusCmd()) << hex("0000000018000000e100000000000000") + zeros16;
        QTest::newRow("iris 5") << wire(ClIrisCmd(5)) << hex("0000000018000000e200000005000000") + zeros16;
        QTest::newRow("focus 1") << wire(ClFocusCmd(1)) << hex("0000000018000000ea00000001000000") + zeros16;
        QTest::newRow("rotation 1") << wire(ClRotationCmd(1)) << hex("0000000018000000eb00000001000000") + zeros16;
        QTest::newRow("posinega") << wire(ClPosiNegaCmd(1)) << hex("0000000018000000ec00000001000000") + zeros16;
        QTest::newRow("colour/bw") << wire(ClColorBWCmd(0)) << hex("0000000018000000ed00000000000000") + zeros16;
        QTest::newRow("slow shutter") << wire(ClSlowShutterCmd(2)) << hex("0000000018000000ee00000002000000") + zeros16;
        QTest::newRow("image mode") << wire(ClImageModeCmd(3)) << hex("0000000018000000ef00000003000000") + zeros16;
        QTest::newRow("microscope") << wire(ClMicroscopeModeCmd(1)) << hex("0000000018000000f000000001000000") + zeros16;
        QTest::newRow("model name") << wire(ClModelNameCmd()) << hex("0000000018000000108b000000000000") + zeros16;
        QTest::newRow("version part 2") << wire(ClModelVerCmd(2)) << hex("0000000018000000118b000002000000") + zeros16;
        // Traced: 7 lands at bytes 0-1, 6 at 2-3, 8 at 4-7, 0x1234 at 8-9, bytes 10-11 stay zero,
        // and 1 to 5 fill 12-31. The length field carries the given 8, not a computed 24.
        QTest::newRow("field-wise") << wire(ClUsbCmd(0x1234, 1, 2, 3, 4, 5, 6, 7, 8))
                                    << hex("07000600080000003412000001000000020000000300000004000000" "05000000");
    }
    // clang-format on
    void versionOneGoldenBytes()
    {
        QFETCH(QByteArray, written);
        QFETCH(QByteArray, expected);
        // The size is checked first, so a block that is too short fails here rather than as a long
        // hex mismatch.
        QCOMPARE(written.size(), 32);
        QCOMPARE(written.toHex(), expected.toHex());
    }

    // Only 31 of 32 bytes are accepted. written stays at 31, so no second write is made for the
    // last byte, and the stream reports WriteFailed.
    void versionOneBlockWrittenInOneCall()
    {
        ScriptedDevice dev;
        dev.writeLimit = 31;
        QDataStream s(&dev);
        s << ClZoomCmd(1);
        QCOMPARE(dev.written.size(), 31);
        QCOMPARE(s.status(), QDataStream::WriteFailed);
    }

    void versionOneParseShortBytes()
    {
        // Eight bytes reach only type, reserved and length; code and all five params, OR-ed
        // together at 131, stay zero.
        const QByteArray eight = hex("0100020018000000");
        const ClUsbCmd cmd(eight.constData(), eight.size());
        QCOMPARE(cmd.type, quint16(1));
        QCOMPARE(cmd.reserved, quint16(2));
        QCOMPARE(cmd.length, quint32(24));
        QCOMPARE(cmd.code, quint16(0));
        QCOMPARE(cmd.param0 | cmd.param1 | cmd.param2 | cmd.param3 | cmd.param4, quint32(0));
        // Bytes 10 and 11 are skipped when read.
        const QByteArray full = hex("0000000018000000e000ffff07000000") + QByteArray(16, '\0');
        // The ffff in bytes 10-11 must show up in neither code (0xE0) nor param0 (7).
        const ClUsbCmd z(full.constData(), full.size());
        QCOMPARE(z.code, quint16(0xE0));
        QCOMPARE(z.param0, quint32(7));
    }

    void blockTravelsInQVariant()
    {
        ClZoomCmd zoom(2);
        // The zoom block is sliced to its ClUsbCmd base, whose registered metatype name is checked
        // at 143.
        const QVariant v = QVariant::fromValue(static_cast<ClUsbCmd>(zoom));
        QCOMPARE(QMetaType::type("ClUsbCmd"), v.userType());
        QByteArray bytes;
        {
            QDataStream s(&bytes, QIODevice::WriteOnly);
            s << v;
        }
        // The serialised variant must contain the block's 32-byte image, so streaming the variant
        // goes through the block's own operator<<.
        QVERIFY(bytes.contains(zoom.toBlock()));
    }

    // The descriptor, not a buffer of the device, reaches readData, through Qt's own QIODevice::read path,
    // and a count other than the 24 asked for comes back unchanged.
    void descriptorReachesDeviceThroughQIODevice()
    {
        ScriptedDevice dev;
        // A count far above the 24 requested, to show the reader keeps it rather than capping it.
        dev.count = 400000;
        dev.reply = v1Reply(ClPictCmd::kCode, hex("10000000"));
        dev.payloadBytes = QByteArray(1000, 'x');
        QDataStream s(&dev);
        ClPictCmd pict(2);
        s >> pict;
        QVERIFY(dev.seen != nullptr);
        // The reader asks for 24 bytes, while the descriptor's record spans a whole 32-byte block.
        QCOMPARE(dev.seenLength, qint64(24));
        QCOMPARE(dev.sizeOnEntry, quint32(32));
        QVERIFY(dev.payloadGiven);
        // The record held the image of the block being read into.
        QCOMPARE(dev.recordOnEntry.toHex(), ClPictCmd(2).toBlock().toHex());
        QCOMPARE(s.status(), QDataStream::Ok);
        // The length comes from the returned count, 400000, not from the 24 in the reply's length
        // field; param0 still comes from the reply's byte 12.
        QCOMPARE(pict.length, quint32(400000));
        QCOMPARE(pict.param0, quint32(0x10));
        QCOMPARE(pict.payload.size(), 1000);
    }

    // The same stream serves both cases, and the Ok case comes first: once QDataStream holds a
    // non-Ok status, later setStatus calls are ignored until resetStatus.
    void pictureReaderVerdicts()
    {
        ScriptedDevice dev;
        QDataStream s(&dev);
        // No picture: length 0, status Ok.
        dev.count = 0;
        ClPictCmd none(0);
        s >> none;
        QCOMPARE(s.status(), QDataStream::Ok);
        QCOMPARE(none.length, quint32(0));
        // A failed exchange leaves the block untouched.
        dev.count = -1;
        ClPictCmd failed(3);
        failed.param1 = 77;
        s >> failed;
        QCOMPARE(s.status(), QDataStream::ReadCorruptData);
        QCOMPARE(failed.param0, quint32(3));
        QCOMPARE(failed.param1, quint32(77));
        // 24 is the block's own length field as constructed; a failed read leaves it and every
        // other member as they were.
        QCOMPARE(failed.length, quint32(24));
    }

    void commandReaderVerdicts()
    {
        ScriptedDevice dev;
        QDataStream s(&dev);
        // The device answers every read with this scripted reply, whatever was asked.
        dev.count = 32;
        dev.reply = v1Reply(0x00E0, hex("09000000"));
        ClUsbCmd reply;
        s >> reply;
        QCOMPARE(s.status(), QDataStream::Ok);
        QCOMPARE(reply.code, quint16(0xE0));
        QCOMPARE(reply.param0, quint32(9));
        QVERIFY(!dev.payloadGiven);

        // A plain command read that returns 0 bytes is corrupt data, and the block keeps its code
        // 5.
        dev.count = 0;
        ClUsbCmd untouched;
        untouched.code = 5;
        s >> untouched;
        QCOMPARE(s.status(), QDataStream::ReadCorruptData);
        QCOMPARE(untouched.code, quint16(5));
    }

    // QDataStream ignores setStatus once a non-Ok status is set, so the reader's verdict cannot
    // replace WriteFailed, yet the read still reaches the device.
    void writeFailureStaysWhateverTheReaderFinds()
    {
        ScriptedDevice dev;
        dev.writeLimit = 0;
        dev.count = 32;
        dev.reply = v1Reply(0x00E0, {});
        QDataStream s(&dev);
        s << ClZoomCmd(0);
        ClUsbCmd reply;
        s >> reply;
        QVERIFY(dev.seen != nullptr); // the read is made all the same
        QCOMPARE(s.status(), QDataStream::WriteFailed);
    }

    // The rows cover a short name, a name that fills all 20 parameter bytes (12 to 31), multi-byte
    // UTF-8 text, and no text at all.
    void textReaders_data()
    {
        QTest::addColumn<QByteArray>("params");
        QTest::addColumn<QString>("text");
        QTest::newRow("four bytes") << QByteArray("Q3ZX") << QStringLiteral("Q3ZX");
        QTest::newRow("twenty bytes") << QByteArray("ABCDEFGHIJKLMNOPQRST") << QStringLiteral("ABCDEFGHIJKLMNOPQRST");
        QTest::newRow("utf-8") << QByteArray("V\xc3\xa9") << QString::fromUtf8("V\xc3\xa9");
        QTest::newRow("empty") << QByteArray() << QString();
    }
    void textReaders()
    {
        QFETCH(QByteArray, params);
        QFETCH(QString, text);
        ScriptedDevice dev;
        dev.count = 32;
        // The model-name code is used for the reply, and the same reply then serves the version
        // reader at 253.
        dev.reply = v1Reply(ClModelNameCmd::kCode, params);
        QDataStream s(&dev);
        ClModelNameCmd name;
        s >> name;
        QCOMPARE(s.status(), QDataStream::Ok);
        QCOMPARE(name.name, text);
        ClModelVerCmd ver(1);
        s >> ver;
        QCOMPARE(s.status(), QDataStream::Ok);
        QCOMPARE(ver.version, text);
        // Only the text member is replaced; param0 stays 1.
        QCOMPARE(ver.param0, quint32(1)); // the other members stay
    }

    void versionTwoWireFormat()
    {
        ClUsbCmdV2 cmd;
        cmd.code = 0x4319;
        QByteArray out;
        {
            QDataStream s(&out, QIODevice::WriteOnly);
            s << cmd;
        }
        // Traced: type 0x10 at byte 0, reserved 0 at byte 1, code 19 43 at bytes 2-3 (0x4319),
        // length 0x30 = 48 at bytes 4-7, then 48 zero parameter bytes, 56 in all.
        QCOMPARE(out.toHex(), (hex("1000194330000000") + QByteArray(48, '\0')).toHex());

        ClUsbCmdV2 big;
        QByteArray thousand(1000, 'a');
        // setParam sets length to the parameter size, so the wire is an 8-byte header plus 1000
        // bytes (1008), with e8030000, 1000 little-endian, at bytes 4-7.
        big.setParam(thousand);
        QCOMPARE(big.length, quint32(1000));
        QByteArray wire;
        {
            QDataStream s(&wire, QIODevice::WriteOnly);
            s << big;
        }
        QCOMPARE(wire.size(), 1008);
        QCOMPARE(wire.mid(4, 4).toHex(), QByteArray("e8030000"));
    }

    void versionTwoParams()
    {
        ClUsbCmdV2 cmd;
        cmd.setParam0(0xFFFFFFFFu);
        // Parameters are 4-byte little-endian slots; setting param0 leaves bytes 4-7 at zero.
        QCOMPARE(cmd.getParam()->mid(0, 8).toHex(), QByteArray("ffffffff00000000"));
        QCOMPARE(cmd.getParam0(), 0xFFFFFFFFu);
        cmd.setParam5(7);
        QCOMPARE(cmd.getParam5(), 7u);
        // The compact form is the 8-byte header followed by the parameters, so param5 sits at 8 +
        // 5×4 = 28.
        QCOMPARE(cmd.compactForm().mid(28, 4).toHex(), QByteArray("07000000"));

        const QByteArray five = hex("1122334455");
        // Traced: 0x11 is the type, 0x22 reserved, 33 44 gives code 0x4433; no bytes remain for
        // length, so it reads 0, and with no parameter block every parameter reads 0.
        const ClUsbCmdV2 parsed(five.constData(), five.size());
        QCOMPARE(parsed.type, quint8(0x11));
        QCOMPARE(parsed.reserved, quint8(0x22));
        QCOMPARE(parsed.code, quint16(0x4433));
        QCOMPARE(parsed.length, quint32(0));
        QCOMPARE(parsed.getParam3(), 0u); // no block: 0
    }

    void versionTwoBaseReader()
    {
        ScriptedDevice dev;
        QDataStream s(&dev);
        // A 24-byte reply: the remaining record bytes keep the compact form written before the exchange.
        ClUsbCmdV2 cmd;
        cmd.setParam4(0xABCD);
        // The reply covers record bytes 0-23: code 19 43 at 2-3, 42 at 8-11, 5 at 16-19. Bytes
        // 24-63 keep the compact form written in before the exchange.
        QByteArray reply =
            hex("10001943") + hex("00000000") + hex("2a000000") + hex("00000000") + hex("05000000") + hex("00000000");
        dev.reply = reply;
        dev.count = 24;
        s >> cmd;
        // The record is 64 bytes, larger than the 56-byte compact form it starts with.
        QCOMPARE(dev.sizeOnEntry, quint32(64));
        // A count of 24, below the 64-byte record, is still accepted as a complete reply.
        QCOMPARE(s.status(), QDataStream::Ok); // not ReadPastEnd
        QCOMPARE(cmd.code, quint16(0x4319));
        QCOMPARE(cmd.length, quint32(42));
        QCOMPARE(cmd.getParam0(), 5u);
        // The reader takes param1 from record byte 24; the reply did not reach it, so it holds
        // compact-form byte 24 = 8 + 4×4, where setParam4 put 0xABCD.
        QCOMPARE(cmd.getParam1(), 0xABCDu); // byte 24 of the compact form: the block's own parameter 4
        QCOMPARE(cmd.getParam2(), 0u);

        // 56, the compact form's size, is also a complete reply.
        dev.count = 56;
        ClUsbCmdV2 ok;
        s >> ok;
        QCOMPARE(s.status(), QDataStream::Ok);

        // An empty reply is corrupt data for this reader too, and it leaves the block's code
        // untouched.
        dev.count = 0;
        ClUsbCmdV2 unchanged;
        unchanged.code = 0x55;
        s >> unchanged;
        QCOMPARE(s.status(), QDataStream::ReadCorruptData);
        QCOMPARE(unchanged.code, quint16(0x55));
    }
};

// QCoreApplication is enough here, since no test needs a GUI.
QTEST_GUILESS_MAIN(TstUsbBlocks)
#include "tst_usbblocks.moc"
