// The version 2 request catalogue (bytes on the wire) and the version 2 reply readers, against a device that
// plays the presenter.
#include "ClCmdV2Catalogue.h"
#include "ClCurrentModeCmdV2.h"
#include "ClModelNameCmdV2.h"
#include "ClPictCmdV2.h"
#include "ClProductCodeCmdV2.h"
#include "ClStartStreamCmdV2.h"
#include "ClStopStreamCmdV2.h"
#include "ClTransferHeadV2.h"
#include "ClUpFwFileCmdV2.h"
#include "ClVersionCmdV2.h"
#include "stReadDescriptor.h"

#include <QtEndian>
#include <QtTest>

#include <functional>

namespace {
// Serialises a request through its QDataStream operator, giving the exact bytes that go to the
// device.
QByteArray wire(const ClUsbCmdV2& cmd)
{
    QByteArray out;
    QDataStream s(&out, QIODevice::WriteOnly);
    s << cmd;
    return out;
}

// The 56 bytes of an ordinary request with this code and slot 0.
QByteArray golden(quint16 code, qint64 slot0 = 0, quint8 type = 0x10)
{
    QByteArray b(56, '\0');
    auto* p = reinterpret_cast<uchar*>(b.data());
    // Head layout: type at 0, byte 1 zero, code little-endian at 2, parameter length 48 at 4, then
    // six 8-byte slots from 8, 8 + 48 = 56; slot 0 is written as signed 64-bit, so -5 becomes fb
    // ff ff ff ff ff ff ff.
    p[0] = type;
    qToLittleEndian<quint16>(code, p + 2);
    qToLittleEndian<quint32>(48, p + 4);
    qToLittleEndian<qint64>(slot0, p + 8);
    return b;
}

// Plays a presenter: the record gets the reply bytes (zeros after them), the payload the bulk bytes.
class ReplyDevice : public QIODevice
{
public:
    // Unbuffered hands the reader's data pointer to readData without QIODevice's read buffer in
    // between, which matters because that pointer is an stReadDescriptor, not a byte buffer.
    ReplyDevice() { open(QIODevice::ReadWrite | QIODevice::Unbuffered); }
    QByteArray reply;
    QByteArray bulk;
    // What readData returns: a positive value fills the record and payload, while 0 or -1 leave
    // them alone, playing an empty and a failed read.
    qint64 count = 64;
    bool payloadGiven = false;

protected:
    // Requests the readers write are accepted and dropped.
    qint64 writeData(const char*, qint64 length) override { return length; }
    qint64 readData(char* data, qint64) override
    {
        auto* d = reinterpret_cast<stReadDescriptor*>(data);
        // Records whether the reader asked for bulk data, so tests can tell the picture and stream
        // readers from the others.
        payloadGiven = d->payload != nullptr;
        if (count > 0) {
            // Clears the whole record first, so bytes beyond the reply read as zero and nothing of
            // an earlier reply remains.
            memset(d->record, 0, d->size);
            memcpy(d->record, reply.constData(), static_cast<size_t>(qMin<int>(reply.size(), int(d->size))));
            if (d->payload)
                *d->payload = bulk;
        }
        return count;
    }
};

// A 64-byte reply: type 0x10 and code at 2 as in a request, but the length 48 sits at offset 8;
// values fill 8-byte slots from 16, up to six.
QByteArray replyWith(quint16 code, const QVector<quint64>& values)
{
    QByteArray b(64, '\0');
    auto* p = reinterpret_cast<uchar*>(b.data());
    p[0] = 0x10;
    qToLittleEndian<quint16>(code, p + 2);
    qToLittleEndian<quint32>(48, p + 8);
    for (int i = 0; i < values.size(); ++i)
        qToLittleEndian<quint64>(values.at(i), p + 16 + 8 * i);
    return b;
}

// Builds a slot from a low and a high four-byte half, little-endian, so a reader's use of the low
// half alone can be checked.
quint64 slotOf(const char* four, const char* high = "\0\0\0\0")
{
    uchar b[8];
    memcpy(b, four, 4);
    memcpy(b + 4, high, 4);
    return qFromLittleEndian<quint64>(b);
}
} // namespace

class TstQ27Blocks : public QObject
{
    Q_OBJECT
private slots:
    void catalogue_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QByteArray>("expected");
        auto row = [](const char* name, const ClUsbCmdV2& cmd, const QByteArray& expected) {
            QTest::newRow(name) << wire(cmd) << expected;
        };
        row("zoom tele", ClZoomTeleCmdV2(), golden(0x4319));
        row("zoom wide", ClZoomWideCmdV2(), golden(0x431A));
        row("zoom stop", ClZoomStopCmdV2(), golden(0x431B));
        row("zoom variant -5", ClZoomVariantSetCmdV2(-5), golden(0x431D, -5));
        row("zoom status", ClZoomStatusCmdV2(), golden(0x431E));
        row("focus near", ClFocusNearCmdV2(), golden(0x431F));
        row("focus far", ClFocusFarCmdV2(), golden(0x4320));
        row("autofocus", ClAutoFocusCmdV2(), golden(0x4321));
        row("focus stop", ClFocusStopCmdV2(), golden(0x4322));
        row("focus variant", ClFocusVariantSetCmdV2(700), golden(0x4324, 700));
        row("focus status", ClFocusStatusCmdV2(), golden(0x4325));
        row("af mode", ClAFModeSetCmdV2(1), golden(0x4326, 1));
        row("af status", ClAFModeStatusCmdV2(), golden(0x4327));
        row("iris open", ClIrisOpenCmdV2(), golden(0x4328));
        row("iris close", ClIrisCloseCmdV2(), golden(0x4329));
        row("iris stop", ClIrisStopCmdV2(), golden(0x432A));
        row("iris init", ClIrisInitCmdV2(), golden(0x432B));
        row("iris variant -1", ClIrisVariantSetCmdV2(-1), golden(0x432C, -1));
        row("iris status", ClIrisStatusCmdV2(), golden(0x432D));
        row("brt mode", ClBRTModeSetCmdV2(0), golden(0x432E, 0));
        row("brt status", ClBRTModeStatusCmdV2(), golden(0x432F));
        row("freeze", ClFreezeSetCmdV2(1), golden(0x4330, 1));
        row("freeze status", ClFreezeStatusCmdV2(), golden(0x4331));
        row("rotation", ClRotationSetCmdV2(1), golden(0x4339, 1));
        row("rotation status", ClRotationStatusCmdV2(), golden(0x433A));
        row("negaposi", ClNegaPosiSetCmdV2(1), golden(0x433B, 1));
        row("negaposi status", ClNegaPosiStatusCmdV2(), golden(0x433C));
        row("colormono", ClColorMonoSetCmdV2(0), golden(0x433D, 0));
        row("colormono status", ClColorMonoStatusCmdV2(), golden(0x433E));
        row("white", ClWhiteSetCmdV2(3), golden(0x433F, 3));
        row("white status", ClWhiteStatusCmdV2(), golden(0x4340));
        row("flicker", ClFlickerSetCmdV2(1), golden(0x4341, 1));
        row("flicker status", ClFlickerStatusCmdV2(), golden(0x4342));
        row("scope", ClScopeSetCmdV2(1), golden(0x4343, 1));
        row("scope status", ClScopeStatusCmdV2(), golden(0x4344));
        row("speaker", ClSpeakerSetCmdV2(7), golden(0x4345, 7));
        row("speaker status", ClSpeakerStatusCmdV2(), golden(0x4347));
        row("video", ClVideoSetCmdV2(1), golden(0x434B, 1));
        row("video status", ClVideoStatusCmdV2(), golden(0x434C));
        row("language", ClLanguageSetCmdV2(1), golden(0x434D, 1));
        row("language status", ClLanguageStatusCmdV2(), golden(0x434E));
        row("image mode 257", ClImageModeSetCmdV2(257), golden(0x434F, 257));
        row("image mode status", ClImageModeStatusCmdV2(), golden(0x4350));
        row("guide", ClGuideSetCmdV2(1), golden(0x4351, 1));
        row("guide status", ClGuideStatusCmdV2(), golden(0x4352));
        row("edge", ClEdgeSetCmdV2(2), golden(0x435E, 2));
        row("edge status", ClEdgeStatusCmdV2(), golden(0x435F));
        row("gamma", ClGammaSetCmdV2(2), golden(0x4360, 2));
        row("gamma status", ClGammaStatusCmdV2(), golden(0x4361));
        row("load setting", ClLoadSettingCmdV2(), golden(0x4353));
        row("save setting", ClSaveSettingCmdV2(), golden(0x4354));
        row("sh version", ClSHVerCmdV2(), golden(0x4310));
        row("lens version", ClLensVerCmdV2(), golden(0x4311));
        row("fpga version", ClFPGAVerCmdV2(), golden(0x4312));
        row("model name", ClModelNameCmdV2(), golden(0x4313));
        row("product code", ClProductCodeCmdV2(), golden(0x4314));
        row("current mode", ClCurrentModeCmdV2(), golden(0x4315));
        row("res sw", ClResSwCmdV2(), golden(0x4316));
        row("img out sw", ClImgOutSwCmdV2(), golden(0x4317));
        row("cap push flag", ClCapPushFlgSwCmdV2(), golden(0x4318));
        row("clock", ClSysTimeCmdV2(), golden(0x4C00));
        row("model name set", ClModelNameSetCmdV2(), golden(0x4C03));
        row("product code set", ClProductCodeSetCmdV2(), golden(0x4C04));
        // Both picture areas are expected to put 100 in slot 0, the plain constructor 0.
        row("picture (area 3)", ClPictCmdV2(3), golden(0x4A08, 100));
        row("picture (area 1)", ClPictCmdV2(1), golden(0x4A08, 100));
        row("picture, plain", ClPictCmdV2(), golden(0x4A08));
        row("image upload", ClUpImgFileCmdV2(), golden(0x4A09));
        // The expected bytes carry nothing of the 5 given to the stop request, only its code.
        row("stop stream", ClStopStreamCmdV2(5), golden(0x4A0B));
        row("firmware upload", ClUpFwFileCmdV2(), golden(0x4C05));
        QByteArray start = golden(0x4A0A);
        // Offset 8 + 16 is the low byte of slot 2; with 4 given, the expected start request holds
        // 10 there and nothing else.
        start[8 + 16] = 10;
        row("start stream", ClStartStreamCmdV2(4), start);
    }

    void catalogue()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QByteArray, expected);
        QCOMPARE(bytes.toHex(' '), expected.toHex(' '));
    }

    void setParamSizesAndSignExtension()
    {
        ClZoomVariantSetCmdV2 minus(-5);
        // The header reads 30 00 00 00 (48) at 4, and -5 fills all eight slot bytes by sign
        // extension.
        QCOMPARE(wire(minus).left(16).toHex(' '), QByteArray("10 00 1d 43 30 00 00 00 fb ff ff ff ff ff ff ff"));
        ClUsbCmdV2 unsignedSet;
        // An unsigned 32-bit value is zero-extended: four ff then four 00.
        unsignedSet.setParam0(0xFFFFFFFFu);
        QCOMPARE(wire(unsignedSet).mid(8, 8).toHex(' '), QByteArray("ff ff ff ff 00 00 00 00"));

        // A text set request has no fixed parameter area: 8 head bytes then the raw text, its
        // length field the text's size, for 0, 4 and 1000 bytes alike.
        for (int size : {0, 4, 1000}) {
            ClModelNameSetCmdV2 text;
            QByteArray bytes(size, 'n');
            text.setParam(bytes);
            const QByteArray w = wire(text);
            QCOMPARE(w.size(), 8 + size);
            QCOMPARE(qFromLittleEndian<quint32>(reinterpret_cast<const uchar*>(w.constData()) + 4), quint32(size));
            QCOMPARE(text.length, quint32(size));
            QCOMPARE(w.mid(8), bytes);
        }
    }

    void rawHeaderConstructors()
    {
        // Five raw bytes: type 0x1C, reserved 7, code 08 4a read little-endian as 0x4A08; the
        // fifth byte is not taken as length, which stays 0 with no payload and zero parameters.
        const QByteArray five = QByteArray::fromHex("1c07084a09");
        const ClStartStreamCmdV2 head(five.constData(), five.size());
        QCOMPARE(head.type, quint8(0x1C));
        QCOMPARE(head.reserved, quint8(7));
        QCOMPARE(head.code, quint16(0x4A08));
        QCOMPARE(head.length, 0u);
        QVERIFY(head.payload.isEmpty());
        QCOMPARE(head.getParam1(), 0u);
    }

    void textReaders()
    {
        ReplyDevice dev;
        QDataStream s(&dev);
        // Slots 0 and 1 hold ABCD and EFGH, their high halves letters that are no part of the name.
        dev.reply = replyWith(0x4313, {slotOf("ABCD", "wxyz"), slotOf("EFGH", "wxyz")});
        ClModelNameCmdV2 name;
        s >> name;
        QCOMPARE(s.status(), QDataStream::Ok);
        QCOMPARE(name.name, QStringLiteral("ABCDEFGH"));
        QCOMPARE(name.code, quint16(0x4313)); // header left as it was
        QVERIFY(!dev.payloadGiven);

        dev.reply = replyWith(0x4310, {slotOf("1\0\0\0"), slotOf("02\0\0"), 7});
        ClSHVerCmdV2 version;
        s >> version;
        // Version text: slots 0 and 1 as text with their NULs dropped, slot 2 as a decimal number,
        // joined by dots.
        QCOMPARE(version.version, QStringLiteral("1.02.7"));
        dev.reply = replyWith(0x4311, {slotOf("V2X\0"), slotOf("ABCD"), 0xFFFFFFFFFFFFFFFFull});
        ClLensVerCmdV2 big;
        s >> big;
        // Slot 2 is printed as unsigned 64-bit, so all ones gives 18446744073709551615.
        QCOMPARE(big.version, QStringLiteral("V2X.ABCD.18446744073709551615"));

        dev.reply = replyWith(0x4314, {slotOf("PC\0X"), slotOf("\0\0\0\0"), slotOf("YZ\0\0")});
        ClProductCodeCmdV2 product;
        s >> product;
        // The product code keeps raw bytes, NULs included: the low halves of all six slots, 6 * 4
        // = 24 bytes, here the three given then three zero slots.
        QCOMPARE(product.payload, QByteArray("PC\0X\0\0\0\0YZ", 10) + QByteArray(14, '\0'));

        dev.reply = replyWith(0x4315, {0xFFFFFFFFull, 1, 0x80000000ull, 5, 0, 0x7FFFFFFF});
        ClCurrentModeCmdV2 mode;
        mode.modes = QStringList{"old"};
        s >> mode;
        // Each slot's low 32 bits are read as signed: 0xFFFFFFFF is -1 and 0x80000000 is
        // -2147483648; the six values replace the old list.
        QCOMPARE(mode.modes, (QStringList{"-1", "1", "-2147483648", "5", "0", "2147483647"}));

        // No reply: every text reader fails and keeps its value.
        dev.count = 0;
        name.name = QStringLiteral("kept");
        s >> name;
        QCOMPARE(s.status(), QDataStream::ReadCorruptData);
        QCOMPARE(name.name, QStringLiteral("kept"));
        s.resetStatus();
        // A -1 count fails the same way, and the mode list keeps its six entries.
        dev.count = -1;
        s >> mode;
        QCOMPARE(s.status(), QDataStream::ReadCorruptData);
        QCOMPARE(mode.modes.size(), 6);
    }

    void uploadProgressReader()
    {
        ReplyDevice dev;
        QDataStream s(&dev);
        // Reply parameter 1 holds 32 00 64 00: total 100 (high 16 bits), done 50 (low 16 bits).
        dev.reply = replyWith(0x4C05, {0x1234, 0x00640032, 0xFFFFFFFFull});
        ClUpFwFileCmdV2 progress;
        s >> progress;
        QCOMPARE(s.status(), QDataStream::Ok);
        QCOMPARE(progress.total, quint16(100));
        QCOMPARE(progress.done, quint16(50));
        // State is slot 2 taken as a 32-bit value, all ones here.
        QCOMPARE(progress.state, 0xFFFFFFFFu);
        QCOMPARE(progress.getParam0(), 0x1234u);
        // No reply marks the stream corrupt and leaves the fields at their defaults, total 0.
        dev.count = 0;
        ClUpFwFileCmdV2 none;
        s >> none;
        QCOMPARE(s.status(), QDataStream::ReadCorruptData);
        QCOMPARE(none.total, quint16(0));
    }

    void pictureAndStreamReaders()
    {
        ReplyDevice dev;
        QDataStream s(&dev);
        // Code 0x4A99 differs from the request's 0x4A08, so the test shows the picture reader
        // taking the reply's code, unlike the name reader.
        dev.reply = replyWith(0x4A99, {1, 2, 3});
        dev.bulk = "jpeg";
        ClPictCmdV2 picture(1);
        s >> picture;
        QVERIFY(dev.payloadGiven);
        QCOMPARE(s.status(), QDataStream::Ok);
        QCOMPARE(picture.payload, QByteArray("jpeg"));
        QCOMPARE(picture.code, quint16(0x4A99));
        QCOMPARE(picture.getParam2(), 3u);
        QCOMPARE(picture.getParam0(), 100u); // untouched
        // With a 64-byte read the length comes out as 48.
        QCOMPARE(picture.length, 48u);

        // An empty read is no error for the picture reader: status stays Ok with length 0, unlike
        // the text readers.
        dev.count = 0;
        ClPictCmdV2 empty(1);
        s >> empty;
        QCOMPARE(s.status(), QDataStream::Ok);
        QCOMPARE(empty.length, 0u);

        dev.count = 200;
        ClStartStreamCmdV2 frame(1);
        s >> frame;
        // For the stream frame slot 1 comes from the reply (2) while slot 2 keeps the 10 set at
        // construction rather than the reply's 3.
        QCOMPARE(frame.getParam1(), 2u);
        QCOMPARE(frame.getParam2(), 10u);
        QCOMPARE(frame.payload, QByteArray("jpeg"));

        // The stop reader asks for no bulk data; its length follows the read count (32 while the
        // reply says 48) and it keeps its own code and slot 0 rather than the reply's.
        dev.count = 32;
        ClStopStreamCmdV2 stop;
        s >> stop;
        QVERIFY(!dev.payloadGiven);
        QCOMPARE(stop.length, 32u);
        QCOMPARE(stop.code, quint16(0x4A0B));
        QCOMPARE(stop.getParam0(), 0u);
        dev.count = 0;
        s >> stop;
        QCOMPARE(stop.length, 0u);
        QCOMPARE(s.status(), QDataStream::Ok);
        // Only a negative count marks the stop reader's stream corrupt.
        dev.count = -1;
        s >> stop;
        QCOMPARE(s.status(), QDataStream::ReadCorruptData);
    }

    void chunkAndStreamHeads_data()
    {
        QTest::addColumn<bool>("stream");
        QTest::addColumn<QByteArray>("head");
        QTest::addColumn<int>("got");
        QTest::addColumn<int>("asked");
        QTest::addColumn<bool>("sound");
        // Builds a head of size bytes with the code at 2 and the length field L at 8, the rest
        // zero.
        auto head = [](quint16 mid, quint32 length, int size) {
            QByteArray b(size, '\0');
            auto* p = reinterpret_cast<uchar*>(b.data());
            qToLittleEndian<quint16>(mid, p + 2);
            qToLittleEndian<quint32>(length, p + 8);
            return b;
        };
        // Chunk rows use a 24-byte head whose L counts 8 plus the data: L 108 with 124 bytes read
        // fits exactly (24 + 100) and L 109 runs one past; L 8 is an empty chunk, while L 7, a
        // non-zero code, a 23-byte head and a huge L against 0x40000 asked all fail.
        QTest::newRow("chunk ok") << false << head(0, 108, 24) << 124 << 124 << true;
        QTest::newRow("chunk L 8 (empty)") << false << head(0, 8, 24) << 24 << 124 << true;
        QTest::newRow("chunk L 7") << false << head(0, 7, 24) << 24 << 124 << false;
        QTest::newRow("chunk beyond the read") << false << head(0, 109, 24) << 124 << 124 << false;
        QTest::newRow("chunk L huge") << false << head(0, 0xFFFFFFF0u, 24) << 124 << 0x40000 << false;
        QTest::newRow("chunk bad code") << false << head(1, 108, 24) << 124 << 124 << false;
        QTest::newRow("chunk head cut") << false << head(0, 8, 23) << 23 << 124 << false;
        // Stream rows use a 32-byte head: the rows expect L 1 and 16 accepted and L 0, 15 and 64
        // MiB + 17 refused, as are a non-zero code and a head cut to 31 bytes.
        QTest::newRow("frame ok") << true << head(0, 16, 32) << 33 << 0 << true;
        QTest::newRow("frame L 15") << true << head(0, 15, 40) << 40 << 0 << false;
        QTest::newRow("frame over 64 MiB") << true << head(0, 64 * 1024 * 1024 + 17, 40) << 40 << 0 << false;
        QTest::newRow("reply L 1") << true << head(0, 1, 32) << 32 << 0 << true;
        QTest::newRow("reply L 0") << true << head(0, 0, 32) << 32 << 0 << false;
        QTest::newRow("stream head cut") << true << head(0, 16, 31) << 31 << 0 << false;
        QTest::newRow("frame bad code") << true << head(4, 100, 64) << 64 << 0 << false;
    }

    void chunkAndStreamHeads()
    {
        QFETCH(bool, stream);
        QFETCH(QByteArray, head);
        QFETCH(int, got);
        QFETCH(int, asked);
        QFETCH(bool, sound);
        // Pads the buffer with zeros up to the count given to the parser, so it never reads past
        // the array; the cut rows give exactly their short size and get no padding.
        head.append(QByteArray(qMax(0, got - head.size()), '\0'));
        ClTransferHeadV2 h;
        const bool ok = stream ? ClTransferHeadV2::parseStream(head.constData(), got, &h)
                               : ClTransferHeadV2::parseChunk(head.constData(), got, asked, &h);
        QCOMPARE(ok, sound);
    }
};

QTEST_GUILESS_MAIN(TstQ27Blocks)
#include "tst_q27blocks.moc"
