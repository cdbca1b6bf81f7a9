// The Q-27 presenter's opening and its dispatch of every camera command number onto protocol blocks, codes,
// values and pipe pairs, against the simulated Q-27.
#include "Q27Rig.h"
#include "SimModelV1.h"
#include "stReadDescriptor.h"

#include <QtEndian>
#include <QtTest>

namespace {
// Reads the 16-bit little-endian code at byte offset 8 of a version 1 block. Callers check that
// the block is 32 bytes first.
quint16 v1Code(const QByteArray& block)
{
    return qFromLittleEndian<quint16>(reinterpret_cast<const uchar*>(block.constData()) + 8);
}

// Reads the 32-bit little-endian first parameter at byte offset 12.
quint32 v1Param0(const QByteArray& block)
{
    return qFromLittleEndian<quint32>(reinterpret_cast<const uchar*>(block.constData()) + 12);
}
} // namespace

class TstQ27Dispatch : public QObject
{
    Q_OBJECT
private slots:
    // A second open returns 0 without opening the bus again. A key ClPresenterQ27 does not serve,
    // or an empty bus, gives -6, and the wrong key never opens the bus.
    void opens()
    {
        Q27Rig rig;
        QCOMPARE(rig.openResult, 0);
        QVERIFY(rig.presenter->isOpen());
        QCOMPARE(rig.presenter->open(), 0); // already open: nothing rebuilt
        QCOMPARE(rig.bus.openCount(), 1);

        SimUsbBus bus;
        bus.attach(SimModelQ27::make());
        ClPresenterQ27 other(0x09A10015, nullptr);
        other.setUsbBackend(&bus);
        QCOMPARE(other.open(), -6);
        QCOMPARE(bus.openCount(), 0);

        SimUsbBus empty;
        ClPresenterQ27 absent(ClPresenterQ27::kKey, nullptr);
        absent.setUsbBackend(&empty);
        QCOMPARE(absent.open(), -6);
    }

    // clang-format off
    void versionTwoTable_data()
    {
        // Rows come in two kinds. Set rows send value in the first 8 bytes and leave the parameter
        // alone. Status rows send 0 and replace the caller's text with the camera's 32-bit status.
        QTest::addColumn<int>("number");
        QTest::addColumn<QVariant>("parameter");
        QTest::addColumn<int>("code");
        QTest::addColumn<qint64>("value"); // slot 0 as sent
        QTest::addColumn<bool>("status");
        // The parameter defaults to null, so the sent value comes from the table; rows 870, 903,
        // 914 and 924 pass one explicitly.
        auto set = [](int number, int code, qint64 value, QVariant p = QVariant()) {
            QTest::addRow("%d", number) << number << p << code << value << false;
        };
        auto status = [](int number, int code) {
            QTest::addRow("%d", number) << number << QVariant(QStringLiteral("caller's")) << code << qint64(0) << true;
        };
        status(807, 0x4316);
        status(808, 0x4317);
        status(809, 0x4318);
        set(815, 0x433F, 1); set(816, 0x433F, 2); set(817, 0x433F, 3);
        status(818, 0x4340);
        set(820, 0x4341, 1); set(821, 0x4341, 0);
        status(822, 0x4342);
        set(825, 0x434F, 0); set(826, 0x434F, 1); set(827, 0x434F, 2); set(828, 0x434F, 256); set(829, 0x434F, 257);
        status(830, 0x4350);
        set(835, 0x435E, 1); set(836, 0x435E, 2); set(837, 0x435E, 3);
        status(838, 0x435F);
        set(840, 0x4360, 1); set(841, 0x4360, 2); set(842, 0x4360, 3);
        status(843, 0x4361);
        set(845, 0x4330, 1); set(846, 0x4330, 0);
        status(847, 0x4331);
        set(850, 0x4339, 1); set(851, 0x4339, 0);
        status(852, 0x433A);
        set(855, 0x433B, 0); set(856, 0x433B, 1);
        status(857, 0x433C);
        set(860, 0x433D, 0); set(861, 0x433D, 1);
        status(862, 0x433E);
        set(865, 0x4343, 0); set(866, 0x4343, 1);
        status(867, 0x4344);
        set(870, 0x4345, 1, QVariant(1));
        status(871, 0x4347);
        set(875, 0x434B, 0); set(876, 0x434B, 1);
        status(877, 0x434C);
        set(880, 0x434D, 0); set(881, 0x434D, 1);
        status(882, 0x434E);
        set(885, 0x4351, 1); set(886, 0x4351, 0);
        status(887, 0x4352);
        set(900, 0x431A, 0); set(901, 0x4319, 0); set(902, 0x431B, 0);
        set(903, 0x431D, -3, QVariant(-3));
        status(904, 0x431E);
        set(910, 0x4321, 0); set(911, 0x431F, 0); set(912, 0x4320, 0); set(913, 0x4322, 0);
        set(914, 0x4324, 77, QVariant(QStringLiteral("77")));
        status(915, 0x4325);
        set(916, 0x4326, 1); set(917, 0x4326, 0);
        status(918, 0x4327);
        set(920, 0x4328, 0); set(921, 0x4329, 0); set(923, 0x432B, 0);
        set(924, 0x432C, 12, QVariant(12));
        status(925, 0x432D);
        set(926, 0x432E, 1); set(927, 0x432E, 0);
        status(928, 0x432F);
    }
    // clang-format on

    void versionTwoTable()
    {
        QFETCH(int, number);
        QFETCH(QVariant, parameter);
        QFETCH(int, code);
        QFETCH(qint64, value);
        QFETCH(bool, status);
        Q27Rig rig;
        // Every code gets the same status in advance, so a status row must hand back 0xFFFFFFF5 as
        // an unsigned value.
        rig.model->setStatusValue(quint16(code), 0xFFFFFFF5u);
        const QVariant before = parameter;
        QCOMPARE(rig.run(number, parameter), 0);
        const auto requests = rig.model->requestsV2();
        QCOMPARE(requests.size(), 1);
        const SimRequestV2& r = requests.first();
        QCOMPARE(int(r.code), code);
        QCOMPARE(r.pair, 1);
        // Each request is a 48-byte block of type 0x10 on pair 1: a little-endian 64-bit value
        // followed by 40 zero bytes.
        QCOMPARE(r.type, quint8(0x10));
        QCOMPARE(r.block.size(), 48);
        QCOMPARE(qFromLittleEndian<qint64>(reinterpret_cast<const uchar*>(r.block.constData())), value);
        QCOMPARE(r.block.mid(8), QByteArray(40, '\0'));
        // One OUT on the first pipe, one IN on its partner.
        const auto t = rig.transfers();
        QCOMPARE(t.size(), 2);
        QCOMPARE(t.at(0).endpoint, quint8(0x01));
        QCOMPARE(t.at(1).endpoint, quint8(0x81));
        if (status) {
            QCOMPARE(parameter.userType(), int(QMetaType::UInt));
            QCOMPARE(parameter.toUInt(), 0xFFFFFFF5u);
        } else {
            // Set rows must leave the caller's value untouched.
            QCOMPARE(parameter, before);
        }
        // The simulated model records breaches of protocol rules, and their text is shown on
        // failure.
        QVERIFY2(rig.model->violations().isEmpty(), qPrintable(rig.model->violations().join("; ")));
    }

    // clang-format off
    void versionOneTable_data()
    {
        // The version 1 command numbers are served too. Each goes out as one 32-byte block on 0x01
        // and is answered by one read on 0x81, with param0 taken from the table or the parameter.
        QTest::addColumn<int>("number");
        QTest::addColumn<QVariant>("parameter");
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("value");
        auto row = [](int number, int code, int value, QVariant p = QVariant()) {
            QTest::addRow("%d", number) << number << p << code << value;
        };
        row(200, 0xE0, 2); row(201, 0xE0, 1); row(202, 0xE0, 0);
        row(300, 0xE2, 2); row(301, 0xE2, 3); row(302, 0xE2, 4); row(303, 0xE2, 5);
        row(400, 0xE1, 0);
        row(401, 0xEA, 1); row(402, 0xEA, 2); row(403, 0xEA, 0);
        row(502, 0xEB, 1, 1); row(503, 0xEC, 0, 0); row(504, 0xED, 1, QStringLiteral("1"));
        row(505, 0xEE, 3, 3); row(506, 0xEF, 2, 2); row(507, 0xF0, 1, 1);
    }
    // clang-format on

    void versionOneTable()
    {
        QFETCH(int, number);
        QFETCH(QVariant, parameter);
        QFETCH(int, code);
        QFETCH(int, value);
        Q27Rig rig;
        QCOMPARE(rig.run(number, parameter), 0);
        const auto outs = rig.outs();
        QCOMPARE(outs.size(), 1);
        QCOMPARE(outs.first().endpoint, quint8(0x01));
        QCOMPARE(outs.first().data.size(), 32);
        QCOMPARE(int(v1Code(outs.first().data)), code);
        QCOMPARE(int(v1Param0(outs.first().data)), value);
        QCOMPARE(rig.ins().size(), 1);
        QCOMPARE(rig.ins().first().endpoint, quint8(0x81));
        QVERIFY(rig.model->violations().isEmpty());
    }

    // clang-format off
    void numbersThatSendNothing_data()
    {
        // Unserved numbers give -7. The named rows are refused for their parameter with -1, -7 or
        // -9, or are answered locally with 0; none of them sends anything.
        QTest::addColumn<int>("number");
        QTest::addColumn<QVariant>("parameter");
        QTest::addColumn<int>("answer");
        for (int n : {0, 99, 109, 203, 304, 404, 500, 501, 508, 599, 601, 613, 703, 799, 813, 819, 823, 839, 888,
                      892, 905, 919, 922, 929, 989, 992, 5000, -1})
            QTest::addRow("%d", n) << n << QVariant(1) << -7;
        QTest::newRow("890") << 890 << QVariant() << -1;
        QTest::newRow("891") << 891 << QVariant() << -1;
        // 870 accepts an int, as versionTwoTable shows, but text or an unsigned value gives -9.
        QTest::newRow("870 text") << 870 << QVariant(QStringLiteral("1")) << -9;
        QTest::newRow("870 uint") << 870 << QVariant(1u) << -9;
        QTest::newRow("502 null") << 502 << QVariant() << -7;
        QTest::newRow("507 null") << 507 << QVariant() << -7;
        QTest::newRow("811 text") << 811 << QVariant(QStringLiteral("name")) << -9;
        QTest::newRow("812 int") << 812 << QVariant(5) << -9;
        QTest::newRow("990 short") << 990 << QVariant(QByteArray(31, 'x')) << -7;
        // 702 with something other than a byte array returns 0 and sends nothing.
        QTest::newRow("702 not bytes") << 702 << QVariant(QStringLiteral("chunk")) << 0;
        QTest::newRow("101") << 101 << QVariant() << 0;
    }
    // clang-format on

    void numbersThatSendNothing()
    {
        QFETCH(int, number);
        QFETCH(QVariant, parameter);
        QFETCH(int, answer);
        Q27Rig rig;
        QCOMPARE(rig.run(number, parameter), answer);
        QCOMPARE(rig.transfers().size(), 0);
        // currentCommand holds the number even when nothing was sent.
        QCOMPARE(rig.presenter->currentCommand, number);
    }

    // 104 accepts area id 3 here. A plain int and id 4 both give -7, and the area stays at 3.
    void pictureFieldsAndAreas()
    {
        Q27Rig rig;
        QVariant p = 2;
        QCOMPARE(rig.run(104, p), -7); // a plain int is no area id
        p = QVariant::fromValue(KIND_RECT_ID_3);
        QCOMPARE(rig.run(104, p), 0);
        QVariant area;
        QCOMPARE(rig.run(103, area), 0);
        QCOMPARE(area.value<eKINDRECTID>(), KIND_RECT_ID_3);
        p = QVariant::fromValue(KIND_RECT_ID_4);
        QCOMPARE(rig.run(104, p), -7);
        QCOMPARE(rig.run(103, area), 0);
        QCOMPARE(int(area.value<eKINDRECTID>()), 3);
        for (int n : {102, 105, 106}) {
            QVariant v;
            QCOMPARE(rig.run(n, v), 0);
            QCOMPARE(v, QVariant(0));
        }
        // The local numbers send nothing.
        QCOMPARE(rig.transfers().size(), 0);
        QCOMPARE(rig.presenter->execCaptureInit(), 0);
        QVariant status;
        QCOMPARE(rig.presenter->getCaptureStatus(status), 0);
    }

    // readData refuses before any transfer for a record size of 0, a null descriptor, and picture
    // commands 100, 600 and 611 with no payload. After close, writeData returns -1 and a command
    // returns -9.
    void transferGuards()
    {
        Q27Rig rig;
        unsigned char record[64] = {};
        stReadDescriptor d;
        d.record = record;
        d.size = 0;
        // readData is called directly here, with currentCommand set by hand rather than by a
        // command.
        rig.presenter->currentCommand = 904;
        QCOMPARE(rig.presenter->readData(reinterpret_cast<char*>(&d), 24), qint64(-1));
        QCOMPARE(rig.presenter->readData(nullptr, 24), qint64(-1));
        d.size = 64;
        for (int number : {100, 600, 611}) { // these need somewhere to put the picture
            rig.presenter->currentCommand = number;
            QCOMPARE(rig.presenter->readData(reinterpret_cast<char*>(&d), 24), qint64(-1));
        }
        QCOMPARE(rig.transfers().size(), 0);
        rig.presenter->close();
        QCOMPARE(rig.presenter->writeData("x", 1), qint64(-1));
        QCOMPARE(rig.run(900), -9);
        QCOMPARE(rig.transfers().size(), 0);
    }

    // A stall on 0x81 makes 904 fail with -9, keeps the parameter and clears that halt, so the
    // next command succeeds. Seven empty writes fail 815, and an unplug fails 200 and drops the
    // connection.
    void failedExchangesClearPipesAndLeaveTheParameter()
    {
        Q27Rig rig;
        rig.camera->stall(0x81);
        QVariant p(QStringLiteral("kept"));
        QCOMPARE(rig.run(904, p), -9);
        QCOMPARE(p, QVariant(QStringLiteral("kept")));
        QVERIFY(rig.camera->clearedHalts().contains(0x81));
        QCOMPARE(rig.run(900), 0); // the stall is gone

        rig.camera->setZeroLengthOut(7);
        QCOMPARE(rig.run(815), -9);
        rig.camera->unplug();
        QCOMPARE(rig.run(200), -9);
        QVERIFY(!rig.presenter->isConnect());
    }
};

QTEST_GUILESS_MAIN(TstQ27Dispatch)
#include "tst_q27dispatch.moc"
