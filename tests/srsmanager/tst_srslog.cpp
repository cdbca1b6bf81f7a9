// The receiver manager's log file.
#include "SrsRig.h"

#include <QtTest>

// Checks the manager's log file: switching it on and off, what a transfer writes, restarting a
// large file, and an unopenable path.
class TestSrsLog : public QObject
{
    Q_OBJECT

private slots:
    void switchingOnAndOff();
    void transfersAreLogged();
    void restartsAt131072Bytes_data();
    void restartsAt131072Bytes();
    void unwritablePath();

private:
    // An unreadable or missing file gives an empty list; empty lines are dropped, so the final
    // line feed adds no entry.
    static QStringList lines(const QString& path)
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
    }
    // The text after the date and its two spaces.
    static QString text(const QString& line) { return line.mid(21); }
};

void TestSrsLog::switchingOnAndOff()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("srs.log");
    SrsRig rig;
    // Switching off while already off succeeds.
    QCOMPARE(rig.manager->setLogging(false, nullptr), 0);
    // Switching on needs a path: a null path is refused and no file is created.
    QCOMPARE(rig.manager->setLogging(true, nullptr), int(kIOReturnBadArgument));
    QCOMPARE(uint32_t(kIOReturnBadArgument), 0xE00002C2u);
    QVERIFY(!QFile::exists(path));

    // Switching on creates the file with a single start line.
    QCOMPARE(rig.manager->setLogging(true, path.toLocal8Bit().constData()), 0);
    QStringList l = lines(path);
    QCOMPARE(l.size(), 1);
    QCOMPARE(text(l[0]), QStringLiteral("---- Log start ----"));
    // "Sat Dec 12 16:30:50": weekday, month, day and time of day.
    QVERIFY2(QRegularExpression("^[A-Z][a-z]{2} [A-Z][a-z]{2} [ 0-9]\\d \\d\\d:\\d\\d:\\d\\d  ").match(l[0]).hasMatch(),
             qPrintable(l[0]));

    QVERIFY(rig.connect());
    // Connecting while logging writes the pipe being opened.
    QVERIFY(lines(path).join('\n').contains(
        "pipeOpen  pipeRef:2  direction:0  number:2  transferType:3  maxPacketSize:64  interval:8"));
    QCOMPARE(rig.manager->setLogging(false, nullptr), 0);
    l = lines(path);
    QCOMPARE(text(l.last()), QStringLiteral("---- Log stop ----"));
    // A write made while logging is off must add nothing to the file.
    char data[2] = {1, 2};
    rig.manager->writeData(data, 2, 10, false);
    QCOMPARE(lines(path).size(), l.size());                                      // off: nothing more
    QCOMPARE(rig.manager->setLogging(true, nullptr), int(kIOReturnBadArgument)); // a stored path is not enough
}

void TestSrsLog::transfersAreLogged()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("srs.log");
    SrsRig rig;
    QVERIFY(rig.connect());
    QCOMPARE(rig.manager->setLogging(true, path.toLocal8Bit().constData()), 0);
    // Twelve bytes are logged in rows of at most ten, giving two OUT DATA lines.
    char data[12] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    QCOMPARE(rig.manager->writeData(data, 12, 100, false), kIOReturnSuccess);
    rig.sim->queueRead({0xAB, 0xCD, 0xEF});
    char in[3];
    QCOMPARE(rig.manager->readData(in, 3, 0, true), kIOReturnSuccess);
    // The next transfer on port 2, the read side, stalls; its result, kIOUSBPipeStalled, is logged
    // as E000404Fh.
    rig.sim->script(2, SimTrx5::Step{SimTrx5::Outcome::Stall});
    QCOMPARE(rig.manager->readData(in, 3, 0, true), kIOUSBPipeStalled);
    QStringList got;
    for (const QString& line : lines(path))
        got << text(line);
    const QStringList expected = {
        "---- Log start ----",
        "write  len:12  timeout:100ms  wait:NO",
        "  OUT DATA : 00 01 02 03 04 05 06 07 08 09",
        "  OUT DATA : 0A 0B",
        "  result:00000000h",
        "read  len:3  timeout:0ms  wait:YES",
        "  result:00000000h",
        "  IN DATA  : AB CD EF",
        "read  len:3  timeout:0ms  wait:YES",
        "  result:E000404Fh",
    };
    QCOMPARE(got, expected);
    // Destroying the manager closes the pipe, and that close is the last line logged.
    rig.manager.reset();
    QCOMPARE(text(lines(path).last()), QStringLiteral("pipeClose  pipeRef:2  number:1"));
}

void TestSrsLog::restartsAt131072Bytes_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("restarted");
    // The boundary is 131072 bytes: a smaller file is appended to, one of that size or larger is
    // started anew.
    QTest::newRow("131071 bytes: appended") << 131071 << false;
    QTest::newRow("131072 bytes: anew") << 131072 << true;
    QTest::newRow("larger: anew") << 200000 << true;
}

void TestSrsLog::restartsAt131072Bytes()
{
    QFETCH(int, size);
    QFETCH(bool, restarted);
    QTemporaryDir dir;
    const QString path = dir.filePath("srs.log");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(size, 'x'));
    file.close();
    SrsRig rig;
    QCOMPARE(rig.manager->setLogging(true, path.toLocal8Bit().constData()), 0);
    const qint64 now = QFileInfo(path).size();
    // 21 + 19 + 1 = 41 bytes, so the 131071-byte row expects 131112 and the restarted rows expect
    // 41.
    const qint64 line = 21 + 19 + 1; // date, two spaces, "---- Log start ----", line feed
    QCOMPARE(now, restarted ? line : size + line);
}

void TestSrsLog::unwritablePath()
{
    SrsRig rig;
    // A failed open returns the system error number and leaves logging off.
    QCOMPARE(rig.manager->setLogging(true, "/nonexistent-folder/srs.log"), ENOENT);
    QTemporaryDir dir;
    const QString path = dir.filePath("after.log");
    char data[2] = {1, 2};
    QVERIFY(rig.connect());
    // A write made while logging is off leaves no trace.
    rig.manager->writeData(data, 2, 10, false);
    // Logging stayed off: a later stop writes to the stored path's file only when on.
    QCOMPARE(rig.manager->setLogging(true, path.toLocal8Bit().constData()), 0);
    // The new file holds only its start line.
    QCOMPARE(lines(path).size(), 1);
}

QTEST_APPLESS_MAIN(TestSrsLog)
#include "tst_srslog.moc"
