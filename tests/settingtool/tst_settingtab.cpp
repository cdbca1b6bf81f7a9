/*
 * Drives the Setting tab of the real settings dialog against the fixture's temporary home, install
 * root and settings store, with the fake platform answering folder choosers and message boxes.
 * Each test arranges stored values or files first, opens the dialog unshown, and then reads the
 * form's widgets, the stored settings and the fake's records. Values reach the store on OK through
 * procPushedOK, so many tests compare the stored value before and after it. Failed writes are
 * produced by lowering the process file-size limit. A second thread watching FIFOs shows whether
 * the restore opened any of them.
 */
#include "ClPXGSettingTool.h"
#include "ClTotalSettingSave.h"
#include "ClTotalSettingTab.h"
#include "ToolTestSupport.h"
#include "ui_ClPXGSettingTool.h"

#include <QApplication>
#include <QtTest>

#include <atomic>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <memory>
#include <sys/resource.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

// The Setting tab on real folders and a real settings store: the content root, the writability test, the
// background folder, the default backgrounds and the dial skin.
class TstSettingTab : public QObject
{
    Q_OBJECT
private:
    // One fixture serves the whole case: the temporary folder and the settings sandbox live until
    // the case ends, while init and cleanup renew the platform and the dialog.
    ToolFixture m_fix;

    Ui::ClPXGSettingTool* ui() const { return m_fix.pTool->form(); }
    ClTotalSettingSave* contents() const { return m_fix.pTool->settingTab()->contents(); }
    ClTotalSettingTab* settingTab() const { return m_fix.pTool->settingTab(); }
    void open() { m_fix.open(false); }
    // Reads the store on every call, so it shows what was written there, not what the dialog
    // holds.
    static QVariant stored(const char* szKey) { return ClSetting().getValue(QLatin1String(szKey)); }
    // The family folder under a root, which holds MyBackground and the default backgrounds.
    QString family(const QString& strRoot) const { return strRoot + "/TAVO Orvane Suite"; }

    // Writes of more than nBytes bytes fail while the object lives.
    struct FileSizeLimit
    {
        // Holds the limits from before the change, which the destructor puts back.
        rlimit old{};
        explicit FileSizeLimit(rlim_t nBytes)
        {
            // Going past the limit raises SIGXFSZ, which ends the process by default; ignoring the
            // signal makes the write fail with an error instead.
            std::signal(SIGXFSZ, SIG_IGN);
            getrlimit(RLIMIT_FSIZE, &old);
            rlimit limit = old;
            // Only the soft limit is lowered, so raising it back up to the old value needs no
            // privilege.
            limit.rlim_cur = nBytes;
            setrlimit(RLIMIT_FSIZE, &limit);
        }
        ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &old); }
    };

private slots:
    void initTestCase() { m_fix.initCase(); }
    void init() { m_fix.initTest(); }
    void cleanup() { m_fix.cleanupTest(); }

    void firstStartWritesTheDefaults()
    {
        // With nothing stored, the content root defaults to the home folder and the skin to def,
        // and both are written on open without any box.
        open();
        QCOMPARE(ui()->lineEdit_TSSContents->text(), m_fix.env.home());
        QCOMPARE(stored("env/RecPath").toString(), m_fix.env.home());
        QCOMPARE(stored("env/dial_skin").toString(), QString("def"));
        QVERIFY(ui()->pRBtnLeft->isChecked());
        // Writing those defaults on open does not count as a change by the user.
        QVERIFY(!settingTab()->isChanged());
        QVERIFY(m_fix.pPlatform->lstBox.isEmpty());
    }

    void storedRootIsShown()
    {
        const QString strRoot = m_fix.env.work() + "/content";
        QDir().mkpath(strRoot);
        ClSetting().setValue("env/RecPath", strRoot);
        open();
        QCOMPARE(ui()->lineEdit_TSSContents->text(), strRoot);
        QVERIFY(!settingTab()->isChanged());
    }

    void missingStoredRootIsKeptUntilOk()
    {
        // An unmounted drive: the home folder stands in, the stored root stays, and nothing counts as changed.
        const QString strGone = m_fix.env.work() + "/usbstick/lessons";
        ClSetting().setValue("env/RecPath", strGone);
        open();
        QCOMPARE(ui()->lineEdit_TSSContents->text(), m_fix.env.home());
        QCOMPARE(stored("env/RecPath").toString(), strGone);
        QVERIFY(!settingTab()->isChanged());
        QVERIFY(contents()->getFolderPathPXG() == m_fix.env.home());
        // Closing the dialog without OK must not overwrite the stored root with the home folder
        // that was shown.
        m_fix.pTool.reset();
        QCOMPARE(stored("env/RecPath").toString(), strGone);

        // Back again, the drive shows; OK without it stores what was shown.
        QDir().mkpath(strGone);
        open();
        QCOMPARE(ui()->lineEdit_TSSContents->text(), strGone);
        m_fix.pTool.reset();
        // Removing the folder again before the next open makes the home folder show, so OK then
        // stores home.
        QDir(m_fix.env.work() + "/usbstick").removeRecursively();
        open();
        QVERIFY(settingTab()->procPushedOK());
        QCOMPARE(stored("env/RecPath").toString(), m_fix.env.home());
    }

    void skin_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("right");
        QTest::addColumn<bool>("changed");
        // Only the exact strings def and skin are known; Skin with a different case, any other
        // word, or an empty value shows the left button, counts as changed, and is stored as def
        // on OK.
        QTest::newRow("def") << "def" << false << false;
        QTest::newRow("skin") << "skin" << true << false;
        QTest::newRow("Skin") << "Skin" << false << true;
        QTest::newRow("other") << "round" << false << true;
        QTest::newRow("empty") << "" << false << true;
    }
    void skin()
    {
        QFETCH(QString, value);
        QFETCH(bool, right);
        QFETCH(bool, changed);
        ClSetting().setValue("env/dial_skin", value);
        open();
        QCOMPARE(ui()->pRBtnRight->isChecked(), right);
        QCOMPARE(ui()->pRBtnLeft->isChecked(), !right);
        QCOMPARE(settingTab()->isChanged(), changed);
        QVERIFY(settingTab()->procPushedOK());
        QCOMPARE(stored("env/dial_skin").toString(), QString(right ? "skin" : "def"));
        QVERIFY(!settingTab()->isChanged());
    }

    void skinChoiceIsStoredOnOk()
    {
        open();
        ui()->pRBtnRight->setChecked(true);
        QVERIFY(ui()->pRBtnRight->isChecked() && !ui()->pRBtnLeft->isChecked());
        QVERIFY(settingTab()->isChanged());
        QCOMPARE(stored("env/dial_skin").toString(), QString("def"));
        // procPushedOK emits sigEnd exactly once, carrying the tab as a ClTabAbst pointer.
        QSignalSpy spyEnd(settingTab(), &ClTabAbst::sigEnd);
        QVERIFY(settingTab()->procPushedOK());
        QCOMPARE(spyEnd.count(), 1);
        QCOMPARE(spyEnd[0][0].value<ClTabAbst*>(), static_cast<ClTabAbst*>(settingTab()));
        QCOMPARE(stored("env/dial_skin").toString(), QString("skin"));
    }

    // clang-format off
    void createCheck_data()
    {
        QTest::addColumn<QString>("folder");   // under the work folder
        QTest::addColumn<QString>("prepare");  // "", "file", "folder", "limit"
        QTest::addColumn<bool>("writable");
        // test12456789 is the name of the check's trial folder, so the file and folder rows place
        // something of that name to collide with it.
        QTest::newRow("existing folder") << "a" << "" << true;
        QTest::newRow("missing parents") << "x/y/z" << "" << true;
        QTest::newRow("test folder taken by a file") << "a" << "file" << false;
        QTest::newRow("test folder already there") << "a" << "folder" << true;
        // A 300-character name is longer than the usual 255-byte limit for a single name, so
        // making the folder fails.
        QTest::newRow("name too long") << "new/" + QString(300, 'n') << "" << false;
        // In the limit row the folders can be made, but files are capped at 2 bytes, so a trial
        // write of more bytes fails.
        QTest::newRow("disk refuses the bytes") << "x/y" << "limit" << false;
    }
    // clang-format on
    void createCheck()
    {
        QFETCH(QString, folder);
        QFETCH(QString, prepare);
        QFETCH(bool, writable);
        open();
        QDir().mkpath(m_fix.env.work() + "/a");
        if (prepare == "file")
            ToolTestEnv::writeFile(m_fix.env.work() + "/a/test12456789", "mine");
        if (prepare == "folder")
            ToolTestEnv::writeFile(m_fix.env.work() + "/a/test12456789/keep.txt", "mine");
        // The tree is taken after preparing, so anything the check made, such as missing parents
        // like x/y/z, must be gone again afterwards.
        const QStringList lstBefore = ToolTestEnv::tree(m_fix.env.work());
        bool bResult;
        if (prepare == "limit") {
            // The limit lasts only for this block, so opening the dialog and reading the tree are
            // not affected by it.
            FileSizeLimit limit(2);
            bResult = contents()->createCheck(m_fix.env.work() + "/" + folder);
        } else {
            bResult = contents()->createCheck(m_fix.env.work() + "/" + folder);
        }
        QCOMPARE(bResult, writable);
        // Whatever the answer, the test leaves nothing of its own behind.
        QCOMPARE(ToolTestEnv::tree(m_fix.env.work()), lstBefore);
    }

    // clang-format off
    void browse_data()
    {
        QTest::addColumn<QString>("chosen");    // "" cancelled, "same", "new", "bad"
        QTest::addColumn<int>("answer");        // to the warning
        QTest::addColumn<QString>("boxes");     // kinds of box shown
        QTest::addColumn<bool>("taken");
        // An answer of 0 is NoButton, the value the fake gives for a box closed without a choice;
        // rows with no box never use theirs.
        QTest::newRow("cancelled") << "" << 0 << "" << false;
        QTest::newRow("same folder") << "same" << 0 << "" << false;
        QTest::newRow("new, OK") << "new" << int(QMessageBox::Ok) << "warning" << true;
        QTest::newRow("new, Cancel") << "new" << int(QMessageBox::Cancel) << "warning" << false;
        QTest::newRow("new, box closed") << "new" << 0 << "warning" << false;
        QTest::newRow("not writable") << "bad" << 0 << "critical" << false;
    }
    // clang-format on
    void browse()
    {
        QFETCH(QString, chosen);
        QFETCH(int, answer);
        QFETCH(QString, boxes);
        QFETCH(bool, taken);
        open();
        // The box title is expected to be the tool's fixed name, so changing the application name
        // catches a box that takes its title from it.
        QCoreApplication::setApplicationName("Somebody else");
        const QString strNew = m_fix.env.work() + "/new root";
        QDir().mkpath(strNew);
        // A file named like the trial folder makes the bad folder fail the writability check.
        ToolTestEnv::writeFile(m_fix.env.work() + "/bad/test12456789", "a file where the test folder goes");
        // same chooses the home folder that is already shown, and cancelled returns an empty
        // string.
        m_fix.pPlatform->strFolderAnswer = chosen == "same" ? m_fix.env.home()
            : chosen == "new"                               ? strNew
            : chosen == "bad"                               ? m_fix.env.work() + "/bad"
                                                            : QString();
        m_fix.pPlatform->lstAnswer = {QMessageBox::StandardButton(answer)};

        ui()->pButton_TSSRefContents->click();

        QCOMPARE(m_fix.pPlatform->nChooser, 1);
        // The chooser is parented to the category tab, captioned Open, and started at the root
        // that is shown.
        QCOMPARE(m_fix.pPlatform->pChooserParent, ui()->tabCategory);
        QCOMPARE(m_fix.pPlatform->strChooserCaption, QString("Open"));
        QCOMPARE(m_fix.pPlatform->strChooserStart, m_fix.env.home());
        // Choosing the shown folder or cancelling shows no box, a new writable folder shows one
        // warning, and an unwritable one shows one critical box.
        QCOMPARE(m_fix.pPlatform->lstBox.size(), boxes.isEmpty() ? 0 : 1);
        if (boxes == "warning") {
            const stShownBox& box = m_fix.pPlatform->lstBox[0];
            QCOMPARE(box.eIcon, QMessageBox::Warning);
            QCOMPARE(box.lstValue, (QList<QMessageBox::StandardButton>{QMessageBox::Ok, QMessageBox::Cancel}));
            QCOMPARE(box.eDefault, QMessageBox::Ok);
            QCOMPARE(box.strTitle, QString("OVS SettingTool"));
            QCOMPARE(box.pParent, ui()->tabCategory);
            QCOMPARE(box.strText, QString("The stored data can not be seen in the past.Do you want to change?"));
        } else if (boxes == "critical") {
            const stShownBox& box = m_fix.pPlatform->lstBox[0];
            QCOMPARE(box.eIcon, QMessageBox::Critical);
            QCOMPARE(box.lstValue, (QList<QMessageBox::StandardButton>{QMessageBox::Ok}));
            QCOMPARE(box.strTitle, QString("OVS SettingTool"));
            QCOMPARE(box.strText, QString("Can not create the folder.Please select Another folder."));
        }
        QCOMPARE(ui()->lineEdit_TSSContents->text(), taken ? strNew : m_fix.env.home());
        QCOMPARE(settingTab()->isChanged(), taken);
        // Nothing is stored before OK.
        QCOMPARE(stored("env/RecPath").toString(), m_fix.env.home());
        // The check on the new folder leaves no trial folder behind.
        QVERIFY(!QFileInfo::exists(strNew + "/test12456789"));
        // OK stores the new root in the rows that took it, and stores home again in all the
        // others.
        QVERIFY(settingTab()->procPushedOK());
        QCOMPARE(stored("env/RecPath").toString(), taken ? strNew : m_fix.env.home());
    }

    void openBackgroundFolderOfTheShownRoot()
    {
        open();
        const QString strNew = m_fix.env.work() + "/chosen";
        QDir().mkpath(strNew);
        m_fix.pPlatform->strFolderAnswer = strNew;
        m_fix.pPlatform->lstAnswer = {QMessageBox::Ok};
        ui()->pButton_TSSRefContents->click();
        QCOMPARE(ui()->lineEdit_TSSContents->text(), strNew);
        // Clearing the warning from the browse lets the later checks count only boxes raised by
        // opening.
        m_fix.pPlatform->lstBox.clear();

        // The background folder follows the root that is shown, not the stored home, and is made
        // before it is opened.
        ui()->pButton_TSSOpenBackgraund->click();
        const QString strBackground = family(strNew) + "/MyBackground";
        QCOMPARE(m_fix.pPlatform->lstOpened, QStringList{strBackground});
        QVERIFY(QFileInfo(strBackground).isDir());
        QVERIFY(!QFileInfo::exists(family(m_fix.env.home())));
        QVERIFY(m_fix.pPlatform->lstBox.isEmpty());

        // A folder that cannot be made is not opened, and nothing is said.
        QVERIFY(!contents()->openFolder(
            m_fix.env.work() + "/chosen/TAVO Orvane Suite/MyBackground/" + QString(300, 'x'), true));
        // Passing false for a missing folder also returns false, and nothing is opened.
        QVERIFY(!contents()->openFolder(m_fix.env.work() + "/missing", false));
        // Only the opening from the button is recorded.
        QCOMPARE(m_fix.pPlatform->lstOpened.size(), 1);
        QVERIFY(m_fix.pPlatform->lstBox.isEmpty());
    }

    void restore_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("code");
        // Each failing row breaks one step of the restore and expects that step's negative code in
        // the warning; the last two rows restore fully.
        QTest::newRow("-1: no data path") << "nodata" << -1;
        QTest::newRow("-2: no Background folder") << "nosource" << -2;
        QTest::newRow("-3: background folder cannot be made") << "nobackground" << -3;
        QTest::newRow("-4: default folder cannot be made") << "nodefault" << -4;
        QTest::newRow("-5: a copy fails") << "copyfails" << -5;
        QTest::newRow("copied") << "" << 0;
        QTest::newRow("copied, data path with final slash") << "slash" << 0;
    }
    void restore()
    {
        QFETCH(QString, kind);
        QFETCH(int, code);
        const QString strData = m_fix.env.work() + "/data";
        // The source holds two pictures, a subfolder and a hidden file; only the two visible
        // top-level pictures are expected in the copy.
        ToolTestEnv::writeFile(strData + "/Background/Background_grid.png", QByteArray(100, 'g'));
        ToolTestEnv::writeFile(strData + "/Background/b_line.png", QByteArray(100, 'l'));
        ToolTestEnv::writeFile(strData + "/Background/sub/inner.png", "inner");
        ToolTestEnv::writeFile(strData + "/Background/.hidden.png", "hidden");
        if (kind != "nodata")
            ClSetting().setValue("env/SRSDatasPath", kind == "slash" ? strData + "/" : strData, QSettings::SystemScope);
        if (kind == "nosource")
            QDir(strData + "/Background").removeRecursively();
        // A file placed where the family folder goes stops the background folder from being made.
        if (kind == "nobackground")
            ToolTestEnv::writeFile(family(m_fix.env.home()), "a file");
        if (kind == "nodefault")
            ToolTestEnv::writeFile(family(m_fix.env.home()) + "/MyBackground/default", "a file");
        // The user's own picture of the same name stays as it is.
        if (kind.isEmpty())
            ToolTestEnv::writeFile(family(m_fix.env.home()) + "/MyBackground/default/b_line.png", "mine");
        open();

        if (kind == "copyfails") {
            // Files are capped at 10 bytes while the button runs, so copying the 100-byte pictures
            // fails.
            FileSizeLimit limit(10);
            ui()->m_pclBtnRestoreDefaultBG->click();
        } else {
            ui()->m_pclBtnRestoreDefaultBG->click();
        }

        // Every outcome shows exactly one box, parented to the total setting tab and titled with
        // the tool's name.
        QCOMPARE(m_fix.pPlatform->lstBox.size(), 1);
        const stShownBox& box = m_fix.pPlatform->lstBox[0];
        QCOMPARE(box.pParent, ui()->tabCategoryTotalSetting);
        QCOMPARE(box.strTitle, QString("OVS SettingTool"));
        const QString strDefault = family(m_fix.env.home()) + "/MyBackground/default";
        if (code != 0) {
            QCOMPARE(box.eIcon, QMessageBox::Warning);
            QCOMPARE(box.strText, QString("Unable to restore default background.\nError Code : %1").arg(code));
            // After a failure nothing is checked about the default folder.
            return;
        }
        QCOMPARE(box.eIcon, QMessageBox::Information);
        QCOMPARE(box.lstValue, (QList<QMessageBox::StandardButton>{QMessageBox::Ok}));
        QCOMPARE(box.strText, QString("Successfully restored default background."));
        // Only the two visible top-level pictures arrive; the subfolder and the hidden file are
        // left out.
        QCOMPARE(ToolTestEnv::tree(strDefault), (QStringList{"Background_grid.png", "b_line.png"}));
        QCOMPARE(ToolTestEnv::readFile(strDefault + "/Background_grid.png"), QByteArray(100, 'g'));
        // In the plain row, b_line.png already held the user's own bytes and they stay; in the
        // slash row the picture is copied.
        QCOMPARE(ToolTestEnv::readFile(strDefault + "/b_line.png"),
                 kind.isEmpty() ? QByteArray("mine") : QByteArray(100, 'l'));
    }

    // A FIFO, links to it and to a device node sit in the defaults' folder: none is opened (a reader of the FIFO
    // would wait for ever for a writer); a link to a picture is copied as the picture.
    void restoreSkipsWhatIsNoRegularFile()
    {
        const QString strData = m_fix.env.work() + "/data";
        const QString strSource = strData + "/Background";
        ToolTestEnv::writeFile(strSource + "/b_line.png", QByteArray(100, 'l'));
        ToolTestEnv::writeFile(m_fix.env.work() + "/elsewhere/grid.png", QByteArray(50, 'g'));
        const QByteArray fifo = QFile::encodeName(m_fix.env.work() + "/pipe");
        // This FIFO lies outside the source and is reached only through a link, while a second
        // FIFO sits in the source itself.
        QCOMPARE(::mkfifo(fifo.constData(), 0600), 0);
        QVERIFY(QFile::link(QString::fromLocal8Bit(fifo), strSource + "/linked_pipe.png"));
        QVERIFY(QFile::link("/dev/null", strSource + "/linked_null.png"));
        QVERIFY(QFile::link(m_fix.env.work() + "/elsewhere/grid.png", strSource + "/linked_grid.png"));
        QCOMPARE(::mkfifo(QFile::encodeName(strSource + "/pipe.png").constData(), 0600), 0);
        ClSetting().setValue("env/SRSDatasPath", strData, QSettings::SystemScope);
        open();

        // A reader of the FIFO is seen at once by a writer that does not wait; the writer's close lets the reader
        // go on, so a fault fails here instead of hanging.
        std::atomic<bool> bDone{false};
        std::atomic<int> nReadersSeen{0};
        // A non-blocking open for writing succeeds only while some reader has the FIFO open, and
        // otherwise fails with ENXIO, so each success means the restore opened it.
        std::thread watch([&] {
            const QByteArray inside = QFile::encodeName(strSource + "/pipe.png");
            while (!bDone.load()) {
                for (const QByteArray& path : {fifo, inside}) {
                    const int fd = ::open(path.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
                    if (fd >= 0) {
                        ++nReadersSeen;
                        ::close(fd);
                    }
                }
                // Polls every 20 ms until the click returns and bDone is set.
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
        });
        // The click runs the whole restore on this thread while the watch thread polls both FIFOs.
        ui()->m_pclBtnRestoreDefaultBG->click();
        // Stopping and joining before any check means a failed check never returns with a joinable
        // thread, whose destructor would end the process.
        bDone = true;
        watch.join();

        QCOMPARE(nReadersSeen.load(), 0);
        QCOMPARE(m_fix.pPlatform->lstBox.size(), 1);
        QCOMPARE(m_fix.pPlatform->lstBox[0].strText, QString("Successfully restored default background."));
        const QString strDefault = family(m_fix.env.home()) + "/MyBackground/default";
        // The linked picture is copied under its link's name with the target's bytes; the FIFOs
        // and the link to the device node are not copied.
        QCOMPARE(ToolTestEnv::tree(strDefault), (QStringList{"b_line.png", "linked_grid.png"}));
        QCOMPARE(ToolTestEnv::readFile(strDefault + "/linked_grid.png"), QByteArray(50, 'g'));
    }

    void backgroundSourceHasOneSeparator()
    {
        // The data path and Background are joined with a single separator, whether or not the path
        // ends in a slash.
        QCOMPARE(ClTotalSettingSave::backgroundSource("/srv/data"), QString("/srv/data/Background"));
        QCOMPARE(ClTotalSettingSave::backgroundSource("/srv/data/"), QString("/srv/data/Background"));
    }
};

QTEST_MAIN(TstSettingTab)
#include "tst_settingtab.moc"
