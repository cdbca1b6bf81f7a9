// The QML tests' warning guard: a QML test run that raises a warning, in its first test function or anywhere
// else, fails, and names the function that raised it; a run without one passes.
#include <QProcess>
#include <QtTest>

class TstWarningGuard : public QObject
{
    Q_OBJECT
private slots:
    // clang-format off
    void run_data()
    {
        // The QML file under PXG_GUARD_QML that the child runs.
        QTest::addColumn<QString>("file");
        // Whether the child is expected to exit with code 0.
        QTest::addColumn<bool>("passes");
        // Each of these lines must appear somewhere in the child's merged output.
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("no warning") << "quiet.qml" << true
            << QStringList{"PASS   : guardchild::Quiet::test_quiet()"};
        QTest::newRow("console.warn in the first function") << "consolewarn.qml" << false
            << QStringList{"FAIL!  : guardchild::ConsoleWarn::initTestCase() A warning was raised: "
                           "a warning from the test", "FAIL: 1 warning(s)"};
        QTest::newRow("QObject::connect in a function") << "connectwarn.qml" << false
            << QStringList{"FAIL!  : guardchild::ConnectWarn::test_connects() A warning was raised: "
                           "QObject::connect: No such signal Connector::nothing()", "FAIL: 1 warning(s)"};
        // The warning comes from loading the file, outside any test function, so its one test
        // passes and the run still fails, with the count printed at the end.
        QTest::newRow("warning while the file loads") << "loadwarn.qml" << false
            << QStringList{"PASS   : guardchild::LoadWarn::test_loaded()", "a warning while loading",
                           "FAIL: 1 warning(s)"};
    }
    // clang-format on

    void run()
    {
        QFETCH(QString, file);
        QFETCH(bool, passes);
        QFETCH(QStringList, lines);
        QProcess child;
        // stdout and stderr are merged, so an expected line is found whichever stream prints it.
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(QStringLiteral(PXG_GUARD_CHILD), {"-input", QStringLiteral(PXG_GUARD_QML) + "/" + file});
        // Allows up to 120 s; a child that hangs fails the row here.
        QVERIFY(child.waitForFinished(120000));
        const QString out = QString::fromLocal8Bit(child.readAll());
        // A crash fails the row whatever passes says, and the child's output is printed with the
        // failure.
        QVERIFY2(child.exitStatus() == QProcess::NormalExit, qPrintable(out));
        // Exit code 0 must go with an expected pass, and any non-zero code with an expected
        // failure.
        QVERIFY2((child.exitCode() == 0) == passes, qPrintable(out));
        for (const QString& line : lines)
            QVERIFY2(out.contains(line), qPrintable(line + " not in:\n" + out));
    }
};

QTEST_GUILESS_MAIN(TstWarningGuard)

#include "tst_warningguard.moc"
