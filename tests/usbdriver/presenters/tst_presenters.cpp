// The version 1 presenters (Q-3t family, Q-3zx) and their bulk exchange, driven by the simulated camera.
#include "ClJpegHeader.h"
#include "ClPictCmd.h"
#include "ClPresenterQ3t.h"
#include "ClPresenterQ3zx.h"
#include "ClUsbModelTable.h"
#include "ClUsbPresenterFactory.h"
#include "PresenterRig.h"
#include "SimJpeg.h"
#include "stReadDescriptor.h"

#include <QImage>
#include <QtTest>

namespace {
// The two presenter keys used most. localNumbers expects getVendorId() to return 0x09A1 and
// getProductId() to return the whole key.
constexpr int kQ3t = 0x09A1000E;
constexpr int kQ3zx = 0x09A10015;

// Wraps an area number in eKINDRECTID so that the QVariant carries that user type. Command 104
// answers a plain int QVariant differently from a wrapped one.
QVariant rect(int id)
{
    return QVariant::fromValue(static_cast<eKINDRECTID>(id));
}

// Lists the endpoint of each logged transfer in log order, so a single comparison checks both the
// pipe choice and the sequence.
QVector<quint8> endpointsOf(const QVector<SimTransfer>& transfers)
{
    QVector<quint8> eps;
    for (const SimTransfer& t : transfers)
        eps << t.endpoint;
    return eps;
}

// Keeps only the byte counts that IN transfers asked for. segmentAssembly compares them against
// the expected read plan.
QVector<int> inRequests(const QVector<SimTransfer>& transfers)
{
    QVector<int> sizes;
    for (const SimTransfer& t : transfers) {
        if (t.isIn())
            sizes << t.requested;
    }
    return sizes;
}

// A complete JPEG padded with zero bytes after its end to exactly n bytes.
QByteArray jpegOfSize(int n, const QSize& size = QSize(64, 48))
{
    // With n of 0 the encoded picture comes back as it is. Otherwise it must fit in n bytes or
    // qFatal aborts the run, and zero bytes fill the rest up to n.
    QByteArray jpeg = SimJpeg::encode(SimJpeg::testImage(size, 5, 4), 60);
    if (n > 0 && jpeg.size() > n)
        qFatal("test picture of %d bytes does not fit in %d", jpeg.size(), n);
    if (jpeg.size() < n)
        jpeg.append(QByteArray(n - jpeg.size(), '\0'));
    return jpeg;
}

// Exposes the presenter's QIODevice side.
class ExposedQ3t : public ClPresenterQ3t
{
public:
    using ClPresenterQ3t::ClPresenterQ3t;
    using ClPresenterQ3t::readData;
};
} // namespace

// Each test builds a fresh PresenterRig or Q27-style rig, so transfer logs, model requests and
// stored picture figures start empty every time.
class TstPresenters : public QObject
{
    Q_OBJECT
private slots:
    // Each row pairs a camera command number with the protocol code and first parameter expected
    // in the outgoing block. Only kQ3zx serves 502 to 507, whose value comes from the parameter;
    // 507 accepts the text "1".
    void cameraCommandsOnTheWire_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("number");
        QTest::addColumn<QVariant>("parameter");
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("param0");
        for (int key : {kQ3t, kQ3zx}) {
            const char* m = key == kQ3t ? "q3t" : "q3zx";
            // Captures key and m by reference, so each row uses the key of the current loop pass.
            auto row = [&](int number, int code, int param0, QVariant p = QVariant()) {
                QTest::addRow("%s %d", m, number) << key << number << p << code << param0;
            };
            row(200, 0xE0, 2);
            row(201, 0xE0, 1);
            row(202, 0xE0, 0);
            row(300, 0xE2, 2);
            row(301, 0xE2, 3);
            row(302, 0xE2, 4);
            row(303, 0xE2, 5);
            row(400, 0xE1, 0);
            row(401, 0xEA, 1);
            row(402, 0xEA, 2);
            row(403, 0xEA, 0);
            if (key == kQ3zx) {
                row(502, 0xEB, 1, 1);
                row(503, 0xEC, 0, 0);
                row(504, 0xED, 1, 1);
                row(505, 0xEE, 2, 2);
                row(506, 0xEF, 3, 3);
                row(507, 0xF0, 1, QStringLiteral("1"));
            }
        }
    }
    void cameraCommandsOnTheWire()
    {
        QFETCH(int, key);
        QFETCH(int, number);
        QFETCH(QVariant, parameter);
        QFETCH(int, code);
        QFETCH(int, param0);
        PresenterRig rig(key);
        // Zero means the exchange completed. The checks below pin it to exactly one write and one
        // read.
        QCOMPARE(rig.presenter->CommandPresenter(number, parameter), 0);
        // One block out on the first OUT pipe, one reply in on the first IN pipe.
        const auto t = rig.transfers();
        QCOMPARE(endpointsOf(t), (QVector<quint8>{0x01, 0x81}));
        QCOMPARE(t.at(0).data.toHex(), SimModelV1::block(quint16(code), quint32(param0)).toHex());
        // The reply read asks for 32 bytes, the size of a version 1 block.
        QCOMPARE(t.at(1).requested, 32);
    }

    // Lists numbers each presenter answers with -7. kQ3t lacks 502 to 507 entirely. kQ3zx serves
    // them but rejects a null parameter for 502 and 507. For 990, a byte array shorter than 32
    // bytes, or no byte array at all, is refused.
    void numbersNotServed_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("number");
        QTest::addColumn<QVariant>("parameter");
        for (int n : {0, 99, 109, 150, 199, 203, 304, 404, 500, 501, 502, 507, 508, 600, 989, 991})
            QTest::addRow("q3t %d", n) << kQ3t << n << QVariant(1);
        for (int n : {0, 99, 109, 199, 500, 501, 508, 600, 991})
            QTest::addRow("q3zx %d", n) << kQ3zx << n << QVariant(1);
        QTest::addRow("q3zx 502 null") << kQ3zx << 502 << QVariant();
        QTest::addRow("q3zx 507 null") << kQ3zx << 507 << QVariant();
        QTest::addRow("q3zx 990 short") << kQ3zx << 990 << QVariant(QByteArray(31, '\1'));
        QTest::addRow("q3t 990 short") << kQ3t << 990 << QVariant(QByteArray(16, '\1'));
        QTest::addRow("q3t 990 not bytes") << kQ3t << 990 << QVariant();
    }
    void numbersNotServed()
    {
        QFETCH(int, key);
        QFETCH(int, number);
        QFETCH(QVariant, parameter);
        PresenterRig rig(key);
        QCOMPARE(rig.presenter->CommandPresenter(number, parameter), -7);
        // The refusal comes before any USB traffic.
        QVERIFY(rig.transfers().isEmpty());
    }

    // For both keys, numbers 101 to 106 are answered from presenter state without touching the
    // pipes, but 104 follows different area rules. kQ3t accepts ids 2 and 4 and answers -1 to id 5
    // or a plain int. kQ3zx accepts 2 and answers -7 to the others.
    void localNumbers()
    {
        for (int key : {kQ3t, kQ3zx}) {
            PresenterRig rig(key);
            ClDeviceInfo* p = rig.presenter;
            QVariant v;
            QCOMPARE(p->CommandPresenter(101, v), 0);
            for (int n : {102, 105, 106}) {
                QCOMPARE(p->CommandPresenter(n, v), 0);
                // Picture figures 102, 105 and 106 read 0 while no picture has been taken.
                QCOMPARE(v.toInt(), 0);
            }
            QCOMPARE(p->CommandPresenter(103, v), 0);
            // Before any 104, the area reported by 103 is KIND_RECT_ID_4.
            QCOMPARE(v.value<eKINDRECTID>(), KIND_RECT_ID_4);
            QVariant two = rect(2);
            QCOMPARE(p->CommandPresenter(104, two), 0);
            QCOMPARE(p->CommandPresenter(103, v), 0);
            QCOMPARE(int(v.value<eKINDRECTID>()), 2);
            QVariant plain(3); // not a user type
            // A rejected value leaves the stored area unchanged, which the later 103 read
            // confirms.
            QCOMPARE(p->CommandPresenter(104, plain), key == kQ3t ? -1 : -7);
            QVariant four = rect(4);
            QCOMPARE(p->CommandPresenter(104, four), key == kQ3t ? 0 : -7);
            QVariant five = rect(5);
            QCOMPARE(p->CommandPresenter(104, five), key == kQ3t ? -1 : -7);
            QCOMPARE(p->CommandPresenter(103, v), 0);
            QCOMPARE(int(v.value<eKINDRECTID>()), key == kQ3t ? 4 : 2);
            QVERIFY(rig.transfers().isEmpty());
            QCOMPARE(p->getVendorId(), 0x09A1);
            QCOMPARE(p->getProductId(), key);
            QCOMPARE(p->getTransferTimeout(), 5000);
            // Resolution selection is not served: the call returns the code 0x80000008, and the
            // resolution list is empty.
            QCOMPARE(p->setCurrentResolution("1920x1080"), int(0x80000008u));
            QVERIFY(p->getSupportedResolutions().isEmpty());
        }
    }

    // Five keys whose names come from a fixed table rather than from the camera.
    void modelNamesOfTheQ3tFamily_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("name");
        QTest::newRow("V20K") << 0x09A10008 << "V20K";
        QTest::newRow("Q-3t") << 0x09A1000E << "Q-3t / WW-51s";
        QTest::newRow("V500") << 0x09A1000F << "V500 / V500N";
        QTest::newRow("GG-7") << 0x09A10012 << "GG-7";
        QTest::newRow("V60K") << 0x09A10013 << "V60K";
    }
    void modelNamesOfTheQ3tFamily()
    {
        QFETCH(int, key);
        QFETCH(QString, name);
        PresenterRig rig(key);
        // isOpen is expected to hold straight after the rig is built.
        QVERIFY(rig.presenter->isOpen());
        QVariant v;
        // 107 gives the fixed name and 108 an empty QStringList, and neither causes a transfer.
        QCOMPARE(rig.presenter->CommandPresenter(107, v), 0);
        QCOMPARE(v.toString(), name);
        QCOMPARE(rig.presenter->CommandPresenter(108, v), 0);
        QCOMPARE(v.userType(), int(QMetaType::QStringList));
        QVERIFY(v.toStringList().isEmpty());
        QVERIFY(rig.transfers().isEmpty());
    }

    // For kQ3zx both the name and the versions are read from the camera. Each version is prefixed
    // with the name of its part, and a 20-character version comes back whole.
    void q3zxNameAndVersionsFromTheCamera()
    {
        PresenterRig rig(kQ3zx);
        rig.model->setModelName("Q-3zx");
        rig.model->setVersion(0, "1.0");
        rig.model->setVersion(1, "2.05");
        rig.model->setVersion(2, "ABCDEFGHIJKLMNOPQRST");
        QVariant v;
        QCOMPARE(rig.presenter->CommandPresenter(107, v), 0);
        QCOMPARE(v.toString(), QStringLiteral("Q-3zx"));
        QCOMPARE(rig.presenter->CommandPresenter(108, v), 0);
        QCOMPARE(v.toStringList(),
                 (QStringList{"Camera Head 1.0", "Camera Main 2.05", "Camera Engine ABCDEFGHIJKLMNOPQRST"}));
        // The three requests name their parts.
        const auto req = rig.model->requests();
        // The first logged request belongs to 107. The next three are the 108 requests, code
        // 0x8B11 with parts 0, 1 and 2 in that order.
        QCOMPARE(req.mid(1).size(), 3);
        for (int part = 0; part < 3; ++part)
            QCOMPARE(req.at(1 + part).toHex(), SimModelV1::block(0x8B11, quint32(part)).toHex());
    }

    void q3zxVersionsFailWhenOneRequestFails()
    {
        PresenterRig rig(kQ3zx);
        // Transfers: part 0 out, in; part 1 out, in <- fails.
        rig.camera->injectFault(rig.camera->nextTransferNumber() + 3, UsbStatus::Error);
        // A failing name or version read returns -9 and leaves the caller's QVariant as it was.
        QVariant v(QStringLiteral("before"));
        QCOMPARE(rig.presenter->CommandPresenter(108, v), -9);
        QCOMPARE(v.toString(), QStringLiteral("before"));
        // For 107 the single reply read is the transfer right after its request.
        rig.camera->injectFault(rig.camera->nextTransferNumber() + 1, UsbStatus::Error);
        QCOMPARE(rig.presenter->CommandPresenter(107, v), -9);
        QCOMPARE(v.toString(), QStringLiteral("before"));
    }

    // The kQ3t camera sends only scan data. The presenter puts a fixed JPEG header in front and
    // writes the announced size into it, so the result decodes at 1280 x 720.
    void q3tPictureGetsHeaderAndAnnouncedSize()
    {
        PresenterRig rig(kQ3t);
        const QSize size(1280, 720);
        const QByteArray full = SimJpeg::encodeForFixedHeader(SimJpeg::testImage(size));
        rig.model->setPicture(full, size);
        const QByteArray data = SimJpeg::scanData(full);
        QVariant v = rect(2); // ignored: area 0 is asked for
        QCOMPARE(rig.presenter->CommandPresenter(100, v), 0);
        const QByteArray jpeg = v.toByteArray();
        QCOMPARE(jpeg.size(), kJpegHeaderSize + data.size());
        // The first 556 bytes match the gpucJPEGHEAD_HED table unchanged.
        QVERIFY(jpeg.startsWith(QByteArray(reinterpret_cast<const char*>(gpucJPEGHEAD_HED), 556)));
        // Bytes 561 to 564 hold height then width, big-endian: 0x02D0 is 720 and 0x0500 is 1280.
        QCOMPARE(jpeg.mid(561, 4).toHex(), QByteArray("02d00500"));
        QImage decoded;
        QVERIFY(decoded.loadFromData(jpeg, "JPG"));
        QCOMPARE(decoded.size(), size);
        QVariant n;
        rig.presenter->CommandPresenter(105, n);
        QCOMPARE(n.toInt(), 720);
        rig.presenter->CommandPresenter(106, n);
        QCOMPARE(n.toInt(), 1280);
        rig.presenter->CommandPresenter(102, n);
        // The figure under 102 is checked as 575 plus the scan data length.
        QCOMPARE(n.toInt(), 575 + data.size());
        rig.presenter->CommandPresenter(103, n);
        // The stored area becomes 0, the area actually requested.
        QCOMPARE(int(n.value<eKINDRECTID>()), 0);
        // Everything on the first pair; the request names area 0.
        QCOMPARE(rig.model->requests().first().toHex(), SimModelV1::block(0x808E, 0).toHex());
        for (const SimTransfer& t : rig.transfers())
            QVERIFY(t.endpoint == 0x01 || t.endpoint == 0x81);
    }

    // If an announced size has a zero side, or a side above 65535 that two header bytes cannot
    // hold, the header's own size bytes stay in place.
    void q3tSizeTheHeaderCannotCarryKeepsTheHeaders_data()
    {
        QTest::addColumn<QSize>("announced");
        QTest::newRow("0 x 0") << QSize(0, 0);
        QTest::newRow("0 x 600") << QSize(0, 600);
        QTest::newRow("70000 x 768") << QSize(70000, 768);
    }
    void q3tSizeTheHeaderCannotCarryKeepsTheHeaders()
    {
        QFETCH(QSize, announced);
        PresenterRig rig(kQ3t);
        const QByteArray full = SimJpeg::encodeForFixedHeader(SimJpeg::testImage(QSize(1024, 768)));
        rig.model->setPicture(full, announced);
        QVariant v;
        QCOMPARE(rig.presenter->CommandPresenter(100, v), 0);
        // 0x0300 is 768 and 0x0400 is 1024, the size the header already carried. The decoded
        // picture and the 105 and 106 figures agree with it.
        QCOMPARE(v.toByteArray().mid(561, 4).toHex(), QByteArray("03000400"));
        QImage decoded;
        QVERIFY(decoded.loadFromData(v.toByteArray(), "JPG"));
        QCOMPARE(decoded.size(), QSize(1024, 768));
        QVariant n;
        rig.presenter->CommandPresenter(105, n);
        QCOMPARE(n.toInt(), 768);
        rig.presenter->CommandPresenter(106, n);
        QCOMPARE(n.toInt(), 1024);
    }

    // kQ3zx returns the camera's JPEG byte for byte, read over 0x02 and 0x82. Its 105 and 106
    // figures follow the JPEG itself, not the announced 1 x 1.
    void q3zxPictureOnTheSecondPairOnly()
    {
        PresenterRig rig(kQ3zx);
        const QByteArray jpeg = SimJpeg::encode(SimJpeg::testImage(QSize(1920, 1080)), 50);
        rig.model->setPicture(jpeg, QSize(1, 1)); // the announced size is not used
        QVariant v = rect(3);
        QCOMPARE(rig.presenter->CommandPresenter(100, v), 0);
        QCOMPARE(v.toByteArray(), jpeg);
        for (const SimTransfer& t : rig.transfers())
            QVERIFY2(t.endpoint == 0x02 || t.endpoint == 0x82, qPrintable(QString::number(t.endpoint, 16)));
        QCOMPARE(rig.model->requests().first().toHex(), SimModelV1::block(0x808E, 3).toHex());
        QVariant n;
        rig.presenter->CommandPresenter(105, n);
        QCOMPARE(n.toInt(), 1080);
        rig.presenter->CommandPresenter(106, n);
        QCOMPARE(n.toInt(), 1920);
        rig.presenter->CommandPresenter(102, n);
        QCOMPARE(n.toInt(), jpeg.size());
        // Other numbers go back to the first pair, a raw picture block included.
        rig.camera->clearLog();
        // A raw 990 block carrying the picture code 0x808E still goes out on the first pair.
        QVariant raw(SimModelV1::block(0x808E, 1));
        QCOMPARE(rig.presenter->CommandPresenter(990, raw), 0);
        QCOMPARE(endpointsOf(rig.transfers()), (QVector<quint8>{0x01, 0x81}));
    }

    // Shows how the first parameter of 100 picks the requested area for kQ3zx, with 4 kept
    // whenever the value cannot be used. Id 4 maps to 1. A list uses its first entry if that is a
    // usable number: 2 is taken, 7 is not. A plain int or a null value is ignored.
    void q3zxAreaRules_data()
    {
        QTest::addColumn<QVariant>("first");
        QTest::addColumn<int>("requested");
        QTest::newRow("area 2") << rect(2) << 2;
        QTest::newRow("area 4 becomes 1") << rect(4) << 1;
        QTest::newRow("list 2, 80") << QVariant(QStringList{"2", "80"}) << 2;
        QTest::newRow("list 7, 80 keeps 4") << QVariant(QStringList{"7", "80"}) << 4;
        QTest::newRow("list not a number keeps 4") << QVariant(QStringList{"x"}) << 4;
        QTest::newRow("empty list keeps 4") << QVariant(QStringList()) << 4;
        QTest::newRow("plain int keeps 4") << QVariant(2) << 4;
        QTest::newRow("nothing keeps 4") << QVariant() << 4;
    }
    void q3zxAreaRules()
    {
        QFETCH(QVariant, first);
        QFETCH(int, requested);
        PresenterRig rig(kQ3zx);
        // jpegOfSize(0) gives the unpadded picture; only the request block matters here.
        rig.model->setPicture(jpegOfSize(0), QSize());
        QCOMPARE(rig.presenter->CommandPresenter(100, first), 0);
        // last() is the picture request, and the area then reported by 103 equals the one
        // requested.
        QCOMPARE(rig.model->requests().last().toHex(), SimModelV1::block(0x808E, quint32(requested)).toHex());
        QVariant v;
        rig.presenter->CommandPresenter(103, v);
        QCOMPARE(int(v.value<eKINDRECTID>()), requested);
    }

    // clang-format off
    void segmentAssembly_data()
    {
        // Each reads row lists the IN request sizes. First comes the 32-byte reply block. Then,
        // for each segment, a first read of 65536 followed by reads of exactly what the segment
        // still lacks, counting 8 bytes beyond its length. For 40000 bytes sent in 16384-byte
        // transfers: 65536 brings 16384, then 40008 - 16384 = 23624 is asked and brings 16384,
        // then 7240.
        QTest::addColumn<int>("total");
        QTest::addColumn<QVector<int>>("segments");
        QTest::addColumn<int>("cameraTransfer");
        QTest::addColumn<QVector<int>>("reads");
        // 100000 + 8 = 100008 bytes: 65536 first, then 100008 - 65536 = 34472.
        QTest::newRow("one segment of 100000") << 100000 << QVector<int>{} << 65536
                                               << QVector<int>{32, 65536, 34472};
        // The first segment needs 70008 bytes, so 65536 then 4472. The second segment's 30008
        // bytes arrive in one 65536 read.
        QTest::newRow("70000 + 30000") << 100000 << QVector<int>{70000, 30000} << 65536
                                       << QVector<int>{32, 65536, 4472, 65536};
        QTest::newRow("camera sends 16 KiB transfers") << 40000 << QVector<int>{} << 16384
                                                       << QVector<int>{32, 65536, 23624, 7240};
        // 65528 + 8 = 65536, so each segment fills exactly one read.
        QTest::newRow("three segments, exact 64 KiB") << 3 * 65528 << QVector<int>{65528, 65528, 65528} << 65536
                                                      << QVector<int>{32, 65536, 65536, 65536};
    }
    // clang-format on
    void segmentAssembly()
    {
        QFETCH(int, total);
        QFETCH(QVector<int>, segments);
        QFETCH(int, cameraTransfer);
        QFETCH(QVector<int>, reads);
        PresenterRig rig(kQ3zx);
        const QByteArray jpeg = jpegOfSize(total);
        rig.model->setPicture(jpeg, QSize());
        rig.model->layout().segmentLengths = segments;
        rig.model->layout().transferSize = cameraTransfer;
        QVariant v;
        QCOMPARE(rig.presenter->CommandPresenter(100, v), 0);
        QCOMPARE(v.toByteArray(), jpeg);
        if (!reads.isEmpty())
            QCOMPARE(inRequests(rig.transfers()), reads);
        // Nothing may be left queued on 0x82, so no read stops short of the picture.
        QCOMPARE(rig.camera->pendingIn(0x82), 0);
    }

    // A segment whose transfers bring more than its header announces: all of it is picture.
    void segmentRunningOverKeepsEverything()
    {
        // The headers announce 1000 and 1000 against a total of 2000, yet the 5000-byte segment's
        // first read brings all of it. The test expects all 6000 picture bytes back and just one
        // 65536 read per segment.
        PresenterRig rig(kQ3zx);
        const QByteArray jpeg = jpegOfSize(6000);
        rig.model->setPicture(jpeg, QSize());
        rig.model->layout().segmentLengths = {5000, 1000};
        rig.model->layout().headerLengths = {1000, 1000};
        rig.model->layout().overrideTotal = true;
        rig.model->layout().total = 2000;
        QVariant v;
        QCOMPARE(rig.presenter->CommandPresenter(100, v), 0);
        QCOMPARE(v.toByteArray(), jpeg);
        QCOMPARE(inRequests(rig.transfers()), (QVector<int>{32, 65536, 65536}));
    }

    // Each fault runs twice: once through command 100, and once straight through reqPicture and
    // resPicture, whose own result is the exchange column.
    void brokenPictures_data()
    {
        QTest::addColumn<int>("fault");
        QTest::addColumn<int>("result");   // of the camera command
        QTest::addColumn<int>("exchange"); // of resPicture
        // In -255 rows the caller's value stays untouched; in -13 and -4 rows it becomes invalid.
        QTest::newRow("segment type 3") << 0 << -13 << -255;
        QTest::newRow("segment length 0") << 1 << -13 << -255;
        QTest::newRow("segment length negative") << 2 << -13 << -255;
        QTest::newRow("first transfer of 5 bytes") << 3 << -13 << -255;
        QTest::newRow("total negative") << 4 << -13 << -5;
        QTest::newRow("total above 64 MiB") << 5 << -13 << -255;
        QTest::newRow("segment above 64 MiB") << 6 << -13 << -255;
        QTest::newRow("segments short of the total") << 7 << -13 << -14;
        // An empty picture: the exchange returns 0 and the command returns -4.
        QTest::newRow("total 0: no picture") << 8 << -4 << 0;
        // The exchange succeeds with all 3000 bytes, yet the command returns -255 for data with no
        // frame header.
        QTest::newRow("no frame header") << 9 << -255 << 3000;
    }
    void brokenPictures()
    {
        QFETCH(int, fault);
        QFETCH(int, result);
        QFETCH(int, exchange);
        // A fresh rig for each pass keeps the two paths from sharing queues or figures.
        for (bool direct : {false, true}) {
            PresenterRig rig(kQ3zx);
            QByteArray jpeg = jpegOfSize(3000);
            SimPictureLayout& l = rig.model->layout();
            switch (fault) {
            case 0:
                l.segmentType = 3;
                break;
            case 1:
                l.headerLengths = {0};
                break;
            case 2:
                l.headerLengths = {-20};
                break;
            case 3:
                l.firstTransferBytes = 5;
                break;
            case 4:
                l.overrideTotal = true;
                l.total = -5;
                break;
            case 5:
                l.overrideTotal = true;
                l.total = 0x7FFFFFFF;
                break;
            case 6:
                l.headerLengths = {64 * 1024 * 1024 + 1};
                break;
            case 7:
                l.overrideTotal = true;
                l.total = 5000;
                break;
            case 8:
                jpeg.clear();
                break;
            case 9:
                // Start-of-image and start-of-scan markers with no frame header between them,
                // filled out to 3000 bytes.
                jpeg = QByteArray("\xFF\xD8\xFF\xDA", 4) + QByteArray(2996, 'z');
                break;
            }
            rig.model->setPicture(jpeg, QSize(10, 10));
            if (!direct) {
                QVariant v(QStringLiteral("kept"));
                QCOMPARE(rig.presenter->CommandPresenter(100, v), result);
                if (result == -255)
                    QCOMPARE(v.toString(), QStringLiteral("kept"));
                else
                    QVERIFY(!v.isValid());
                QVariant n;
                rig.presenter->CommandPresenter(102, n);
                QCOMPARE(n.toInt(), 0); // a failed picture leaves the last one's figures
                if (result == -13)      // every failed exchange clears the stalls of all four pipes
                    QCOMPARE(rig.camera->clearedHalts(), (QVector<quint8>{0x81, 0x82, 0x01, 0x02}));
                continue;
            }
            // Role numbers 2 and 3 are passed directly. The request is the 32-byte block for area
            // 1, and the size passed in is 32.
            eENDPOINT out{2}, in{3};
            QVariant request(SimModelV1::block(0x808E, 1));
            // reqPicture returns the number of bytes written.
            QCOMPARE(rig.presenter->reqPicture(&out, request), 32);
            QVariant size(32);
            QCOMPARE(rig.presenter->resPicture(&in, size), exchange);
        }
    }

    // Each row sets how many zero-length reads or writes come before a real one. transfers counts
    // the log: one write plus 1 + emptyReads reads, or 1 + emptyWrites writes plus one read. Seven
    // empty reads use up every attempt, giving -15 after 8 transfers.
    void retryRule_data()
    {
        QTest::addColumn<int>("emptyReads");
        QTest::addColumn<int>("emptyWrites");
        QTest::addColumn<int>("result");
        QTest::addColumn<int>("transfers");
        QTest::newRow("reply at once") << 0 << 0 << 32 << 2;
        QTest::newRow("reply on the fourth attempt") << 3 << 0 << 32 << 5;
        QTest::newRow("reply on the seventh attempt") << 6 << 0 << 32 << 8;
        QTest::newRow("seven empty reads") << 7 << 0 << -15 << 8;
        QTest::newRow("write taken on the seventh attempt") << 0 << 6 << 32 << 8;
    }
    void retryRule()
    {
        QFETCH(int, emptyReads);
        QFETCH(int, emptyWrites);
        QFETCH(int, result);
        QFETCH(int, transfers);
        PresenterRig rig(kQ3t);
        rig.camera->setZeroLengthIn(emptyReads);
        rig.camera->setZeroLengthOut(emptyWrites);
        eENDPOINT out{0}, in{1};
        QVariant block(SimModelV1::block(0xE0, 1));
        // Still returns 32 when six empty writes come first.
        QCOMPARE(rig.presenter->reqCommand(&out, block), 32);
        QVariant size(32);
        QCOMPARE(rig.presenter->resCommand(&in, size), result);
        if (result > 0)
            QCOMPARE(size.toByteArray().toHex(), SimModelV1::block(0xE0).toHex());
        QCOMPARE(rig.transfers().size(), transfers);
        // Through a camera command: the same rule, reported as a failed exchange.
        rig.camera->clearQueues();
        rig.camera->setZeroLengthIn(emptyReads);
        QVariant none;
        // Through CommandPresenter, giving up is reported as -9 instead of -15.
        QCOMPARE(rig.presenter->CommandPresenter(400, none), result > 0 ? 0 : -9);
    }

    // Seven empty writes use up reqCommand's attempts, giving -15. A block that is not bytes and a
    // size that is not an int both return -1.
    void seventhEmptyWriteGivesUp()
    {
        PresenterRig rig(kQ3t);
        rig.camera->setZeroLengthOut(7);
        eENDPOINT out{0};
        QVariant block(SimModelV1::block(0xE0, 1));
        QCOMPARE(rig.presenter->reqCommand(&out, block), -15);
        QVariant notBytes(5);
        QCOMPARE(rig.presenter->reqCommand(&out, notBytes), -1);
        eENDPOINT in{1};
        QVariant notInt(QByteArray("x"));
        QCOMPARE(rig.presenter->resCommand(&in, notInt), -1);
        // A role of the other direction moves nothing.
        eENDPOINT wrong{1};
        QVariant again(SimModelV1::block(0xE0, 1));
        // Writing with role 1 returns -15.
        QCOMPARE(rig.presenter->reqCommand(&wrong, again), -15);
    }

    void transferErrorEndsAtOnceAndClearsEveryStall_data()
    {
        QTest::addColumn<int>("status");
        QTest::newRow("error") << int(UsbStatus::Error);
        QTest::newRow("stall") << int(UsbStatus::Stall);
        QTest::newRow("time-out") << int(UsbStatus::Timeout);
    }
    // Error, stall and time-out statuses all end resCommand with -14 at the first failing
    // transfer, with no retry. Through a command the result is -9, halts are cleared on 0x81,
    // 0x82, 0x01 and 0x02 in that order, and the presenter stays connected.
    void transferErrorEndsAtOnceAndClearsEveryStall()
    {
        QFETCH(int, status);
        PresenterRig rig(kQ3zx);
        eENDPOINT out{0}, in{1};
        QVariant block(SimModelV1::block(0xE0, 1));
        QCOMPARE(rig.presenter->reqCommand(&out, block), 32);
        rig.camera->injectFault(rig.camera->nextTransferNumber(), UsbStatus(status));
        QVariant size(32);
        QCOMPARE(rig.presenter->resCommand(&in, size), -14);
        QCOMPARE(rig.transfers().size(), 2); // no second attempt

        rig.camera->clearLog();
        rig.camera->clearQueues();
        // +1 targets the reply read after the command's write.
        rig.camera->injectFault(rig.camera->nextTransferNumber() + 1, UsbStatus(status));
        QVariant none;
        QCOMPARE(rig.presenter->CommandPresenter(202, none), -9);
        QCOMPARE(rig.camera->clearedHalts(), (QVector<quint8>{0x81, 0x82, 0x01, 0x02}));
        QVERIFY(rig.presenter->isConnect());
    }

    // The clock is the camera's simulated one. A reply delayed 6000 ms is cut after exactly the
    // 5000 ms transfer time-out, with no retry, while a 4000 ms reply arrives in time.
    void replyLaterThanTheTimeOutFails()
    {
        PresenterRig rig(kQ3t);
        rig.camera->setReplyDelay(6000);
        const qint64 start = rig.camera->nowMs();
        QVariant none;
        QCOMPARE(rig.presenter->CommandPresenter(400, none), -9);
        QCOMPARE(rig.camera->nowMs() - start, qint64(5000)); // one attempt, cut at the time-out
        rig.camera->setReplyDelay(4000);
        rig.camera->clearQueues();
        QCOMPARE(rig.presenter->CommandPresenter(400, none), 0);
    }

    void unplugMidPicture()
    {
        PresenterRig rig(kQ3zx);
        rig.model->setPicture(jpegOfSize(200000), QSize());
        // Request, reply block, first data transfer, then the camera is gone.
        rig.camera->unplugAtTransfer(rig.camera->nextTransferNumber() + 3);
        QVariant v;
        // Losing the camera in the middle of a picture gives -13 and marks the presenter
        // disconnected.
        QCOMPARE(rig.presenter->CommandPresenter(100, v), -13);
        QVERIFY(!rig.presenter->isConnect());
        QVERIFY(rig.driver.closedKeys.isEmpty()); // posted, not called from inside the exchange
        // QTRY_COMPARE runs the event loop until the posted close reaches the driver with the key.
        QTRY_COMPARE(rig.driver.closedKeys, (QList<int>{kQ3zx}));
        QVariant none;
        // Later commands fail with -9.
        QCOMPARE(rig.presenter->CommandPresenter(400, none), -9);
    }

    // For 990 the logged write equals the untouched 32-byte block, so neither the changed byte 10
    // nor the appended tail reaches the camera. The reply block replaces the parameter.
    void rawBlock()
    {
        PresenterRig rig(kQ3t);
        QByteArray block = SimModelV1::block(0x808E, 7);
        block[10] = '\x55'; // ignored
        block.append("tail");
        QVariant v(block);
        QCOMPARE(rig.presenter->CommandPresenter(990, v), 0);
        QCOMPARE(v.toByteArray().toHex(), SimModelV1::block(0x808E).toHex());
        // A picture code through the raw path: written on role 0, the reply read as a 32-byte command reply.
        QCOMPARE(rig.transfers().size(), 2);
        QCOMPARE(rig.transfers().at(0).data.toHex(), SimModelV1::block(0x808E, 7).toHex());
        QCOMPARE(rig.transfers().at(1).requested, 32);

        rig.camera->injectFault(rig.camera->nextTransferNumber() + 1, UsbStatus::Error);
        QVariant failing(SimModelV1::block(0xE0, 1));
        // When the reply fails, the parameter keeps the block that was sent.
        QCOMPARE(rig.presenter->CommandPresenter(990, failing), -9);
        QCOMPARE(failing.toByteArray().toHex(), SimModelV1::block(0xE0, 1).toHex());
    }

    // readData takes a stReadDescriptor pointer cast to char*. It returns -1 when the device is
    // closed, for a null pointer, for a record size of 0 or 0x80000000, for a length of 0, and for
    // a picture read command without a payload, each time before any transfer.
    void readDataRejectsWhatIsNoDescriptor()
    {
        FakeDriver driver;
        SimUsbBus bus;
        auto cam = SimModelV1::makeQ3t();
        bus.attach(cam);
        ExposedQ3t p(kQ3t, &driver);
        p.setUsbBackend(&bus);
        stReadDescriptor d;
        unsigned char record[32] = {};
        d.record = record;
        d.size = 32;
        QCOMPARE(p.readData(reinterpret_cast<char*>(&d), 24), qint64(-1)); // not open
        QCOMPARE(p.open(), 0);
        // The log is cleared after opening, so only the rejected calls are checked.
        cam->clearLog();
        QCOMPARE(p.readData(nullptr, 24), qint64(-1));
        d.size = 0;
        QCOMPARE(p.readData(reinterpret_cast<char*>(&d), 24), qint64(-1));
        d.size = 0x80000000u;
        QCOMPARE(p.readData(reinterpret_cast<char*>(&d), 24), qint64(-1));
        d.size = 32;
        QCOMPARE(p.readData(reinterpret_cast<char*>(&d), 0), qint64(-1));
        // A picture read without a payload.
        ClPictCmd(0).toBlock(record);
        QCOMPARE(p.readData(reinterpret_cast<char*>(&d), 24), qint64(-1));
        QVERIFY(cam->transfers().isEmpty());
    }

    // open returns 0 without a second transport while already open, and clears stalls on the pipes
    // it finds. close releases the handle, and a "reset" event is logged; closing twice does no
    // harm. After an unplug, open returns -6 until the camera is back.
    void openCloseReopen()
    {
        PresenterRig rig(kQ3t, false);
        QCOMPARE(rig.presenter->open(), 0);
        QCOMPARE(rig.presenter->open(), 0); // already open: no second transport
        QCOMPARE(rig.bus.openCount(), 1);
        QVERIFY(rig.presenter->openMode() & QIODevice::Unbuffered);
        // Opening cleared the stalls of the pipes found.
        QCOMPARE(rig.camera->clearedHalts().mid(rig.camera->clearedHalts().size() - 2), (QVector<quint8>{0x81, 0x01}));
        rig.presenter->close();
        QVERIFY(!rig.presenter->isOpen());
        QCOMPARE(rig.camera->openHandles(), 0);
        QVERIFY(rig.camera->events().contains("reset"));
        QCOMPARE(rig.presenter->open(), 0);
        QCOMPARE(rig.bus.openCount(), 2);
        QVariant none;
        QCOMPARE(rig.presenter->CommandPresenter(400, none), 0);
        rig.presenter->close();
        rig.presenter->close();

        // The camera unplugged and back: the presenter opens again.
        rig.camera->unplug();
        QCOMPARE(rig.presenter->open(), -6);
        rig.camera->replug();
        QCOMPARE(rig.presenter->open(), 0);
        QVERIFY(rig.presenter->isConnect());
    }

    // Each presenter class opens only the keys it serves: the wrong class gets -6 before the bus
    // is opened. A served key with no matching camera on the bus also gets -6.
    void keysNotServedAreNotFound()
    {
        FakeDriver driver;
        SimUsbBus bus;
        bus.attach(SimModelV1::makeQ3zx(0x0015));
        ClPresenterQ3t q3t(kQ3zx, &driver);
        q3t.setUsbBackend(&bus);
        QCOMPARE(q3t.open(), -6);
        QCOMPARE(bus.openCount(), 0);
        ClPresenterQ3zx q3zx(kQ3t, &driver);
        q3zx.setUsbBackend(&bus);
        QCOMPARE(q3zx.open(), -6);
        QCOMPARE(bus.openCount(), 0);
        // The second Q-3zx key opens like the first.
        PresenterRig other(0x09A10019);
        QVERIFY(other.presenter->isOpen());
        // Served key, no camera attached.
        ClPresenterQ3t absent(0x09A10013, &driver);
        absent.setUsbBackend(&bus);
        QCOMPARE(absent.open(), -6);
        QVERIFY(!absent.isOpen());
    }

    // Each key of the model table gets its presenter class, which opens that key's camera and, for a
    // fixed-name model, reports the table's name; a key outside the table or without a presenter gets none.
    // clang-format off
    void modelTableMakesEachKeysPresenter_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("className");
        QTest::addColumn<QString>("name");
        QTest::newRow("V20K") << 0x09A10008 << "ClPresenterV20k" << "V20K";
        QTest::newRow("Q-3t") << 0x09A1000E << "ClPresenterQ3t" << "Q-3t / WW-51s";
        QTest::newRow("GG-7") << 0x09A10012 << "ClPresenterGG7" << "GG-7";
        QTest::newRow("V60K") << 0x09A10013 << "ClPresenterV60k" << "V60K";
        QTest::newRow("V500") << 0x09A1000F << "ClPresenterV500" << "V500 / V500N";
        QTest::newRow("Q-3zx 15") << 0x09A10015 << "ClPresenterQ3zx" << QString();
        QTest::newRow("Q-3zx 19") << 0x09A10019 << "ClPresenterQ3zx" << QString();
        QTest::newRow("Q-27") << 0x09A1001D << "ClPresenterQ27" << QString();
        QTest::newRow("listed, no presenter") << 0x09A1001B << QString() << QString();
        QTest::newRow("not listed") << 0x09A10016 << QString() << QString();
    }
    // clang-format on

    void modelTableMakesEachKeysPresenter()
    {
        QFETCH(int, key);
        QFETCH(QString, className);
        QFETCH(QString, name);
        // Fixes the table's key list and its order.
        QCOMPARE(ClUsbModelTable::supportedKeys(),
                 (QList<int>{0x09A10008, 0x09A1000E, 0x09A10012, 0x09A10013, 0x09A1000F, 0x09A10015, 0x09A10019,
                             0x09A1001B, 0x09A1001D}));
        FakeDriver driver;
        // driver is declared first, so the unique_ptr deletes the presenter before its parent.
        std::unique_ptr<ClDeviceInfo> presenter(ClUsbPresenterFactory::makePresenter(key, &driver));
        if (className.isEmpty()) {
            QVERIFY(!presenter);
            return;
        }
        QVERIFY(presenter);
        QCOMPARE(QString::fromLatin1(presenter->metaObject()->className()), className);
        // The factory gives the presenter the driver as its parent.
        QCOMPARE(presenter->parent(), &driver);
        if (!name.isEmpty()) {
            QVariant answer;
            QCOMPARE(presenter->getModelName(answer), 0);
            QCOMPARE(answer.toString(), name);
        }
        if (key == 0x09A1001D)
            return; // opened on its own camera model in the Q-27 tests
        // A separate rig checks that the key opens its own camera.
        PresenterRig rig(key);
        QVERIFY(rig.presenter->isOpen());
    }
};

QTEST_GUILESS_MAIN(TstPresenters)
#include "tst_presenters.moc"
