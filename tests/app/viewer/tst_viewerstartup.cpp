// The whole viewer started in this process with its real windows and QML on a private X server: no QML or
// connection warning through the delayed set-up, camera changes reach the selector before the hub, and a
// picture of the screen for a look.
#include "ClCamDevice.h"
#include "ClDialParts.h"
#include "ClSelector.h"
#include "ClSetting.h"
#include "ClVisualPresenter.h"
#include "HubFakes.h"
#include "OVS_Application.h"
#include "TvDialView.h"
#include "ViewerResources.h"
#include "ViewerSteps.h"
#include "ViewerTestMain.h"
#include "X11Stacking.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>
#include <QtWebEngine>

namespace {
QStringList g_order;

class LoggingParts : public ClDialParts
{
public:
    int cameraSetup() override
    {
        g_order << QStringLiteral("hub");
        return ClDialParts::cameraSetup();
    }
};

// The window with the keyboard, as the window manager says (_NET_ACTIVE_WINDOW); 0 for none.
WId focusedWindow()
{
    QProcess xprop;
    xprop.start(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_ACTIVE_WINDOW")});
    xprop.waitForFinished(10000);
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("0x[0-9a-f]+")).match(QString::fromLatin1(xprop.readAllStandardOutput()));
    return m.hasMatch() ? WId(m.captured().toULongLong(nullptr, 16)) : 0;
}

// A refused copy's box, titled with the program's name, on the screen; 0 while there is none. xdotool gives up
// with an X error when a window goes away while it walks the tree: it is asked again.
WId refusalBox()
{
    QProcess search;
    search.start(QStringLiteral("xdotool"), {"search", "--onlyvisible", "--name", "^PixmoorGlint$"});
    if (!search.waitForFinished(10000))
        search.kill();
    search.waitForFinished();
    const QStringList ids = QString::fromLatin1(search.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    return ids.size() == 1 ? WId(ids.first().toULongLong()) : 0;
}

} // namespace

class TstViewerStartup : public QObject
{
    Q_OBJECT

    QTemporaryDir m_home;
    OVS_Application* m_app = nullptr;

private slots:
    void startsWithoutWarnings()
    {
        QVERIFY(m_home.isValid());
        m_app = new OVS_Application([] { return std::make_unique<LoggingParts>(); });
        QCOMPARE(m_app->startup_sequence(), 0);
        TvDialView* hub = m_app->hub();
        QVERIFY(hub);
        // The drawing window shows first, over the whole screen; the dial follows it onto the screen.
        QVERIFY(hub->window(AbsDialParts::eWIN_DRAWING)->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(hub->isExposed(), 30000);
        QTRY_COMPARE_WITH_TIMEOUT(hub->window(AbsDialParts::eWIN_DRAWING)->geometry(),
                                  QGuiApplication::primaryScreen()->geometry(), 30000);
        QTRY_VERIFY_WITH_TIMEOUT(hub->window(AbsDialParts::eWIN_CAM_CONTROL) != nullptr, 30000);
        // The window manager's first focus of the drawing window, early or late, leaves the menus shown.
        QTRY_VERIFY_WITH_TIMEOUT(hub->window(AbsDialParts::eWIN_DRAWING)->isActive(), 30000);
        // On a loaded machine the menus may still wait for the board's and the dial's first frames then.
        QTRY_VERIFY_WITH_TIMEOUT(hub->window(AbsDialParts::eWIN_SIDE_MENU)->isVisible(), 30000);
        QTRY_VERIFY_WITH_TIMEOUT(hub->window(AbsDialParts::eWIN_BOTTOM_MENU)->isVisible(), 30000);
        // The whiteboard page has loaded and has run every call made so far: a console line sent after them is
        // in the log (the page runs scripts in their order).
        // The page's view is made once the dial has drawn (or after its bound).
        QObject* drawRoot = hub->window(AbsDialParts::eWIN_DRAWING)->rootObject();
        QObject* browser = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((browser = drawRoot->findChild<QObject*>(QStringLiteral("browser"))) != nullptr,
                                 30000);
        QTRY_VERIFY_WITH_TIMEOUT(
            browser->property("loadProgress").toInt() == 100 && !browser->property("loading").toBool(), 60000);
        QVERIFY(QMetaObject::invokeMethod(drawRoot, "run",
                                          Q_ARG(QVariant, QStringLiteral("console.warn('start-up probe')")),
                                          Q_ARG(QVariant, QVariant())));
        auto logText = [] {
            QString all;
            for (const QFileInfo& log : QDir(QDir::tempPath()).entryInfoList({"ovs_log*.txt"}, QDir::Files)) {
                QFile file(log.absoluteFilePath());
                if (file.open(QIODevice::ReadOnly | QIODevice::Text))
                    all += QString::fromUtf8(file.readAll());
            }
            return all;
        };
        QTRY_VERIFY_WITH_TIMEOUT(logText().contains(QLatin1String("start-up probe")), 30000);
        // Start-up installs the log file as the message handler: its warnings are in the log.
        QStringList logged;
        for (const QFileInfo& log : QDir(QDir::tempPath()).entryInfoList({"ovs_log*.txt"}, QDir::Files)) {
            QFile file(log.absoluteFilePath());
            if (file.open(QIODevice::ReadOnly | QIODevice::Text))
                logged << QString::fromUtf8(file.readAll()).split('\n');
        }
        QVERIFY(!logged.isEmpty());
        WarningWatch::install();
        const QStringList warnings = qmlOrConnectWarnings(logged);
        QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join('\n')));
        const QString shot = QString::fromLatin1(PXG_SHOT_DIR) + QStringLiteral("/viewer-startup.png");
        QVERIFY(QGuiApplication::primaryScreen()->grabWindow(0).save(shot));
        qInfo("screen: %s", qPrintable(shot));
    }

    void cameraChangeReachesSelectorBeforeHub()
    {
        TvDialView* hub = m_app->hub();
        connect(hub->selector(), &ClSelector::devChanged, this, [] { g_order << QStringLiteral("selector"); });
        g_order.clear();
        emit ClVisualPresenter::getInstance()->devChanged();
        QCOMPARE(g_order, (QStringList{"selector", "hub"}));
        QVERIFY(!hub->isCameraUp());
    }

    void secondCopyIsRefusedAndLeavesTheLogAlone()
    {
        // This process holds the family key now: a started program must refuse to run.
        QMap<QString, QByteArray> before;
        for (const QFileInfo& log : QDir(QDir::tempPath()).entryInfoList({"ovs_log*.txt"}, QDir::Files)) {
            QFile file(log.absoluteFilePath());
            QVERIFY(file.open(QIODevice::ReadOnly));
            before.insert(log.fileName(), file.readAll());
        }
        QProcess second;
        second.setProcessChannelMode(QProcess::MergedChannels);
        second.start(QString::fromLatin1(PXG_VIEWER), QStringList());
        QVERIFY(second.waitForStarted());
        // The critical box, titled with the program's name, is answered with Return. xdotool gives up with an X
        // error when a window goes away while it walks the tree (the box appearing, another window closing), or
        // finds no box yet: it is asked again until the program has ended.
        QElapsedTimer waited;
        waited.start();
        bool finished = false;
        while (!finished && waited.elapsed() < 60000) {
            QProcess answer;
            answer.start(
                QStringLiteral("xdotool"),
                {"search", "--onlyvisible", "--name", "^PixmoorGlint$", "windowactivate", "--sync", "key", "Return"});
            if (!answer.waitForFinished(10000))
                answer.kill();
            answer.waitForFinished();
            finished = second.waitForFinished(1000);
        }
        if (!finished)
            second.kill();
        QVERIFY2(finished, second.readAll().constData());
        QCOMPARE(second.exitStatus(), QProcess::NormalExit);
        QCOMPARE(second.exitCode(), 1);
        for (auto it = before.cbegin(); it != before.cend(); ++it) {
            QFile file(QDir(QDir::tempPath()).filePath(it.key()));
            QVERIFY(file.open(QIODevice::ReadOnly));
            QVERIFY2(file.readAll().startsWith(it.value()), qPrintable(it.key()));
        }
    }

    // A copy started while the board has the focus over the whole screen: its box comes above the board with the
    // keyboard, unaided (nobody raises or activates it), and a Return ends the copy with code 1.
    void secondCopysBoxIsInFrontOfTheBoard()
    {
        // A Return that xdotool pressed but never let go (killed at its bound) would repeat into the box.
        QProcess::execute(QStringLiteral("xdotool"), {"keyup", "Return"});
        QQuickView* board = m_app->hub()->window(AbsDialParts::eWIN_DRAWING);
        board->requestActivate();
        QTRY_VERIFY_WITH_TIMEOUT(board->isActive(), 30000);
        QProcess second;
        second.setProcessChannelMode(QProcess::MergedChannels);
        second.start(QString::fromLatin1(PXG_VIEWER), QStringList());
        QVERIFY(second.waitForStarted());
        WId box = 0;
        QTRY_VERIFY_WITH_TIMEOUT((box = refusalBox()) != 0 || second.state() != QProcess::Running, 60000);
        QVERIFY2(box,
                 qPrintable(QStringLiteral("exit %1 (%2): %3")
                                .arg(second.exitCode())
                                .arg(second.exitStatus())
                                .arg(QString::fromLocal8Bit(second.readAll()))));
        // The window manager stacks and focuses it as it maps it.
        auto above = [box, board] {
            const QList<WId> order = stackingOrder();
            return order.contains(board->winId()) && order.indexOf(box) > order.indexOf(board->winId());
        };
        QTRY_VERIFY_WITH_TIMEOUT(above(), 15000);
        // Kept on top: a desktop that leaves a new window of another program behind the focused one (GNOME) still
        // stacks it above a full-screen window.
        QProcess state;
        state.start(QStringLiteral("xprop"), {"-id", QString::number(box), "_NET_WM_STATE"});
        QVERIFY(state.waitForFinished(10000));
        QVERIFY2(state.readAllStandardOutput().contains("_NET_WM_STATE_ABOVE"), "the box is not kept on top");
        QTRY_COMPARE_WITH_TIMEOUT(focusedWindow(), box, 15000);
        QTRY_VERIFY_WITH_TIMEOUT(!board->isActive(), 15000);
        QProcess::execute(QStringLiteral("xdotool"), {"key", "Return"});
        QVERIFY(second.waitForFinished(30000));
        QCOMPARE(second.exitStatus(), QProcess::NormalExit);
        QCOMPARE(second.exitCode(), 1);
        // The board takes the keyboard back.
        board->requestActivate();
        QTRY_VERIFY_WITH_TIMEOUT(board->isActive(), 30000);
    }

    void dialWordsRoute()
    {
        TvDialView* hub = m_app->hub();
        QVERIFY(QMetaObject::invokeMethod(hub->rootObject(), "sigReqSendCmd", Q_ARG(QVariant, QStringLiteral("marker")),
                                          Q_ARG(QVariant, QString())));
        QCOMPARE(hub->hubState(), ClToolState::eSTATE_MARKER);
        QVERIFY(QMetaObject::invokeMethod(hub->rootObject(), "sigReqSendCmd", Q_ARG(QVariant, QStringLiteral("mode")),
                                          Q_ARG(QVariant, QStringLiteral("wb"))));
        QCOMPARE(hub->hubState(), ClToolState::eSTATE_WB);
        // The dial's own MenuSub item hears the marker's words through the hub: the colour is stored.
        QVERIFY(QMetaObject::invokeMethod(hub->rootObject(), "sigReqSendCmd", Q_ARG(QVariant, QStringLiteral("marker")),
                                          Q_ARG(QVariant, QStringLiteral("yellow"))));
        QCOMPARE(ClSetting().getValue(QStringLiteral("Component/Setting/SRSPen2/Color")).toUInt(), 2164256001u);
        QTest::qWait(500);
        const QStringList warnings = qmlOrConnectWarnings(WarningWatch::take());
        QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join('\n')));
    }

    // Another mode lets go of the mask everywhere: the bottom menu's button, the hub and the page agree that it
    // is off, and the next press on Mask switches it on.
    void modeLeavesTheMaskOff()
    {
        TvDialView* hub = m_app->hub();
        QObject* bottom = hub->window(AbsDialParts::eWIN_BOTTOM_MENU)->rootObject();
        QObject* page = hub->window(AbsDialParts::eWIN_DRAWING)->rootObject();
        auto mask = [bottom] {
            QVERIFY(QMetaObject::invokeMethod(bottom, "sigReqSendCmd", Q_ARG(QVariant, QStringLiteral("mask"))));
        };
        mask();
        QCOMPARE(hub->bottomTool(), ClToolState::eTOOL_MASK);
        QCOMPARE(page->property("bottomState").toString(), QStringLiteral("mask"));
        QVERIFY(QMetaObject::invokeMethod(hub->rootObject(), "sigReqSendCmd", Q_ARG(QVariant, QStringLiteral("mode")),
                                          Q_ARG(QVariant, QStringLiteral("image"))));
        QCOMPARE(hub->hubState(), ClToolState::eSTATE_IMAGE);
        QCOMPARE(hub->bottomTool(), ClToolState::eTOOL_NONE);
        QCOMPARE(page->property("bottomState").toString(), QStringLiteral("default"));
        mask();
        QCOMPARE(hub->bottomTool(), ClToolState::eTOOL_MASK);
        QCOMPARE(page->property("bottomState").toString(), QStringLiteral("mask"));
        mask();
        QCOMPARE(hub->bottomTool(), ClToolState::eTOOL_NONE);
        const QStringList warnings = qmlOrConnectWarnings(WarningWatch::take());
        QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join('\n')));
    }
};

int main(int argc, char* argv[])
{
    qputenv("QT_GSTREAMER_WIDGET_VIDEOSINK", "ximagesink");
    qputenv("QT_GSTREAMER_WINDOW_VIDEOSINK", "ximagesink");
    return runViewerTest<TstViewerStartup>(argc, argv);
}
#include "tst_viewerstartup.moc"
