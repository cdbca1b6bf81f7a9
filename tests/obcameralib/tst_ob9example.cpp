// The example host program, built on the simulated camera, runs from start to end.
#include <QtTest>

class TestOb9Example : public QObject
{
    Q_OBJECT

private slots:
    void runsAgainstTheSimulatedCamera();
};

void TestOb9Example::runsAgainstTheSimulatedCamera()
{
    QProcess host;
    host.start(QStringLiteral(OB9_EXAMPLE_SIM), {QStringLiteral("5")});
    // The host gets at most 30 seconds to finish; a timeout fails here, before any output is
    // checked.
    QVERIFY(host.waitForFinished(30000));
    const QString out = QString::fromUtf8(host.readAllStandardOutput());
    // Standard error is appended to the failure message so that a crash or non-zero exit shows
    // what the host printed.
    QVERIFY2(host.exitStatus() == QProcess::NormalExit && host.exitCode() == 0,
             qPrintable(out + host.readAllStandardError()));
    const QStringList expected = {
        "camera arrived",
        "OpenOB_9 00000000",
        "sizes: 640x480 1280x720 1920x1080 320x240",
        "resolution 640x480",
        "focus 100 in 0..1023",
        "zoom 0 in 0..255",
        "brightness -10 in -64..64",
        "autofocus 00000000",
        "closed",
    };
    for (const QString& line : expected)
        QVERIFY2(out.contains(line + '\n'), qPrintable(line + " missing in:\n" + out));
    // The frame line must appear exactly three times, no more and no fewer.
    QCOMPARE(out.count(QStringLiteral("frame 640x480 first pixel A 255 R 25")), 3);
}

QTEST_GUILESS_MAIN(TestOb9Example)
#include "tst_ob9example.moc"
