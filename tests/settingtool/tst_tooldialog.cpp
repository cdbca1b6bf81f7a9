/*
 * Drives the settings tool's main dialog through a shared fixture and checks several things: its
 * form at start, its width rule, how OK, Cancel and the close box treat edits, the About page's
 * version line, and the translated texts. Each test calls open() to get a tool, and init() and
 * cleanup() bracket every row. Message boxes and folder choosers are scripted through the platform
 * object: answers are queued in strFolderAnswer and lstAnswer, and the tests read the boxes it saw
 * from lstBox. Stored values are read back through ClSetting, so a test sees what the tool wrote
 * rather than what its widgets show.
 */
#include "ClPXGSettingTool.h"
#include "ClTotalSettingTab.h"
#include "ClVersionTab.h"
#include "CmnFunction.h"
#include "ToolStartup.h"
#include "ToolTestSupport.h"
#include "ui_ClPXGSettingTool.h"

#include <QApplication>
#include <QPushButton>
#include <QTranslator>
#include <QtTest>

#include <memory>

// The main dialog: its tabs, OK, Cancel and the close question; the About page's version; the languages.
class TstToolDialog : public QObject
{
    Q_OBJECT
private:
    // Holds the tool under test (pTool), the scripted platform object (pPlatform) and the sandbox
    // folders (env). initCase, initTest and cleanupTest drive its set-up and tear-down from the
    // slots below.
    ToolFixture m_fix;

    // Dereferences pTool, so a test calls open() before it touches the form.
    Ui::ClPXGSettingTool* ui() const { return m_fix.pTool->form(); }
    void open() { m_fix.open(true); }
    // Reads through a fresh ClSetting, so the value is what was stored, not what the dialog shows.
    // For example, dial_skin stays "def" until an edit is saved.
    static QString stored(const char* szKey) { return ClSetting().getValue(QLatin1String(szKey)).toString(); }
    // Edits both parts of the Setting tab: a new content root and the other skin.
    QString editBoth()
    {
        const QString strNew = m_fix.env.work() + "/new root";
        // The folder is created so that the chooser's scripted answer names a real directory.
        QDir().mkpath(strNew);
        m_fix.pPlatform->strFolderAnswer = strNew;
        // One Ok is queued for any box the browse step shows.
        m_fix.pPlatform->lstAnswer = {QMessageBox::Ok};
        ui()->pButton_TSSRefContents->click();
        // The right radio button is the other skin, which okStoresWithoutAsking sees stored as
        // "skin".
        ui()->pRBtnRight->setChecked(true);
        // Clearing here means later lstBox checks count only the boxes shown after the edits.
        m_fix.pPlatform->lstBox.clear();
        return strNew;
    }
    void writeVersion(const QByteArray& bytes)
    {
        // Writes the file under the sandbox root. version() removes the same file through
        // ClVersionTab::versionFilePath().
        ToolTestEnv::writeFile(m_fix.env.root() + "/TAVO Orvane Suite/version.txt", bytes);
    }
    // Shows the About page again (from the Setting page) and gives its version line.
    QString aboutVersion()
    {
        // Switching to 0 first forces a real change. QTabWidget reports nothing when the current
        // index is set to the value it already has, so the About page would not read the file
        // again.
        ui()->tabCategory->setCurrentIndex(0);
        ui()->tabCategory->setCurrentIndex(1);
        return ui()->label_PxgVersion->text();
    }

private slots:
    void initTestCase() { m_fix.initCase(); }
    // Gives each row a fresh start, which closeWithoutChanges relies on when every row expects
    // dial_skin "def".
    void init() { m_fix.initTest(); }
    void cleanup() { m_fix.cleanupTest(); }

    void formAtStart()
    {
        open();
        QCOMPARE(m_fix.pTool->windowTitle(), QString("OVS SettingTool"));
        QCOMPARE(QCoreApplication::applicationName(), QString("OVS SettingTool"));
        QCOMPARE(ui()->tabCategory->count(), 2);
        QCOMPARE(ui()->tabCategory->widget(0), ui()->tabCategoryTotalSetting);
        QCOMPARE(ui()->tabCategory->widget(1), ui()->tabCategoryVersionHelp);
        QCOMPARE(ui()->tabCategory->currentIndex(), 0);
        QCOMPARE(ui()->tabCategory->tabText(0), QString("Setting"));
        QCOMPARE(ui()->label_TSSContPath->text(),
                 QString("The contents is stored at the \"/TAVO Orvane Suite/rec\" folder."));
        QCOMPARE(ui()->tabWidget->tabText(0), QString("TAVO Orvane Suite"));
        QVERIFY(!ui()->textBrowser->toPlainText().contains("%1"));
        QVERIFY(ui()->textBrowser->toPlainText().contains("TAVO Orvane Suite"));
        QCOMPARE(ui()->label_3->text(), QString("Copyright © 2018 TAVO. All rights reserved."));
        QVERIFY(!ui()->label_2->pixmap(Qt::ReturnByValue).isNull());
        QCOMPARE(ui()->label_2->pixmap(Qt::ReturnByValue).size(), QSize(510, 60));
        QCOMPARE(ui()->label_def->pixmap(Qt::ReturnByValue).size(), QSize(300, 300));
        QCOMPARE(ui()->label_skin->pixmap(Qt::ReturnByValue).size(), QSize(300, 300));
        QCOMPARE(ui()->label->pixmap(Qt::ReturnByValue).size(), QSize(238, 49));
        QCOMPARE(ui()->bBoxDecision->button(QDialogButtonBox::Ok)->text(), QString("OK"));
        QCOMPARE(ui()->bBoxDecision->button(QDialogButtonBox::Cancel)->text(), QString("Cancel"));
        // The version is read when the page is shown, never before.
        writeVersion("TAVO Orvane Suite Setup\n2.1.0\n");
        // Empty because the file was written after open(), and the About page has not been shown
        // yet.
        QCOMPARE(ui()->label_PxgVersion->text(), QString());
        ui()->tabCategory->setCurrentIndex(1);
        // The label is the fixed prefix "Version :" followed by the line that comes after the
        // marker line.
        QCOMPARE(ui()->label_PxgVersion->text(), QString("TAVO Orvane Suite Version :2.1.0"));
    }

    // 687/1920 and 916/2560 are both about 0.358. 1900 gives 680, the same width the 800-pixel
    // screen gets in narrowScreenKeepsTheMinimum, so 680 is the smallest width used.
    void widthForScreen_data()
    {
        QTest::addColumn<int>("screen");
        QTest::addColumn<int>("width");
        QTest::newRow("1920") << 1920 << 687;
        QTest::newRow("2560") << 2560 << 916;
        QTest::newRow("1900") << 1900 << 680;
    }
    void widthForScreen()
    {
        QFETCH(int, screen);
        QFETCH(int, width);
        QCOMPARE(ClPXGSettingTool::widthForScreen(screen), width);
    }

    // By the same ratio, an 800-pixel screen would give far less than 680, yet the window is still
    // 680 wide.
    void narrowScreenKeepsTheMinimum()
    {
        // The offscreen screen is 800 pixels wide.
        open();
        QCOMPARE(m_fix.pTool->width(), 680);
    }

    void closeWithoutChanges_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("Cancel") << "cancel";
        QTest::newRow("close box") << "close";
        QTest::newRow("OK") << "ok";
    }
    void closeWithoutChanges()
    {
        QFETCH(QString, how);
        open();
        if (how == "cancel")
            ui()->bBoxDecision->button(QDialogButtonBox::Cancel)->click();
        else if (how == "ok")
            ui()->bBoxDecision->button(QDialogButtonBox::Ok)->click();
        else
            QVERIFY(m_fix.pTool->close());
        QVERIFY(!m_fix.pTool->isVisible());
        // No box at all: with nothing edited, there is nothing to ask about, whichever way the
        // dialog is left.
        QVERIFY(m_fix.pPlatform->lstBox.isEmpty());
        QCOMPARE(stored("env/dial_skin"), QString("def"));
    }

    void okStoresWithoutAsking()
    {
        open();
        const QString strNew = editBoth();
        ui()->bBoxDecision->button(QDialogButtonBox::Ok)->click();
        // OK stores both edits at once and never asks.
        QVERIFY(m_fix.pPlatform->lstBox.isEmpty());
        QVERIFY(!m_fix.pTool->isVisible());
        QCOMPARE(stored("env/RecPath"), strNew);
        QCOMPARE(stored("env/dial_skin"), QString("skin"));
        // The viewer's own folder services now lead into the new root.
        QCOMPARE(getFolderPathDefault(true), strNew + "/TAVO Orvane Suite/rec");
    }

    void closeQuestion_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("closed");
        QTest::addColumn<bool>("saved");
        using B = QMessageBox;
        // The answer decides the outcome: Yes saves and closes, No closes without saving, and
        // Cancel keeps the window and its edits.
        QTest::newRow("close box, Yes") << "close" << int(B::Yes) << true << true;
        QTest::newRow("close box, No") << "close" << int(B::No) << true << false;
        QTest::newRow("close box, Cancel") << "close" << int(B::Cancel) << false << false;
        QTest::newRow("Cancel, Yes") << "cancel" << int(B::Yes) << true << true;
        QTest::newRow("Cancel, No") << "cancel" << int(B::No) << true << false;
        QTest::newRow("Cancel, Cancel") << "cancel" << int(B::Cancel) << false << false;
    }
    void closeQuestion()
    {
        QFETCH(QString, how);
        QFETCH(int, answer);
        QFETCH(bool, closed);
        QFETCH(bool, saved);
        open();
        const QString strNew = editBoth();
        // Replaces the answers queued by editBoth with the single answer for the close question.
        m_fix.pPlatform->lstAnswer = {QMessageBox::StandardButton(answer)};
        if (how == "cancel")
            ui()->bBoxDecision->button(QDialogButtonBox::Cancel)->click();
        else
            m_fix.pTool->close();

        // Both parts changed, one question.
        QCOMPARE(m_fix.pPlatform->lstBox.size(), 1);
        const stShownBox& box = m_fix.pPlatform->lstBox[0];
        QCOMPARE(box.eIcon, QMessageBox::Question);
        QCOMPARE(box.lstValue,
                 (QList<QMessageBox::StandardButton>{QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel}));
        // Cancel is the default button, so pressing Enter on the box keeps the window open.
        QCOMPARE(box.eDefault, QMessageBox::Cancel);
        QCOMPARE(box.pParent, ui()->tabCategory);
        QCOMPARE(box.strTitle, QString("OVS SettingTool"));
        QCOMPARE(box.strText, QString("This content is not saved yet.<br>Do you want to save it?"));

        QCOMPARE(m_fix.pTool->isVisible(), !closed);
        // When nothing was saved, RecPath keeps its starting value, the sandbox home.
        QCOMPARE(stored("env/RecPath"), saved ? strNew : m_fix.env.home());
        QCOMPARE(stored("env/dial_skin"), QString(saved ? "skin" : "def"));
        if (!closed) {
            // The edits are still there, and OK then stores them.
            QCOMPARE(ui()->lineEdit_TSSContents->text(), strNew);
            QVERIFY(ui()->pRBtnRight->isChecked());
            ui()->bBoxDecision->button(QDialogButtonBox::Ok)->click();
            QVERIFY(!m_fix.pTool->isVisible());
            QCOMPARE(stored("env/RecPath"), strNew);
            // Still one box: OK after a Cancel answer stores without asking again.
            QCOMPARE(m_fix.pPlatform->lstBox.size(), 1);
        }
    }

    void hiddenWindowClosesWithoutAsking()
    {
        open();
        editBoth();
        // Once hidden, the window closes without the question even though the edits are unsaved.
        m_fix.pTool->hide();
        QVERIFY(m_fix.pTool->close());
        QVERIFY(m_fix.pPlatform->lstBox.isEmpty());
    }

    // clang-format off
    void version_data()
    {
        // The rows expect the following rule. A line equal to the marker takes the next line as
        // the version, and the search goes on after that next line. So in "marker right after the
        // version" the second marker becomes the version and 3.0 is never looked at. A marker with
        // no line after it gives an empty version. "kept" rows leave the earlier label unchanged,
        // while a missing file empties the label entirely.
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("shown");
        const QString P = "TAVO Orvane Suite Version :";
        QTest::newRow("plain") << QByteArray("Product\nTAVO Orvane Suite Setup\n2.1.0\nmore\n") << P + "2.1.0";
        // \r\n line ends give the same result as \n.
        QTest::newRow("windows line ends") << QByteArray("Product\r\nTAVO Orvane Suite Setup\r\n2.1.0\r\nmore\r\n")
                                           << P + "2.1.0";
        QTest::newRow("last marker wins")
            << QByteArray("TAVO Orvane Suite Setup\n1.0\nTAVO Orvane Suite Setup\n1.5\nx\n") << P + "1.5";
        QTest::newRow("marker right after the version")
            << QByteArray("TAVO Orvane Suite Setup\nTAVO Orvane Suite Setup\n3.0\n") << P + "TAVO Orvane Suite Setup";
        QTest::newRow("marker as last line") << QByteArray("TAVO Orvane Suite Setup\n1.0\nTAVO Orvane Suite Setup")
                                             << P;
        QTest::newRow("marker as last line, ended") << QByteArray("TAVO Orvane Suite Setup\n") << P;
        QTest::newRow("no line end at the end") << QByteArray("TAVO Orvane Suite Setup\n4.2") << P + "4.2";
        // The version line is shown untrimmed.
        QTest::newRow("version keeps its blanks") << QByteArray("TAVO Orvane Suite Setup\n 4.2 \n") << P + " 4.2 ";
        // The marker must match the whole line exactly: trailing blanks, another case or leading
        // text all count as no marker.
        QTest::newRow("marker with trailing blanks") << QByteArray("TAVO Orvane Suite Setup  \n9.9\n") << "kept";
        QTest::newRow("marker in other case") << QByteArray("tavo orvane suite setup\n9.9\n") << "kept";
        QTest::newRow("marker with text before") << QByteArray("# TAVO Orvane Suite Setup\n9.9\n") << "kept";
        QTest::newRow("no marker") << QByteArray("2.0\n") << "kept";
        QTest::newRow("empty file") << QByteArray() << "kept";
        QTest::newRow("no file") << QByteArray("<none>") << "";
    }
    // clang-format on
    void version()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, shown);
        open();
        // A known label is set first, so "kept" rows can tell an unchanged label from a newly read
        // one.
        writeVersion("TAVO Orvane Suite Setup\nbefore\n");
        QCOMPARE(aboutVersion(), QString("TAVO Orvane Suite Version :before"));
        if (file == "<none>")
            QFile::remove(ClVersionTab::versionFilePath());
        else
            writeVersion(file);
        QCOMPARE(aboutVersion(), shown == "kept" ? QString("TAVO Orvane Suite Version :before") : shown);
        // The label stays visible even when its text is empty.
        QVERIFY(ui()->label_PxgVersion->isVisible());
    }

    void changedVersionFileShowsOnTheNextVisit()
    {
        open();
        writeVersion("TAVO Orvane Suite Setup\n1.0.0\n");
        QCOMPARE(aboutVersion(), QString("TAVO Orvane Suite Version :1.0.0"));
        // Written with \r\n this time, so the second read must also handle Windows line ends.
        writeVersion("TAVO Orvane Suite Setup\r\n1.0.1\r\n");
        // Going back to the Setting page reads nothing; the About page reads again.
        ui()->tabCategory->setCurrentIndex(0);
        QCOMPARE(ui()->label_PxgVersion->text(), QString("TAVO Orvane Suite Version :1.0.0"));
        ui()->tabCategory->setCurrentIndex(1);
        QCOMPARE(ui()->label_PxgVersion->text(), QString("TAVO Orvane Suite Version :1.0.1"));
    }

    void aboutTabEditsNothing()
    {
        open();
        // The About page has no edits. Default and OK both report success, and OK still ends the
        // tab through sigEnd, exactly once.
        ClVersionTab* pTab = m_fix.pTool->versionTab();
        QVERIFY(!pTab->isChanged());
        QVERIFY(pTab->procPushedDefault());
        // The spy is attached before OK so that it catches the signal.
        QSignalSpy spyEnd(pTab, &ClTabAbst::sigEnd);
        QVERIFY(pTab->procPushedOK());
        QCOMPARE(spyEnd.count(), 1);
    }

    // clang-format off
    void languages_data()
    {
        // The Korean and Spanish rows expect the English texts and question.
        QTest::addColumn<QLocale::Language>("system");
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QString>("about");
        QTest::addColumn<QString>("question");
        QTest::addColumn<bool>("chineseTitle");
        QTest::addColumn<QString>("product"); // the start of the About page's text
        const QString E = "The settings have not yet been saved. Do you want to save?";
        const QString P = "TAVO Orvane Suite is a classroom presentation tool set";
        QTest::newRow("English") << QLocale::English << "Settings" << "About" << E << false << P;
        QTest::newRow("Korean: English") << QLocale::Korean << "Settings" << "About" << E << false << P;
        QTest::newRow("Spanish: English") << QLocale::Spanish << "Settings" << "About" << E << false << P;
        QTest::newRow("Japanese") << QLocale::Japanese << "設定" << "バージョン情報"
                                  << "設定はまだ保存されていません。<br>保存しますか？" << false
                                  << "TAVO Orvane Suite は、TAVO 書画カメラ";
        QTest::newRow("Chinese") << QLocale::Chinese << "设置" << "关于" << "设置尚未保存。<br>是否保存？" << true
                                 << "TAVO Orvane Suite 是一套配合 TAVO 实物展台";
        QTest::newRow("French") << QLocale::French << "Réglages" << "À propos"
                                << "Les réglages ne sont pas encore enregistrés.<br>Voulez-vous les enregistrer ?"
                                << false << "TAVO Orvane Suite est un logiciel de présentation";
        QTest::newRow("German") << QLocale::German << "Einstellungen" << "Info"
                                << "Die Einstellungen wurden noch nicht gespeichert.<br>Möchten Sie sie speichern?"
                                << false << "TAVO Orvane Suite ist eine Präsentationssoftware";
    }
    // clang-format on
    void languages()
    {
        QFETCH(QLocale::Language, system);
        QFETCH(QString, setting);
        QFETCH(QString, about);
        QFETCH(QString, question);
        QFETCH(bool, chineseTitle);
        QFETCH(QString, product);
        QTranslator translator;
        QVERIFY(loadToolTranslation(toolLanguage(system), translator));
        QCoreApplication::installTranslator(&translator);
        open();
        QCOMPARE(ui()->tabCategory->tabText(0), setting);
        QCOMPARE(ui()->tabCategory->tabText(1), about);
        // The application name is never translated; nothing keeps a placeholder.
        QCOMPARE(ui()->tabWidget->tabText(0), QString("TAVO Orvane Suite"));
        QVERIFY(ui()->label_TSSContPath->text().contains("TAVO Orvane Suite"));
        QVERIFY2(ui()->textBrowser->toPlainText().startsWith(product), qPrintable(ui()->textBrowser->toPlainText()));
        QVERIFY(!ui()->textBrowser->toPlainText().contains("%1"));
        QVERIFY(ui()->label_3->text().contains("2018"));
        // The image is loaded under the default locale as the test has left it, then again after
        // resetting to C. Qt picks locale-tagged resources by the default locale, so a difference
        // means a title image specific to that language.
        const QImage general(QStringLiteral(":/title/TITLE_ovs.png"));
        QLocale::setDefault(QLocale::c());
        const bool bChinese = general != QImage(QStringLiteral(":/title/TITLE_ovs.png"));
        QCOMPARE(bChinese, chineseTitle);
        editBoth();
        // No closes without saving. The single recorded box holds the translated question, which
        // is checked last.
        m_fix.pPlatform->lstAnswer = {QMessageBox::No};
        m_fix.pTool->close();
        QCoreApplication::removeTranslator(&translator);
        QCOMPARE(m_fix.pPlatform->lstBox.size(), 1);
        // Qt's own dialogs (the folder chooser) follow in the same language where Qt has a catalogue.
        QTranslator qtTranslator;
        // The default locale is set to the tool's language only around this call and put back to
        // C, so nothing after it runs in that locale.
        QLocale::setDefault(QLocale(toolLanguage(system)));
        const bool bQt = loadQtTranslation(qtTranslator);
        QLocale::setDefault(QLocale::c());
        // English gets no Qt catalogue check. For every other language, Qt's "Look in:" must come
        // back translated.
        if (toolLanguage(system) != QLocale::English) {
            QVERIFY(bQt);
            QCoreApplication::installTranslator(&qtTranslator);
            const QString strLookIn = QCoreApplication::translate("QFileDialog", "Look in:");
            QCoreApplication::removeTranslator(&qtTranslator);
            QVERIFY(strLookIn != "Look in:");
        }
        QCOMPARE(m_fix.pPlatform->lstBox[0].strText, question);
    }
};

QTEST_MAIN(TstToolDialog)
#include "tst_tooldialog.moc"
