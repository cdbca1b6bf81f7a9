#include "SettingsSandbox.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include <signal.h>

// The installed program as separate processes on a real X server: one copy at a time, the refusal box, a start
// after a copy was killed, the defaults it writes for the viewer, and its end.
class TstToolProcess : public QObject
{
    Q_OBJECT
private:
    QTemporaryDir m_dir;

    QProcessEnvironment environment(const QString& strLang = "C") const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", m_dir.path() + "/home");
        env.insert("XDG_CONFIG_HOME", m_dir.path() + "/config");
        // The single-instance key lives beside the temporary folder: one of our own keeps other runs apart.
        env.insert("TMPDIR", m_dir.path() + "/tmp");
        env.insert("TAVO_OVS_ROOT", m_dir.path() + "/root");
        env.insert("QT_QPA_PLATFORM", "xcb");
        env.insert("LANG", strLang);
        env.insert("LC_ALL", strLang);
        env.remove("LANGUAGE");
        return env;
    }
    void start(QProcess& process, const QString& strLang = "C")
    {
        process.setProcessEnvironment(environment(strLang));
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process.start(TOOL_PATH, QStringList());
        QVERIFY(process.waitForStarted(30000));
    }
    static QString run(const QStringList& lstArg)
    {
        QProcess xdotool;
        xdotool.start("xdotool", lstArg);
        xdotool.waitForFinished(30000);
        return QString::fromUtf8(xdotool.readAllStandardOutput()).trimmed();
    }
    static QList<qulonglong> visibleWindowsOf(const QProcess& process)
    {
        QList<qulonglong> lstWindow;
        const QString strOut = run({"search", "--onlyvisible", "--pid", QString::number(process.processId())});
        for (const QString& str : strOut.split('\n', Qt::SkipEmptyParts))
            lstWindow << str.toULongLong();
        return lstWindow;
    }
    // The visible window of the process, waited for; 0 when none came. A box that is going away is waited out:
    // the answer is the window once it is the only one left.
    static qulonglong windowOf(const QProcess& process)
    {
        QElapsedTimer timer;
        timer.start();
        QList<qulonglong> lstWindow;
        while (timer.elapsed() < 30000) {
            lstWindow = visibleWindowsOf(process);
            if (lstWindow.size() == 1)
                return lstWindow.first();
            QTest::qWait(100);
        }
        return lstWindow.isEmpty() ? 0 : lstWindow.last();
    }
    static QString nameOf(qulonglong uWindow) { return run({"getwindowname", QString::number(uWindow)}); }
    static int widthOf(qulonglong uWindow)
    {
        const QString strGeometry = run({"getwindowgeometry", QString::number(uWindow)});
        const QRegularExpressionMatch match = QRegularExpression("Geometry: (\\d+)x(\\d+)").match(strGeometry);
        return match.hasMatch() ? match.captured(1).toInt() : -1;
    }
    static void press(qulonglong uWindow, const QString& strKeys)
    {
        run({"windowactivate", "--sync", QString::number(uWindow)});
        run({"key", "--clearmodifiers", strKeys});
    }
    static void stop(QProcess& process)
    {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished(30000);
        }
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        for (const char* szFolder : {"home", "config", "tmp", "root/TAVO Orvane Suite"})
            QVERIFY(QDir().mkpath(m_dir.path() + "/" + szFolder));
    }

    void secondCopyIsRefused()
    {
        QProcess first;
        start(first);
        const qulonglong uFirst = windowOf(first);
        QVERIFY(uFirst != 0);
        QCOMPARE(nameOf(uFirst), QString("OVS SettingTool"));
        QCOMPARE(widthOf(uFirst), 687);

        // The first start wrote the defaults where the viewer reads them.
        QSettings store(sandboxUserStore(m_dir.path() + "/config"), QSettings::IniFormat);
        QCOMPARE(store.value("env/RecPath").toString(), m_dir.path() + "/home");
        QCOMPARE(store.value("env/dial_skin").toString(), QString("def"));

        QProcess second;
        start(second);
        const qulonglong uBox = windowOf(second);
        QVERIFY(uBox != 0);
        QCOMPARE(nameOf(uBox), QString("OVS SettingTool"));
        QVERIFY(widthOf(uBox) < 680); // the critical box, not a second dialog
        QCOMPARE(second.state(), QProcess::Running);
        press(uBox, "Return");
        QVERIFY(second.waitForFinished(30000));
        QCOMPARE(second.exitStatus(), QProcess::NormalExit);
        QCOMPARE(second.exitCode(), 255);

        // The first copy is not disturbed: still running, its window still there, and it ends normally.
        QCOMPARE(first.state(), QProcess::Running);
        QCOMPARE(windowOf(first), uFirst);
        press(uFirst, "alt+F4");
        QVERIFY(first.waitForFinished(30000));
        QCOMPARE(first.exitStatus(), QProcess::NormalExit);
        QCOMPARE(first.exitCode(), 0);
    }

    void refusalInTheUsersLanguage()
    {
        QProcess first;
        start(first, "ja_JP.UTF-8");
        const qulonglong uFirst = windowOf(first);
        QVERIFY(uFirst != 0);
        QCOMPARE(nameOf(uFirst), QString("OVS 設定ツール"));
        QProcess second;
        start(second, "ja_JP.UTF-8");
        const qulonglong uBox = windowOf(second);
        QCOMPARE(nameOf(uBox), QString("OVS 設定ツール"));
        press(uBox, "Escape");
        QVERIFY(second.waitForFinished(30000));
        QCOMPARE(second.exitCode(), 255);
        stop(first);
    }

    void closeQuestionThroughTheWindowManager()
    {
        // A skin stored as "Skin" is no skin the tool knows: it shows the standard one, so closing asks.
        QSettings store(sandboxUserStore(m_dir.path() + "/config"), QSettings::IniFormat);
        store.setValue("env/dial_skin", "Skin");
        store.sync();
        struct stCase
        {
            const char* szKeys;
            bool bClosed;
            const char* szStored;
        };
        // Focus starts on the default button, Cancel; the button row reads Yes, No, Cancel.
        const stCase aCase[] = {
            {"Escape", false, "Skin"}, {"shift+Tab space", true, "Skin"}, {"shift+Tab shift+Tab space", true, "def"}};
        for (const stCase& c : aCase) {
            QProcess tool;
            start(tool);
            const qulonglong uWindow = windowOf(tool);
            QVERIFY(uWindow != 0);
            press(uWindow, "alt+F4");
            QElapsedTimer timer;
            timer.start();
            qulonglong uBox = 0;
            while (!uBox && timer.elapsed() < 30000) {
                for (qulonglong u : visibleWindowsOf(tool)) {
                    if (u != uWindow)
                        uBox = u;
                }
                QTest::qWait(100);
            }
            QVERIFY2(uBox != 0, c.szKeys);
            // Keys go where the focus is: the box must hold it before they are typed.
            run({"windowactivate", "--sync", QString::number(uBox)});
            run(QStringList{"key", "--clearmodifiers", "--delay", "100"} + QString::fromLatin1(c.szKeys).split(' '));
            // A closing tool is waited for as long as a loaded machine needs; one that stays open gets 3 s to
            // show that it does.
            QCOMPARE(tool.waitForFinished(c.bClosed ? 30000 : 3000), c.bClosed);
            if (!c.bClosed) {
                QCOMPARE(windowOf(tool), uWindow);
                stop(tool);
            } else {
                QCOMPARE(tool.exitCode(), 0);
            }
            store.sync();
            QCOMPARE(store.value("env/dial_skin").toString(), QString(c.szStored));
        }
    }

    void startsAfterTheFirstWasKilled()
    {
        QProcess first;
        start(first);
        QVERIFY(windowOf(first) != 0);
        ::kill(pid_t(first.processId()), SIGKILL);
        QVERIFY(first.waitForFinished(30000));
        QCOMPARE(first.exitStatus(), QProcess::CrashExit);

        QProcess next;
        start(next);
        const qulonglong uWindow = windowOf(next);
        QVERIFY(uWindow != 0);
        QCOMPARE(widthOf(uWindow), 687);
        // And it refuses the copy after it in turn.
        QProcess another;
        start(another);
        const qulonglong uBox = windowOf(another);
        QVERIFY(uBox != 0 && widthOf(uBox) < 680);
        press(uBox, "Return");
        QVERIFY(another.waitForFinished(30000));
        QCOMPARE(another.exitCode(), 255);
        press(uWindow, "alt+F4");
        QVERIFY(next.waitForFinished(30000));
        QCOMPARE(next.exitCode(), 0);
    }
};

QTEST_GUILESS_MAIN(TstToolProcess)
#include "tst_toolprocess.moc"
