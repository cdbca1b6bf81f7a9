// The example host program, built on the simulated receiver, runs from start to end.
#include <QtTest>

class TestTrx5Example : public QObject
{
    Q_OBJECT

private slots:
    void runsAgainstTheSimulatedReceiver();
};

void TestTrx5Example::runsAgainstTheSimulatedReceiver()
{
    QTemporaryDir dir;
    const QString log = dir.filePath("trx5.log");
    QProcess host;
    // The arguments are "5" and a log path inside the temporary directory, so the log is removed
    // together with it.
    host.start(QStringLiteral(TRX5_EXAMPLE_SIM), {QStringLiteral("5"), log});
    QVERIFY(host.waitForFinished(30000));
    const QString out = QString::fromUtf8(host.readAllStandardOutput());
    // On failure, the message carries both standard output and standard error, so the cause shows
    // in the test log.
    QVERIFY2(host.exitStatus() == QProcess::NormalExit && host.exitCode() == 0,
             qPrintable(out + host.readAllStandardError()));
    const QStringList expected = {
        "logging 0",      "notification TAVOSRSTRX5CONNECTED",      "alive 1",
        "write 00000000", "read 00000000: 01 02 03 04 05 06 07 08",
    };
    // Each expected line must be followed by a newline, so a match has to end where a line of
    // output ends.
    for (const QString& line : expected)
        QVERIFY2(out.contains(line + '\n'), qPrintable(line + " missing in:\n" + out));
    QFile file(log);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    // The log must show the same eight bytes going out and coming back in.
    QVERIFY(text.contains("  OUT DATA : 01 02 03 04 05 06 07 08\n"));
    QVERIFY(text.contains("  IN DATA  : 01 02 03 04 05 06 07 08\n"));
}

QTEST_GUILESS_MAIN(TestTrx5Example)
#include "tst_trx5example.moc"
