// The start-up: the single-instance check before the log, the screen choice, the dial skin and the hub's
// first placement, with fake windows and rig QML roots.
#include "ClAppCheck.h"
#include "ClSetting.h"
#include "CmnFunction.h"
#include "HubFakes.h"
#include "OVS_Application.h"
#include "SettingsSandbox.h"
#include "TvDialView.h"
#include "ViewerResources.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QQmlContext>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QTranslator>
#include <QtTest>

// Start-up tests of OVS_Application with fake parts and a test log. They run in a HOME and TMPDIR
// of their own, and any warning during a test fails it.
class TstOvsApplication : public QObject
{
    Q_OBJECT

    QTemporaryDir m_home;
    // Used as TMPDIR, so the log files present before and after a start-up can be compared.
    QTemporaryDir m_tmp;
    // Passed to every FakeParts that the application's parts factory makes.
    RigLog m_log;

    // Builds an application whose parts are FakeParts writing to m_log. Its screen source reports
    // the given rectangles and primary index. Its monitor prompt returns answer without a dialog
    // and counts each call in *asked, so the counter must outlive the application.
    std::unique_ptr<OVS_Application> makeApp(const QList<QRect>& screens, int primary, int answer, int* asked)
    {
        auto app = std::make_unique<OVS_Application>([this] { return std::make_unique<FakeParts>(&m_log); });
        app->setScreenSource([screens, primary](int* p) {
            *p = primary;
            return screens;
        });
        app->setMonitorPrompt([answer, asked](QWidget*) {
            ++*asked;
            return answer;
        });
        return app;
    }
    // Reads a key through a fresh ClSetting, so the value is what the settings hold at the moment
    // of the call.
    static QVariant stored(const char* key) { return ClSetting().getValue(QString::fromLatin1(key)); }

private slots:
    // HOME, TMPDIR and the content root are set before any settings or application object exists.
    // The software scene graph lets the QML windows be made without a GPU.
    void initTestCase()
    {
        QVERIFY(m_home.isValid() && m_tmp.isValid());
        qputenv("HOME", m_home.path().toUtf8());
        qputenv("TMPDIR", m_tmp.path().toUtf8());
        qputenv("TAVO_OVS_ROOT", (m_home.path() + "/root").toUtf8());
        QQuickWindow::setSceneGraphBackend(QSGRendererInterface::Software);
        Q_INIT_RESOURCE(hubrigs);
        initViewerResources();
        useSettingsSandbox(m_home.path() + "/config");
        WarningWatch::install();
    }
    // Warnings left over from earlier work are dropped so that cleanup judges only this test's own
    // warnings.
    void init() { WarningWatch::take(); }
    void cleanup()
    {
        const QStringList warnings = WarningWatch::take();
        QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join('\n')));
    }

    void refusedSecondCopyLeavesTheLogsAlone()
    {
        // Holding the family key as the first instance makes the application's own check find a
        // copy already running.
        ClAppCheck running(QString::fromLatin1(OVS_Application::kFamilyKey));
        QCOMPARE(running.doIExistQDR(), int(ClAppCheck::eNOT_EXIST));
        ClSetting().setValue("env/lognum", 2);
        // The log files and env/lognum are recorded before start-up, so a refused start-up that
        // touched either would show here.
        const QStringList before = QDir(m_tmp.path()).entryList(QDir::Files);
        int asked = 0;
        auto app = makeApp({QRect(0, 0, 1920, 1080)}, 0, QMessageBox::Yes, &asked);
        QCOMPARE(app->startup_sequence(), -1);
        QCOMPARE(app->getErrorString(), running.getErrorStringDef(ClAppCheck::eEXIST));
        QVERIFY(!app->getErrorString().isEmpty());
        QCOMPARE(QDir(m_tmp.path()).entryList(QDir::Files), before);
        QCOMPARE(stored("env/lognum").toInt(), 2);
        QVERIFY(!app->hub());
        // A failed start-up leaves env/uvc_stream = false.
        ClSetting().setValue("env/uvc_stream", true);
        // Destroying the application is what writes env/uvc_stream back.
        app.reset();
        QCOMPARE(stored("env/uvc_stream").toBool(), false);
    }

    void settingsNameIsNotTranslated()
    {
        // A translator that appends " (de)" to every text. isEmpty returns false so that Qt
        // consults it.
        struct Renaming : QTranslator
        {
            bool isEmpty() const override { return false; }
            QString translate(const char*, const char* s, const char*, int) const override
            {
                return QString::fromUtf8(s) + " (de)";
            }
        } renaming;
        QCoreApplication::installTranslator(&renaming);
        int asked = 0;
        // With two screens and a Cancel answer, the prompt is asked once and start-up ends with
        // -1. The settings name is read before the translator is removed.
        auto app = makeApp({QRect(0, 0, 1920, 1080), QRect(1920, 0, 1280, 1024)}, 0, QMessageBox::Cancel, &asked);
        const int result = app->startup_sequence();
        const QString name = ClSettingSetting::getInstance()->m_qstrApplication;
        QCoreApplication::removeTranslator(&renaming);
        QCOMPARE(result, -1);
        QCOMPARE(asked, 1);
        QCOMPARE(name, QString("TAVO Orvane Suite"));
    }

    void screenChoice_data()
    {
        QTest::addColumn<QList<QRect>>("screens");
        QTest::addColumn<int>("primary");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QPoint>("origin");
        QTest::addColumn<QVariant>("written");
        const QRect a(0, 0, 1920, 1080), b(1920, 0, 1280, 1024), c(3200, 0, 800, 600);
        // Yes keeps the primary screen; No takes the screen after the primary, wrapping round.
        // With three screens, primary 2 wraps to screen 0 at (0, 0), and primary 1 gives screen 2
        // at (3200, 0). The answer is stored only when a prompt was shown and not dismissed.
        QTest::newRow("one screen") << QList<QRect>{a} << 0 << int(QMessageBox::No) << true << QPoint(0, 0)
                                    << QVariant();
        QTest::newRow("two, secondary") << QList<QRect>{a, b} << 0 << int(QMessageBox::No) << true << QPoint(1920, 0)
                                        << QVariant(false);
        QTest::newRow("two, primary") << QList<QRect>{a, b} << 0 << int(QMessageBox::Yes) << true << QPoint(0, 0)
                                      << QVariant(true);
        QTest::newRow("three, primary 2 wraps")
            << QList<QRect>{a, b, c} << 2 << int(QMessageBox::No) << true << QPoint(0, 0) << QVariant(false);
        QTest::newRow("three, primary 1")
            << QList<QRect>{a, b, c} << 1 << int(QMessageBox::No) << true << QPoint(3200, 0) << QVariant(false);
        QTest::newRow("dismissed") << QList<QRect>{a, b} << 0 << int(QMessageBox::Cancel) << false << QPoint(0, 0)
                                   << QVariant();
    }
    void screenChoice()
    {
        QFETCH(QList<QRect>, screens);
        QFETCH(int, primary);
        QFETCH(int, answer);
        QFETCH(bool, accepted);
        QFETCH(QPoint, origin);
        QFETCH(QVariant, written);
        ClSetting().remove("env/UsePrimaryMonitor");
        int asked = 0;
        auto app = makeApp(screens, primary, answer, &asked);
        QCOMPARE(app->funcMonitorSelection(), accepted);
        // The prompt appears only with two or more screens.
        QCOMPARE(asked, screens.size() >= 2 ? 1 : 0);
        QCOMPARE(stored("env/UsePrimaryMonitor"), written);
        if (!accepted)
            return;
        QCOMPARE(app->origin(), origin);
        // The hub gets the same screen.
        QVERIFY(app->createObjects());
        QCOMPARE(app->hub()->screenRect().topLeft(), origin);
        app->releaseHub();
    }

    void dialSkin_data()
    {
        QTest::addColumn<QVariant>("skin");
        QTest::addColumn<QString>("source");
        // Only the exact value "skin" selects the skin QML. "Skin" with a capital, "def" and an
        // absent key all give the default dial.
        QTest::newRow("skin") << QVariant("skin") << "qrc:/qml/DialMenuSkin.qml";
        QTest::newRow("def") << QVariant("def") << "qrc:/qml/DialMenu.qml";
        QTest::newRow("Skin") << QVariant("Skin") << "qrc:/qml/DialMenu.qml";
        QTest::newRow("absent") << QVariant() << "qrc:/qml/DialMenu.qml";
    }
    void dialSkin()
    {
        QFETCH(QVariant, skin);
        QFETCH(QString, source);
        if (skin.isValid())
            ClSetting().setValue("env/dial_skin", skin);
        else
            ClSetting().remove("env/dial_skin");
        int asked = 0;
        auto app = makeApp({QRect(0, 0, 960, 540)}, 0, QMessageBox::Yes, &asked);
        QVERIFY(app->funcMonitorSelection());
        // The hub's QML roots reach the test log.
        QVERIFY(app->createObjects());
        TvDialView* hub = app->hub();
        QCOMPARE(hub->source().toString(), source);
        QVERIFY(hub->flags() & Qt::WindowStaysOnTopHint);
        QVERIFY(hub->flags() & Qt::WindowDoesNotAcceptFocus);
        // The first mask is scaled to the half-size screen: the 300-pixel dial is masked at 150.
        QCOMPARE(hub->scaleX(), 0.5);
        QVERIFY(hub->mask().boundingRect().width() <= 150);
        const QRect first = hub->mask().boundingRect();
        // Calling the normal-mask slot again must give the same bounds, which shows that the first
        // mask was already the normal one.
        hub->slotChangeNomalMask();
        QCOMPARE(hub->mask().boundingRect(), first);
        app->releaseHub();
    }

    // The background list is written when absent, with the four default pictures, and left alone when present.
    // The shipped backgrounds (files only) reach "default" either way, each copied once: a file already there,
    // such as one the user changed, is never written over.
    // clang-format off
    void favoriteBackgroundList_data()
    {
        QTest::addColumn<bool>("present");
        QTest::addColumn<QStringList>("expected");
        // Absent: the list is written with the four defaults. Present: a list with empty slots
        // must read back exactly as it was written.
        QTest::newRow("absent") << false << QStringList{"default/Background_grid.png", "default/Background_line.png",
                                                               "default/Background_graph.png", "default/WritingPaper.jpg"};
        QTest::newRow("present") << true << QStringList{"mine/a.png", "", "mine/c.png", ""};
    }
    // clang-format on
    void favoriteBackgroundList()
    {
        QFETCH(bool, present);
        QFETCH(QStringList, expected);
        // The shipped folder gets two top-level files and one in a subfolder. Only the top-level
        // two may reach "default".
        const QString shipped = m_home.path() + "/common/Background";
        QDir(m_home.path() + "/common").removeRecursively();
        QVERIFY(QDir().mkpath(shipped + "/sub"));
        auto write = [](const QString& path, const QByteArray& text) {
            QFile f(path);
            return f.open(QIODevice::WriteOnly) && f.write(text) == text.size();
        };
        auto read = [](const QString& path) {
            QFile f(path);
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(none)");
        };
        QVERIFY(write(shipped + "/Background_grid.png", "grid"));
        QVERIFY(write(shipped + "/WritingPaper.jpg", "paper"));
        QVERIFY(write(shipped + "/sub/inner.png", "inner"));
        // A system-scope settings file inside the test home lets env/SRSDatasPath be set for the
        // system scope. The key is removed right after the preparation.
        ClSettingSetting::getInstance()->setPfile(m_home.path() + "/system.plist", true);
        ClSetting().setValue("env/SRSDatasPath", m_home.path() + "/common", QSettings::SystemScope);

        const QString folder = m_home.path() + "/TAVO Orvane Suite/MyBackground";
        QDir(folder).removeRecursively();
        QVERIFY(QDir().mkpath(folder + "/default"));
        QVERIFY(write(folder + "/default/WritingPaper.jpg", "changed by the user"));
        const QString list = folder + "/favoriteBG.fvl";
        QByteArray before;
        if (present) {
            writeFavoriteBGList(expected);
            before = read(list);
        }
        OVS_Application::prepareContentFolders();
        ClSetting().remove("env/SRSDatasPath", QSettings::SystemScope);
        QVERIFY(QFile::exists(list));
        QCOMPARE(readFavoriteBGList(false), expected);
        // before is non-empty only in the "present" row, where the list file's bytes must be
        // unchanged.
        if (!before.isEmpty())
            QCOMPARE(read(list), before);
        QCOMPARE(QDir(folder + "/default").entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name),
                 (QStringList{"Background_grid.png", "WritingPaper.jpg"}));
        QCOMPARE(read(folder + "/default/Background_grid.png"), QByteArray("grid"));
        QCOMPARE(read(folder + "/default/WritingPaper.jpg"), QByteArray("changed by the user"));
    }

    // A save-folder setting that names a plain file: the start-up tells the teacher, without blocking, where the
    // captures and recordings go instead.
    void folderFallbackIsShown()
    {
        const QString plain = m_home.path() + "/plain";
        {
            QFile f(plain);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("not a folder");
        }
        ClSetting().setValue("env/RecPath", plain);
        // The guard removes the setting even when a check below ends the test early.
        auto restore = qScopeGuard([] { ClSetting().remove("env/RecPath"); });
        QString setting;
        const QString folder = OVS_Application::prepareContentFolders(&setting);
        // The preparation logs one warning line; taking it here keeps cleanup from failing the
        // test.
        WarningWatch::take(); // the log line
        QCOMPARE(setting, plain);
        QCOMPARE(folder, m_home.path() + "/TAVO Orvane Suite/rec");
        QPointer<QMessageBox> box = OVS_Application::showFolderFallback(setting, folder);
        QVERIFY(box && box->isVisible());
        QVERIFY(!box->isModal());
        QVERIFY(!QApplication::activeModalWidget());
        QVERIFY(box->windowFlags() & Qt::WindowStaysOnTopHint);
        QCOMPARE(box->windowTitle(), QString("TAVO Orvane Suite"));
        QCOMPARE(box->text(),
                 "The save folder in the settings cannot be used:\n" + plain
                     + "\n\nCaptures and recordings are saved in:\n" + folder);
        box->button(QMessageBox::Ok)->click();
        // Waits until the box, after OK, is deleted and the QPointer has become null.
        QTRY_VERIFY(!box);
        ClSetting().remove("env/RecPath");
        // With no save-folder setting there is no fallback, and the result is an empty string.
        QCOMPARE(OVS_Application::prepareContentFolders(), QString());
    }

    // The free-space warning at start: shown (modal, on top, with the application's title, its text and two
    // buttons) only when the content root's volume is short of space; Close ends it and start-up goes on.
    void freeSpaceWarning_data()
    {
        QTest::addColumn<bool>("valid");
        QTest::addColumn<quint64>("availBlocks");
        QTest::addColumn<bool>("shown");
        // 4096-byte blocks on a 100 GiB volume.
        QTest::newRow("plenty") << true << quint64(20000000) << false;
        QTest::newRow("under 500 MiB free") << true << quint64(127999) << true;
        QTest::newRow("500 MiB free, 99% used") << true << quint64(128000) << true;
        QTest::newRow("96% used") << true << quint64(1048576) << true;
        QTest::newRow("95% used") << true << quint64(1310720) << false;
        QTest::newRow("unreadable") << false << quint64(20000000) << true;
    }
    void freeSpaceWarning()
    {
        QFETCH(bool, valid);
        QFETCH(quint64, availBlocks);
        QFETCH(bool, shown);
        int asked = 0;
        auto app = makeApp({QRect(0, 0, 1920, 1080)}, 0, QMessageBox::Yes, &asked);
        int reads = 0;
        // The disk figures must be read exactly once per start-up check.
        app->setDiskSource([&] {
            ++reads;
            stDiskFigures figures;
            figures.bValid = valid;
            figures.ullFragment = 4096;
            figures.ullBlocks = 26214400;
            figures.ullAvail = availBlocks;
            return figures;
        });
        QString seen;
        // The warning runs its own modal loop inside warnIfShortOfSpace, so a timer polls every 20
        // ms. It records the dialog's class, title, modality, flags and texts, then presses Close.
        // If no dialog ever shows, seen stays empty.
        QTimer closer;
        connect(&closer, &QTimer::timeout, this, [&] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!dialog || !dialog->isVisible())
                return;
            closer.stop();
            QStringList texts;
            for (QLabel* label : dialog->findChildren<QLabel*>())
                texts << label->text();
            QPushButton* close = nullptr;
            for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
                texts << button->text();
                if (button->text() == "Close")
                    close = button;
            }
            seen = QStringList{dialog->metaObject()->className(), dialog->windowTitle(),
                               dialog->isModal() ? "modal" : "modeless",
                               dialog->windowFlags() & Qt::WindowStaysOnTopHint ? "on top" : "below"}
                       .join('|')
                + '|' + texts.join('|');
            if (close)
                close->click();
            else
                dialog->reject();
        });
        closer.start(20);
        QCOMPARE(app->warnIfShortOfSpace(), shown);
        QCOMPARE(reads, 1);
        QCOMPARE(seen,
                 shown ? QString("ClWidgetDiskWarning|TAVO Orvane Suite|modal|on top|Not enough space.|"
                                 "Open Folder|Close")
                       : QString());
        // No modal dialog may be left open afterwards.
        QVERIFY(!QApplication::activeModalWidget());
    }

    void chosenScreenWrapsAround()
    {
        // Without the primary flag, the screen after the index is chosen, wrapping from 2 to 0.
        // With the flag, the indexed screen itself is chosen. An empty list gives a null
        // rectangle.
        const QList<QRect> s{QRect(0, 0, 10, 10), QRect(10, 0, 10, 10), QRect(20, 0, 10, 10)};
        QCOMPARE(OVS_Application::chosenScreen(s, 2, false), s[0]);
        QCOMPARE(OVS_Application::chosenScreen(s, 0, false), s[1]);
        QCOMPARE(OVS_Application::chosenScreen(s, 1, true), s[1]);
        QCOMPARE(OVS_Application::chosenScreen({}, 0, true), QRect());
    }
};

QTEST_MAIN(TstOvsApplication)
#include "tst_ovsapplication.moc"
