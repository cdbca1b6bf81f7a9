// The whole viewer with no camera on a private X server with openbox and xcompmgr, pressed as a teacher presses:
// each window the viewer opens in answer to a press lies above the windows that press showed, and takes the
// presses meant for it; a window the press hid stays hidden. Screenshots for a look.
#include "ClCamListWidget.h"
#include "ClDialParts.h"
#include "ClSelector.h"
#include "ClSelectorWidget.h"
#include "DesktopApps.h"
#include "HubFakes.h"
#include "OVS_Application.h"
#include "TvDialView.h"
#include "ViewerResources.h"
#include "ViewerSteps.h"
#include "ViewerTestMain.h"
#include "X11Stacking.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QQuickItem>
#include <QRegularExpression>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>
#include <QtWebEngine>

class TstViewerStacking : public QObject
{
    Q_OBJECT

    QTemporaryDir m_home;
    OVS_Application* m_app = nullptr;
    TvDialView* m_hub = nullptr;
    // A video player for MP4 files only: no program opens an AVI file.
    DesktopApps m_desktop{m_home.filePath(QStringLiteral("desktop"))};

    QQuickView* view(AbsDialParts::eWindow kind) const { return m_hub->window(kind); }
    QQuickView* board() const { return view(AbsDialParts::eWIN_DRAWING); }

    void shoot(const QString& name)
    {
        const QString shot = QStringLiteral("%1/stacking-%2.png").arg(QString::fromLatin1(PXG_SHOT_DIR), name);
        QGuiApplication::primaryScreen()->grabWindow(0).save(shot);
        qInfo("screen: %s", qPrintable(shot));
    }

    // Waits until the shown windows and the focus have kept still for a moment: the window manager's answers to
    // what was shown and hidden have come.
    void settle()
    {
        QElapsedTimer waited;
        waited.start();
        QList<QPair<QWindow*, QRect>> last;
        QWindow* lastFocus = nullptr;
        QElapsedTimer still;
        still.start();
        while (waited.elapsed() < 20000) {
            QList<QPair<QWindow*, QRect>> now;
            for (QWindow* w : QGuiApplication::topLevelWindows()) {
                if (w->isVisible())
                    now << qMakePair(w, w->isExposed() ? w->geometry() : QRect());
            }
            QWindow* focus = QGuiApplication::focusWindow();
            if (now != last || focus != lastFocus) {
                last = now;
                lastFocus = focus;
                still.restart();
            } else if (still.elapsed() > 1000) {
                return;
            }
            QTest::qWait(50);
        }
    }

    // A word of the dial as its mode ring sends it, through the hub's routing.
    void dialWord(const char* cmd, const char* param)
    {
        QVERIFY(QMetaObject::invokeMethod(m_hub->rootObject(), "sigReqSendCmd", Q_ARG(QVariant, QString(cmd)),
                                          Q_ARG(QVariant, QString(param))));
    }

    // PC mode from the dial: the PC-mode menu alone is on the screen.
    void enterPcMode()
    {
        dialWord("mode", "pc");
        QQuickView* pcMenu = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((pcMenu = view(AbsDialParts::eWIN_PC_MENU)) && pcMenu->isExposed(), 30000);
        QTRY_VERIFY_WITH_TIMEOUT(!board()->isExposed() && !m_hub->isVisible(), 30000);
        settle();
    }

    // The content browser: the window of the drawing window's QML that is no view of the hub.
    QQuickWindow* contentBrowser() const
    {
        for (QWindow* w : QGuiApplication::topLevelWindows()) {
            auto* quick = qobject_cast<QQuickWindow*>(w);
            if (quick && !qobject_cast<QQuickView*>(w) && quick->isVisible() && quick->inherits("QQuickWindowQmlImpl"))
                return quick;
        }
        return nullptr;
    }

    // The message box on the screen, if any.
    static QMessageBox* shownBox()
    {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible())
                return box;
        }
        return nullptr;
    }

    // A recording chosen in image mode's content browser (its tabs visited first) and opened with its OK; the
    // browser in *browser. The caller returns when the test failed here.
    void openFromBrowser(const QString& recording, QQuickWindow** browser)
    {
        dialWord("mode", "image");
        QTRY_VERIFY_WITH_TIMEOUT((*browser = contentBrowser()) && (*browser)->isExposed(), 30000);
        QTRY_VERIFY_WITH_TIMEOUT(!m_hub->isVisible(), 30000);
        settle();
        for (const char* tab : {"favorite", "default"})
            QVERIFY(QMetaObject::invokeMethod(*browser, "sigReqSendCmd", Q_ARG(QVariant, QString(tab))));
        // The recording's tile pressed, then the OK.
        QVERIFY(QMetaObject::invokeMethod(*browser, "clickFile",
                                          Q_ARG(QVariant, QUrl::fromLocalFile(recording).toString())));
        QVERIFY(QMetaObject::invokeMethod(*browser, "sigReqSendCmd", Q_ARG(QVariant, QStringLiteral("done"))));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        QVERIFY(m_desktop.addPlayer(QStringLiteral("player"), {QStringLiteral("video/mp4")}));
        for (const char* name : {"lesson.mp4", "lesson.avi"}) {
            QFile recording(m_home.filePath(QString::fromLatin1(name)));
            QVERIFY(recording.open(QIODevice::WriteOnly));
            recording.write("not a real video");
        }
        m_app = new OVS_Application([] { return std::make_unique<ClDialParts>(); });
        QCOMPARE(m_app->startup_sequence(), 0);
        m_hub = m_app->hub();
        QVERIFY(m_hub);
        QTRY_VERIFY_WITH_TIMEOUT(view(AbsDialParts::eWIN_CAM_CONTROL) != nullptr, 60000);
        QTRY_VERIFY_WITH_TIMEOUT(board()->isActive(), 30000);
        settle();
        WarningWatch::install();
    }

    // PC mode, then the PC-mode menu's "viewer" with no camera: the board comes back and the camera list opens
    // above it; a press on its close button closes it.
    void pcViewerListAboveBoard()
    {
        ClSelectorWidget* list = m_hub->selector()->widget();
        for (int round = 1; round <= 5; ++round) {
            enterPcMode();
            QQuickItem* viewerButton = buttonNamed(view(AbsDialParts::eWIN_PC_MENU)->rootObject(), "viewer");
            QVERIFY(viewerButton);
            pressAt(centreOf(viewerButton));
            QTRY_VERIFY_WITH_TIMEOUT(board()->isExposed() && list->isVisible(), 30000);
            QTRY_VERIFY_WITH_TIMEOUT(list->windowHandle()->isExposed(), 30000);
            auto listAboveBoard = [&] {
                const QList<WId> order = stackingOrder();
                return order.indexOf(board()->winId()) >= 0
                    && order.indexOf(list->winId()) > order.indexOf(board()->winId());
            };
            QTRY_VERIFY2_WITH_TIMEOUT(listAboveBoard(), qPrintable(QStringLiteral("round %1").arg(round)), 30000);
            settle();
            QVERIFY2(listAboveBoard(), qPrintable(QStringLiteral("round %1, after the window manager").arg(round)));
            QVERIFY(list->isVisible());
            if (round == 1)
                shoot(QStringLiteral("pc-viewer-list"));
            QPushButton* close = list->camList()->closeButton();
            pressAt(close->mapToGlobal(close->rect().center()));
            QTRY_VERIFY2_WITH_TIMEOUT(!list->isVisible(), qPrintable(QStringLiteral("round %1: still open").arg(round)),
                                      20000);
        }
        const QStringList warnings = qmlOrConnectWarnings(WarningWatch::take());
        QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join('\n')));
    }

    // Image mode's content browser, its tabs visited, a recording chosen and opened: the recording goes to the
    // desktop's player and the viewer to PC mode, where the dial stays hidden.
    void recordingFromBrowserHidesDial()
    {
        const QString recording = m_home.filePath(QStringLiteral("lesson.mp4"));
        for (int round = 1; round <= 5; ++round) {
            const int played = m_desktop.played(QStringLiteral("player")).size();
            QQuickWindow* browser = nullptr;
            openFromBrowser(recording, &browser);
            if (QTest::currentTestFailed())
                return;
            QTRY_COMPARE_WITH_TIMEOUT(m_desktop.played(QStringLiteral("player")).size(), played + 1, 10000);
            QCOMPARE(m_desktop.played(QStringLiteral("player")).constLast(), recording);
            QTRY_VERIFY_WITH_TIMEOUT(view(AbsDialParts::eWIN_PC_MENU) && view(AbsDialParts::eWIN_PC_MENU)->isExposed(),
                                     30000);
            settle();
            // The window manager hands the focus of the browser's window on to the board when it takes the
            // browser's unmapping before the board's, and the board hears of it only once it is hidden.
            QFocusEvent lateFocus(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
            QCoreApplication::sendEvent(board(), &lateFocus);
            settle();
            if (round == 1)
                shoot(QStringLiteral("recording-pc"));
            QVERIFY2(!m_hub->isVisible() && !m_hub->isExposed(),
                     qPrintable(QStringLiteral("round %1: the dial over the PC-mode menu").arg(round)));
            QVERIFY2(!board()->isVisible(), qPrintable(QStringLiteral("round %1: the board shown").arg(round)));
            m_hub->slotReqPcCmd(QStringLiteral("maximize"));
            QTRY_VERIFY_WITH_TIMEOUT(board()->isExposed() && m_hub->isExposed(), 30000);
            settle();
        }
        const QStringList warnings = qmlOrConnectWarnings(WarningWatch::take());
        QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join('\n')));
    }

    // A recording no program of the computer opens: a warning box in front of the full-screen browser, which stays
    // with the board in image mode (no PC mode); the box's OK pressed closes it, and the browser takes presses again.
    void recordingWithoutPlayerKeepsTheBrowser()
    {
        const QString recording = m_home.filePath(QStringLiteral("lesson.avi"));
        for (int round = 1; round <= 3; ++round) {
            const QString where = QStringLiteral("round %1").arg(round);
            QQuickWindow* browser = nullptr;
            openFromBrowser(recording, &browser);
            if (QTest::currentTestFailed())
                return;
            QTRY_VERIFY_WITH_TIMEOUT(shownBox() && shownBox()->windowHandle()->isExposed(), 10000);
            QMessageBox* box = shownBox();
            QVERIFY2(box->text().contains(recording), qPrintable(box->text()));
            settle();
            const QList<WId> order = stackingOrder();
            QVERIFY2(order.indexOf(browser->winId()) >= 0
                         && order.indexOf(box->winId()) > order.indexOf(browser->winId()),
                     qPrintable(where + ": the box is not above the browser"));
            QVERIFY2(browser->isExposed() && browser->visibility() == QWindow::FullScreen, qPrintable(where));
            QVERIFY2(!view(AbsDialParts::eWIN_PC_MENU) || !view(AbsDialParts::eWIN_PC_MENU)->isVisible(),
                     qPrintable(where + ": PC mode"));
            QVERIFY2(board()->isVisible(), qPrintable(where + ": the board hidden"));
            QCOMPARE(m_desktop.played(QStringLiteral("player")).filter(QStringLiteral("lesson.avi")).size(), 0);
            if (round == 1)
                shoot(QStringLiteral("recording-no-player"));
            QAbstractButton* ok = box->button(QMessageBox::Ok);
            pressAt(ok->mapToGlobal(ok->rect().center()));
            QTRY_VERIFY2_WITH_TIMEOUT(!shownBox(), qPrintable(where + ": the box stays"), 20000);
            // The recording is still chosen: a press on it takes the choice back, and the return button closes the
            // browser.
            QVERIFY(QMetaObject::invokeMethod(browser, "clickFile",
                                              Q_ARG(QVariant, QUrl::fromLocalFile(recording).toString())));
            QQuickItem* back = buttonNamed(browser, QStringLiteral("return"));
            QVERIFY(back);
            settle();
            pressAt(centreOf(back));
            QTRY_VERIFY2_WITH_TIMEOUT(!browser->isVisible(), qPrintable(where + ": the browser stays"), 20000);
            QTRY_VERIFY_WITH_TIMEOUT(m_hub->isExposed(), 30000);
            settle();
        }
        const QStringList warnings = qmlOrConnectWarnings(WarningWatch::take());
        QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join('\n')));
    }
};

int main(int argc, char* argv[])
{
    return runViewerTest<TstViewerStacking>(argc, argv);
}
#include "tst_viewerstacking.moc"
