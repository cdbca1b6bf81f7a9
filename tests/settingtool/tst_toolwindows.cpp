/*
 * Drives the setting tool and its message boxes on a real X display with a window manager. Each
 * test arms answer() before the blocking call that opens a box; a polling timer then finds the box
 * once it is the active modal window, stores its text in m_strSeen, optionally photographs it, and
 * presses a button or key. The close tests check that Cancel keeps the window and its edit, No
 * leaves the stored skin alone, and Yes stores the changed one. The screenshot test loads each
 * language's translations, photographs both tabs, the close question and the folder chooser into
 * SHOT_DIR, and checks the chooser's translated title.
 */
#include "ClMsgBox.h"
#include "ClPXGSettingTool.h"
#include "ToolStartup.h"
#include "ToolTestSupport.h"
#include "ui_ClPXGSettingTool.h"

#include <QApplication>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QTranslator>
#include <QtTest>

#include <functional>
#include <memory>

// Real windows on an X server with a window manager: boxes clicked through the active modal widget, the
// window's size, and pictures of both tabs in English and Japanese (written to SHOT_DIR for a look).
class TstToolWindows : public QObject
{
    Q_OBJECT
private:
    // Set up once in initTestCase and reset by init() before every test function and data row.
    ToolTestEnv m_env;
    // answer() clears this before arming, so an empty value after the call means no box was
    // answered.
    QString m_strSeen; // what the last answered box showed

    // Once a message box is the active modal widget and on screen, runs fn on it.
    static void whenBoxShows(std::function<void(QMessageBox*)> fn)
    {
        // Both objects live on the heap and are captured by the lambda, because whenBoxShows
        // returns at once while the caller then blocks in the box's own event loop, where this
        // timer keeps firing.
        auto* pTimer = new QTimer;
        auto* pElapsed = new QElapsedTimer;
        pElapsed->start();
        QObject::connect(pTimer, &QTimer::timeout, [pTimer, pElapsed, fn]() {
            auto* pBox = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            // Ready means the box is visible, exposed and its native window active, so synthetic
            // key and mouse events reach it; the 0 ms time-out makes the exposure call a check
            // rather than a wait.
            const bool bReady = pBox && pBox->isVisible() && QTest::qWaitForWindowExposed(pBox, 0)
                && pBox->windowHandle() && pBox->windowHandle()->isActive();
            // Keeps polling every 20 ms for up to 10000 ms; after that it gives up waiting, and fn
            // runs only if some modal message box exists at that moment.
            if (!bReady && pElapsed->elapsed() < 10000)
                return;
            pTimer->stop();
            // deleteLater rather than delete, because the timer is still emitting the signal that
            // is running this lambda.
            pTimer->deleteLater();
            delete pElapsed;
            if (pBox)
                fn(pBox);
        });
        // Starting the timer needs no running event loop yet; it fires once the box's exec() loop
        // processes events.
        pTimer->start(20);
    }
    static QPushButton* buttonNamed(QMessageBox* pBox, const QString& strText)
    {
        // Matches the exact displayed text; with no match the caller ends the box with done(-1).
        for (QAbstractButton* pButton : pBox->buttons()) {
            if (pButton->text() == strText)
                return qobject_cast<QPushButton*>(pButton);
        }
        return nullptr;
    }
    // Clicks the button of that text once the box shows; with an empty text presses Esc, with "\n" Return.
    void answer(const QString& strButton, const QString& strShot = QString())
    {
        m_strSeen.clear();
        // The lambda captures this, so the test object must outlive the box, which it does because
        // the box is answered inside the same test function.
        whenBoxShows([this, strButton, strShot](QMessageBox* pBox) {
            m_strSeen = pBox->text();
            // The picture is taken before the answer, while the box is still on screen.
            if (!strShot.isEmpty())
                shoot(pBox, strShot);
            if (strButton.isEmpty())
                QTest::keyClick(pBox, Qt::Key_Escape);
            else if (strButton == "\n")
                QTest::keyClick(pBox, Qt::Key_Return);
            else if (QPushButton* pButton = buttonNamed(pBox, strButton))
                QTest::mouseClick(pButton, Qt::LeftButton);
            else
                pBox->done(-1);
        });
    }
    // A picture of the window with its frame, as the screen shows it.
    static void shoot(QWidget* pWidget, const QString& strName)
    {
        QTest::qWait(300); // the compositor draws the frame
        // frameGeometry includes the window manager's frame, unlike geometry().
        const QRect rect = pWidget->frameGeometry();
        // Grabs the screen area at those coordinates rather than the widget's own painting, so the
        // picture shows exactly what is on top there.
        const QPixmap picture = pWidget->screen()->grabWindow(0, rect.x(), rect.y(), rect.width(), rect.height());
        QDir().mkpath(SHOT_DIR);
        // A failing QVERIFY here only returns from shoot, but the failure is still recorded for
        // the running test.
        QVERIFY(picture.save(QString(SHOT_DIR) + "/" + strName + ".png"));
    }

private slots:
    void initTestCase()
    {
        // Installed before the environment is set up; cleanup() checks after every test function
        // that it has seen nothing.
        ConnectWatch::install();
        m_env.setUp();
        // The tests rely on real window activation, which this platform plugin provides.
        QCOMPARE(QGuiApplication::platformName(), QString("xcb"));
    }
    void init() { m_env.reset(); }
    void cleanup() { QVERIFY(!ConnectWatch::seen()); }

    void yesNoCancelAnswers_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("value");
        // The values are QMessageBox::Yes, No and Cancel; the Esc and Return rows both give
        // Cancel, so Cancel is both the escape and the default button of a yes/no/cancel box.
        QTest::newRow("Yes") << "Yes" << 0x4000;
        QTest::newRow("No") << "No" << 0x10000;
        QTest::newRow("Cancel") << "Cancel" << 0x400000;
        QTest::newRow("Esc") << "" << 0x400000;
        QTest::newRow("Return: the default") << "\n" << 0x400000;
    }
    void yesNoCancelAnswers()
    {
        QFETCH(QString, button);
        QFETCH(int, value);
        // Must be armed before show(), which blocks until the box closes.
        answer(button);
        QCOMPARE(int(ClMsgBox::show(ClMsgBox::MSGBOX_YESNOCANCEL, "Save?", nullptr)), value);
        QCOMPARE(m_strSeen, QString("Save?"));
    }

    void warningWithCancel_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("value");
        // 0x400 is QMessageBox::Ok; adding Cancel afterwards leaves OK as the default that Return
        // presses.
        QTest::newRow("OK") << "OK" << 0x400;
        QTest::newRow("Cancel") << "Cancel" << 0x400000;
        QTest::newRow("Return: OK stays the default") << "\n" << 0x400;
        QTest::newRow("Esc") << "" << 0x400000;
    }
    void warningWithCancel()
    {
        QFETCH(QString, button);
        QFETCH(int, value);
        ClMsgBox box(ClMsgBox::MSGBOX_WARNING, "Change?", nullptr);
        // Cancel is added after construction, alongside the warning's own OK.
        box.addBtn(QMessageBox::Cancel);
        box.setTitle("OVS SettingTool");
        answer(button);
        QCOMPARE(int(box.show()), value);
    }

    void oneButtonBoxAnswersEsc()
    {
        // With only OK on the box, Esc still yields Ok rather than a cancel value.
        answer("");
        QCOMPARE(ClMsgBox::show(ClMsgBox::MSGBOX_INFORMATION, "Done.", nullptr), QMessageBox::Ok);
    }

    void closeQuestionOnTheRealWindow()
    {
        auto pTool = std::make_unique<ClPXGSettingTool>();
        pTool->show();
        QVERIFY(QTest::qWaitForWindowActive(pTool.get()));
        // On a 1920-pixel-wide screen the window is 687 pixels wide.
        QCOMPARE(pTool->width(), 687);
        // A changed choice makes the form unsaved, so closing asks the question below.
        pTool->form()->pRBtnRight->setChecked(true);

        answer("Cancel");
        // close() returns false when the question is cancelled: the window stays open and keeps
        // the edit.
        QVERIFY(!pTool->close());
        QCOMPARE(m_strSeen, QString("This content is not saved yet.<br>Do you want to save it?"));
        QVERIFY(pTool->isVisible());
        QVERIFY(pTool->form()->pRBtnRight->isChecked());

        // No closes the window without saving, so the stored skin stays "def".
        answer("No");
        QVERIFY(pTool->close());
        QVERIFY(!pTool->isVisible());
        QCOMPARE(ClSetting().getValue("env/dial_skin").toString(), QString("def"));

        // A fresh tool is needed because the previous one has been closed.
        pTool = std::make_unique<ClPXGSettingTool>();
        pTool->show();
        QVERIFY(QTest::qWaitForWindowActive(pTool.get()));
        pTool->form()->pRBtnRight->setChecked(true);
        answer("Yes");
        // The decision box's Cancel button leads to the same question; answering Yes closes the
        // window and stores "skin" for the checked right-hand choice.
        QTest::mouseClick(pTool->form()->bBoxDecision->button(QDialogButtonBox::Cancel), Qt::LeftButton);
        QVERIFY(!pTool->isVisible());
        QCOMPARE(ClSetting().getValue("env/dial_skin").toString(), QString("skin"));
    }

    void screenshots_data()
    {
        QTest::addColumn<QLocale::Language>("language");
        QTest::addColumn<QString>("name");
        // The title the folder chooser is expected to show once the row's language is loaded.
        QTest::addColumn<QString>("chooserTitle");
        QTest::newRow("English") << QLocale::English << "en"
                                 << "Open"; // English keeps its source text
        QTest::newRow("Japanese") << QLocale::Japanese << "ja"
                                  << "保存先フォルダーの選択";
        QTest::newRow("Chinese") << QLocale::Chinese << "zh"
                                 << "选择保存文件夹";
        QTest::newRow("French") << QLocale::French << "fr"
                                << "Choisir le dossier de destination";
        QTest::newRow("German") << QLocale::German << "de"
                                << "Zielordner wählen";
    }
    void screenshots()
    {
        QFETCH(QLocale::Language, language);
        QFETCH(QString, name);
        QFETCH(QString, chooserTitle);
        ToolTestEnv::writeFile(m_env.root() + "/TAVO Orvane Suite/version.txt", "TAVO Orvane Suite Setup\n1.0\n");
        QTranslator translator;
        // The tool's own translation must load for every row, English included.
        QVERIFY(loadToolTranslation(language, translator));
        QCoreApplication::installTranslator(&translator);
        QTranslator qtTranslator;
        // Qt's own translations are optional and installed only when found.
        if (loadQtTranslation(qtTranslator))
            QCoreApplication::installTranslator(&qtTranslator);
        {
            // Scoped so the tool is destroyed before the chooser part runs and before the
            // translators are removed.
            ClPXGSettingTool tool;
            tool.show();
            QVERIFY(QTest::qWaitForWindowActive(&tool));
            // Everything the form holds fits: no widget is squeezed below what it needs.
            QVERIFY2(tool.height() >= tool.minimumSizeHint().height(),
                     qPrintable(QString("%1 < %2").arg(tool.height()).arg(tool.minimumSizeHint().height())));
            shoot(&tool, "setting-" + name);
            // Index 1 of each tab widget is the About page and its notice page; every switch is
            // followed by a picture.
            tool.form()->tabCategory->setCurrentIndex(1);
            shoot(&tool, "about-" + name);
            tool.form()->tabWidget->setCurrentIndex(1);
            shoot(&tool, "about-notice-" + name);
            tool.form()->tabCategory->setCurrentIndex(0);
            tool.form()->pRBtnRight->setChecked(true);
            // Armed before close(), which blocks on the unsaved-content question; the question is
            // photographed and then answered No.
            answer("No", "question-" + name);
            tool.close();
        }
        {
            // The real folder chooser, as Browse opens it, titled for what it chooses.
            QString shownTitle;
            // A zero-time single shot runs only once chooseFolder's modal loop processes events;
            // QTRY_VERIFY then waits for the chooser to appear.
            QTimer::singleShot(0, [name, &shownTitle]() {
                QWidget* pChooser = nullptr;
                // On failure QTRY_VERIFY returns from this lambda only, leaving the chooser open.
                QTRY_VERIFY((pChooser = QApplication::activeModalWidget()) && pChooser->isVisible());
                shownTitle = pChooser->windowTitle();
                shoot(pChooser, "chooser-" + name);
                // Esc cancels the chooser, so chooseFolder returns an empty string.
                QTest::keyClick(pChooser, Qt::Key_Escape);
            });
            ClToolPlatform desktop;
            QCOMPARE(
                desktop.chooseFolder(nullptr, QCoreApplication::translate("ClTotalSettingSave", "Open"), m_env.home()),
                QString());
            QCOMPARE(shownTitle, chooserTitle);
        }
        // Translators are removed, and the default locale is reset to C, so the next row starts
        // untranslated.
        QCoreApplication::removeTranslator(&qtTranslator);
        QCoreApplication::removeTranslator(&translator);
        QLocale::setDefault(QLocale::c());
    }
};

// QTEST_MAIN builds a full QApplication, which the real windows need.
QTEST_MAIN(TstToolWindows)
#include "tst_toolwindows.moc"
