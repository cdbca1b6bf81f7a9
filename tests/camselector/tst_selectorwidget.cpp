/*
 * Drives the camera-switching window and its selector through Qt Test slots, each test on a fresh
 * window made in init and dropped in cleanup before the rig is reset. The rig supplies the camera
 * registry and a fake system camera list. Tests add cameras, call the window's slots directly or
 * its refresh slots by name through QMetaObject, and check visibility, the registry's scanning
 * state, the refresh timer and emitted signals with QSignalSpy. initTestCase must pass first: it
 * sets up the rig, opens a loopback TCP listener kept for the run and sets the list's load delay.
 */
#include "ClCamListWidget.h"
#include "ClSelector.h"
#include "ClSelectorWidget.h"
#include "SelectorRig.h"

#include <QMouseEvent>
#include <QPushButton>
#include <QQuickView>
#include <QScreen>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest>

#include <memory>

// The camera-switching window and the selector on the real registry (fake system camera list) and real settings.
class TstSelectorWidget : public QObject
{
    Q_OBJECT
private:
    // Shared for the whole run: set up once in initTestCase and reset after every test, so cameras
    // added by one test do not reach the next.
    SelectorRig m_rig;
    // Recreated in init and destroyed in cleanup before the rig reset, so no window is alive while
    // the registry is cleared.
    std::unique_ptr<ClSelectorWidget> m_pWindow;
    // Listens on a system-chosen loopback port from initTestCase on.
    QTcpServer m_server;

    ClCamListWidget* list() const { return m_pWindow->camList(); }
    // True while the registry reports a scan for eALL; the toggle tests use it to check that
    // scanners start and stop with the window.
    static bool scanning() { return SelectorRig::registry()->isScanning(ClCamScannerFactory::eALL); }

    // Puts the device through connect and then doConnect, and returns the same pointer so it can
    // wrap addUsbDocCam; later checks treat the result as a connected camera.
    static ClCamDevice* connectedCamera(ClCamDevice* pCam)
    {
        pCam->connect();
        pCam->doConnect();
        return pCam;
    }

    // Sends a synthetic mouse event straight to the window with sendEvent, so drag handling runs
    // synchronously; the global position comes from the window's own mapping.
    void sendMouse(QEvent::Type eType, const QPoint& pos, Qt::MouseButton eButton, Qt::MouseButtons buttons)
    {
        QMouseEvent event(eType, pos, m_pWindow->mapToGlobal(pos), eButton, buttons, Qt::NoModifier);
        QCoreApplication::sendEvent(m_pWindow.get(), &event);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_rig.setUp());
        QVERIFY(m_server.listen(QHostAddress::LocalHost));
        // Set before init builds the first window, so every window's list sees this delay.
        ClCamListWidget::setLoadDelay(60000);
    }

    void init() { m_pWindow.reset(new ClSelectorWidget); }

    void cleanup()
    {
        // Window first, then rig, so the registry is never cleared under a live window.
        m_pWindow.reset();
        m_rig.reset();
    }

    void construction()
    {
        // Width follows the screen at 870 per 1920 pixels, with integer division: 1920 gives 870,
        // 1280 gives 1280*870/1920 = 580. Height is 450, and size, minimum and maximum all match,
        // so the window cannot be resized.
        const int nWidth = m_pWindow->screen()->geometry().width() * 870 / 1920;
        QCOMPARE(m_pWindow->size(), QSize(nWidth, 450));
        QCOMPARE(m_pWindow->minimumSize(), QSize(nWidth, 450));
        QCOMPARE(m_pWindow->maximumSize(), QSize(nWidth, 450));
        QCOMPARE(m_pWindow->windowTitle(), QString("TAVO Orvane Suite Camera Switching"));
        const Qt::WindowFlags flags = m_pWindow->windowFlags();
        QVERIFY2(flags.testFlag(Qt::FramelessWindowHint), QByteArray::number(int(flags), 16));
        // Masking with WindowType_Mask keeps only the window type, dropping hints such as the
        // frameless one checked above.
        QCOMPARE(flags & Qt::WindowType_Mask, Qt::Dialog);
        QVERIFY(!m_pWindow->isVisible());
        // A fresh, hidden window has the one-second refresh timer stopped; showing it is what
        // starts the timer.
        QVERIFY(!m_pWindow->refreshTimer()->isActive());
        QCOMPARE(m_pWindow->refreshTimer()->interval(), 1000);
        // A new window's list starts active; slotDisconnect is what clears it.
        QVERIFY(list()->isActive());
    }

    // Whoever places the window shows it (the viewer's window keeper, which keeps it above the board): every showing
    // goes through it.
    void showingThroughItsPlacer()
    {
        int nAsked = 0;
        // The placer receives the window and must show it itself. The count stays 1 after the
        // second toggle because hiding does not go through the placer.
        m_pWindow->setShowing([&](QWidget* pWindow) {
            ++nAsked;
            pWindow->show();
        });
        m_pWindow->slotSelector();
        QCOMPARE(nAsked, 1);
        QVERIFY(m_pWindow->isVisible());
        m_pWindow->slotSelector();
        QVERIFY(!m_pWindow->isVisible());
        QCOMPARE(nAsked, 1);
        m_pWindow->setShowing({});
    }

    void toggleShowsAndHidesWithTheScanners()
    {
        m_pWindow->slotSelector();
        QVERIFY(m_pWindow->isVisible());
        QVERIFY(scanning());
        QVERIFY(m_pWindow->windowFlags().testFlag(Qt::FramelessWindowHint));
        QVERIFY(m_pWindow->refreshTimer()->isActive());
        // The list fills the window less 20 pixels in each dimension, for example 870x450 gives
        // 850x430.
        QCOMPARE(list()->size(), m_pWindow->size() - QSize(20, 20));
        QVERIFY(QTest::qWaitForWindowExposed(m_pWindow.get()));
        // Samples a pixel two in from the left and three up from the bottom, inside that 20-pixel
        // margin, where the gray frame is expected.
        QCOMPARE(m_pWindow->grab().toImage().pixelColor(2, m_pWindow->height() - 3), QColor(Qt::gray));

        m_pWindow->slotSelector();
        QVERIFY(!m_pWindow->isVisible());
        QVERIFY(!scanning());
        // A refresh tick delivered by name after hiding must not restart the timer.
        QMetaObject::invokeMethod(m_pWindow.get(), "updateGUI");
        QVERIFY(!m_pWindow->refreshTimer()->isActive());

        // The list's close button is the toggle too.
        m_pWindow->slotSelector();
        QTest::mouseClick(list()->closeButton(), Qt::LeftButton);
        QVERIFY(!m_pWindow->isVisible());
        QVERIFY(!scanning());

        m_pWindow->slotSelector();
        // Closing the window outside the toggle must also stop the scanners.
        m_pWindow->close();
        QVERIFY(!scanning());
    }

    void resultWhileHiddenShowsTheWindow()
    {
        ClCamDevice* pCam = SelectorRig::addUsbDocCam(0, "09a10022", "DC-A");
        // The connect request goes through the list while the window is hidden; the window must
        // appear only once the camera reports connected.
        list()->slotReqConnect(pCam);
        QVERIFY(!m_pWindow->isVisible());
        // QTRY_COMPARE keeps processing events until the state reaches connected or the macro's
        // time-out passes.
        QTRY_COMPARE(pCam->info.nConnState, int(ClCamDevice::eSTATE_CONNECTED));
        QVERIFY(m_pWindow->isVisible());
    }

    void refreshRedrawsWhenTheListHasNews()
    {
        QSignalSpy display(m_pWindow.get(), &ClSelectorWidget::sigDisplayCamList);
        m_pWindow->show();
        list()->setHasNewData(false);
        QMetaObject::invokeMethod(m_pWindow.get(), "updateGUI");
        // devStateChanged alone sets the list's news flag, even though updateGUI has just run with
        // the flag cleared.
        QMetaObject::invokeMethod(m_pWindow.get(), "devStateChanged");
        QVERIFY(list()->getHasNewData());
        // Redrawn at least once in eleven ticks even without news.
        int nMarked = 0;
        // The flag is cleared before each of the eleven ticks, so only the window's own periodic
        // redraw can emit sigDisplayCamList; exactly one emission is expected.
        for (int i = 0; i < 11; ++i) {
            list()->setHasNewData(false);
            display.clear();
            QMetaObject::invokeMethod(m_pWindow.get(), "updateGUI");
            nMarked += display.count();
        }
        QCOMPARE(nMarked, 1);
        SelectorRig::addUsbDocCam(0, "09a10022", "DC-A"); // the registry reports news
        QMetaObject::invokeMethod(m_pWindow.get(), "updateGUI");
        // One tick after the registry gains a camera, the tree holds it as its only top-level row,
        // named in the name column.
        QCOMPARE(list()->tree()->topLevelItemCount(), 1);
        QCOMPARE(list()->tree()->topLevelItem(0)->text(ClCamListWidget::eCOL_NAME), QString("DC-A"));
    }

    void dragMovesTheWindowOnlyWhilePressed()
    {
        m_pWindow->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_pWindow.get()));
        const QPoint start = m_pWindow->pos();
        // Press at (10,10) and move to (30,25) with the left button held: the window moves by the
        // difference, (20,15).
        sendMouse(QEvent::MouseButtonPress, QPoint(10, 10), Qt::LeftButton, Qt::LeftButton);
        sendMouse(QEvent::MouseMove, QPoint(30, 25), Qt::NoButton, Qt::LeftButton);
        QCOMPARE(m_pWindow->pos(), start + QPoint(20, 15));
        // After release, a further move must leave the window where the drag ended.
        sendMouse(QEvent::MouseButtonRelease, QPoint(10, 10), Qt::LeftButton, Qt::NoButton);
        sendMouse(QEvent::MouseMove, QPoint(50, 50), Qt::NoButton, Qt::NoButton);
        QCOMPARE(m_pWindow->pos(), start + QPoint(20, 15));
    }

    void disconnectMakesTheWindowInert()
    {
        ClCamDevice* pCam = connectedCamera(SelectorRig::addUsbDocCam(0, "09a10022", "DC-A"));
        m_pWindow->slotSelector();
        QVERIFY(scanning());
        // Hidden again before disconnecting, so the checks that follow start from a hidden window.
        m_pWindow->slotSelector();
        m_pWindow->slotDisconnect();
        QVERIFY(!list()->isActive());
        QCOMPARE(pCam->info.nConnState, int(ClCamDevice::eSTATE_DISCONNECTED));

        QSignalSpy key(m_pWindow.get(), &ClSelectorWidget::sigChangeDocCam);
        QSignalSpy changes(pCam, &ClCamDevice::stateChanged);
        // With the list inactive, each of these slots does nothing: the window stays hidden, no
        // scan starts, no key is emitted and the camera's state is untouched.
        m_pWindow->slotSelector();
        m_pWindow->slotStartLive();
        m_pWindow->slotStopLive();
        m_pWindow->slotError();
        m_pWindow->slotClose();
        m_pWindow->slotReconnect();
        QVERIFY(!m_pWindow->isVisible());
        QVERIFY(!scanning());
        QCOMPARE(key.count(), 0);
        QCOMPARE(changes.count(), 0);

        // Connect again: the current camera, still in the registry, connects at once without the window.
        m_pWindow->slotConnect();
        QVERIFY(list()->isActive());
        QVERIFY(scanning());
        QCOMPARE(pCam->info.nConnState, int(ClCamDevice::eSTATE_CONNECTED));
        QVERIFY(!m_pWindow->isVisible());
    }

    void connectWithoutACameraShowsTheWindow()
    {
        // With no current camera, connecting falls back to showing the window and scanning.
        m_pWindow->slotConnect();
        QVERIFY(m_pWindow->isVisible());
        QVERIFY(scanning());
    }

    // The type and link columns are plain ints. The key comes from the id's hex part, for example
    // "/dev/video2:09a10022" gives 0x09A10022. A webcam gets 0x09A1FFFF, a network document camera
    // 0x09A10020 and a non-hex id 0, and an unclassified type emits nothing.
    void startLiveNamesTheCamera_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("link");
        QTest::addColumn<QString>("id");
        QTest::addColumn<int>("count");
        QTest::addColumn<qint32>("key");
        QTest::newRow("webcam") << 1 << 1 << "/dev/video4:046d0825" << 1 << qint32(0x09A1FFFF);
        QTest::newRow("UVC document camera") << 0 << 1 << "/dev/video2:09a10022" << 1 << qint32(0x09A10022);
        QTest::newRow("vendor document camera") << 0 << 2 << "09a10021" << 1 << qint32(0x09A10021);
        QTest::newRow("id not hex") << 0 << 1 << "/dev/video2:0000zzzz" << 1 << qint32(0);
        QTest::newRow("network document camera") << 0 << 0 << "TAVO DC@192.0.2.2" << 1 << qint32(0x09A10020);
        QTest::newRow("unclassified") << 2 << 0 << "X@192.0.2.2" << 0 << qint32(0);
    }

    void startLiveNamesTheCamera()
    {
        QFETCH(int, type);
        QFETCH(int, link);
        QFETCH(QString, id);
        QFETCH(int, count);
        QFETCH(qint32, key);
        ClCamDevice* pCam = SelectorRig::addCamera(type, link, id, "cam");
        // slotStartLive names the presenter's current device, and must also stop the scan started
        // on the next line.
        ClVisualPresenter::getInstance()->switchDevice(pCam);
        SelectorRig::registry()->startScan();
        QSignalSpy spy(m_pWindow.get(), &ClSelectorWidget::sigChangeDocCam);
        m_pWindow->slotStartLive();
        QVERIFY(!scanning());
        QCOMPARE(spy.count(), count);
        if (count)
            QCOMPARE(spy.at(0).at(0).value<qint32>(), key);
    }

    void stopLiveReopensOnlyWithoutAConnectedCamera()
    {
        ClCamDevice* pCam = connectedCamera(SelectorRig::addUsbDocCam(0, "09a10022", "DC-A"));
        QSignalSpy spy(m_pWindow.get(), &ClSelectorWidget::sigChangeDocCam);
        // With a connected camera, stopping live neither emits a key nor shows the window.
        m_pWindow->slotStopLive();
        QCOMPARE(spy.count(), 0);
        QVERIFY(!m_pWindow->isVisible());

        pCam->doDisconnect();
        m_pWindow->slotStopLive();
        QCOMPARE(spy.count(), 1);
        // Once disconnected, stopping live emits key 0, opens the window and scans.
        QCOMPARE(spy.at(0).at(0).value<qint32>(), qint32(0));
        QVERIFY(scanning());
        QVERIFY(m_pWindow->isVisible());
    }

    void searchCamWithoutCameras()
    {
        // With an empty registry the search returns 0 and leaves no scan running.
        QCOMPARE(ClSelectorWidget::searchCam(), 0);
        QVERIFY(!scanning());
    }

    // At start-up the list connects the first new USB document camera, so the search finds it connecting.
    void searchCamFindsTheNewDocumentCamera()
    {
        // Two fake system cameras. The key joins vendor and product, so 0x09a1 and 0x000e give
        // 0x09A1000E.
        m_rig.list()->set(
            {FakeCameraList::camera(0, 0x09a1, 0x000e, "DC-E"), FakeCameraList::camera(3, 0x046d, 0x0825, "Webcam")});
        QCOMPARE(ClSelectorWidget::searchCam(), 0x09A1000E);
        QVERIFY(!scanning());
        QCOMPARE(SelectorRig::current()->info.nConnState, int(ClCamDevice::eSTATE_CONNECTING));
    }

    // clang-format off
    void searchCamLooksAtTheFirstUsbDocumentCamera_data()
    {
        QTest::addColumn<QStringList>("ids");   // registry order: the later added first
        QTest::addColumn<QList<int>>("states");
        QTest::addColumn<int>("key");
        // States are plain ints: 2 for connected and 0 for not connected.
        QTest::newRow("connected") << QStringList{"09a10022"} << QList<int>{2} << 0x09A10022;
        QTest::newRow("not connected") << QStringList{"09a10022"} << QList<int>{0} << 0;
        QTest::newRow("model 0020") << QStringList{"09a10020"} << QList<int>{2} << 0x09A10020;
        // The later-added 09a10023 is listed first and is not connected, so it hides the connected
        // 09a10022 and the key is 0.
        QTest::newRow("only the first counts") << QStringList{"09a10022", "09a10023"} << QList<int>{2, 0} << 0;
    }
    // clang-format on

    void searchCamLooksAtTheFirstUsbDocumentCamera()
    {
        QFETCH(QStringList, ids);
        QFETCH(QList<int>, states);
        QFETCH(int, key);
        // A connected webcam added first ends up behind the document cameras in registry order; no
        // row expects its key.
        SelectorRig::addCamera(ClCamDevice::eTYPE_WEBCAM, ClCamDevice::eLINK_UVC, "/dev/video9:046d0825", "W")
            ->info.nConnState = ClCamDevice::eSTATE_CONNECTED;
        for (int i = 0; i < ids.size(); ++i)
            SelectorRig::addUsbDocCam(i, ids.at(i), "DC")->info.nConnState = states.at(i);
        QCOMPARE(ClSelectorWidget::searchCam(), key);
    }

    void teardownSearchesWhenIdle()
    {
        // reads() counts reads of the fake system list. Teardown while idle must read it again,
        // and while a scan runs must not.
        const int nReads = m_rig.list()->reads();
        m_pWindow->slotTeardown();
        QVERIFY(m_rig.list()->reads() > nReads);
        QVERIFY(!scanning());
        SelectorRig::registry()->startScan();
        const int nScanning = m_rig.list()->reads();
        m_pWindow->slotTeardown();
        QCOMPARE(m_rig.list()->reads(), nScanning);
    }

    void selectorRelaysBothWays()
    {
        // The fixture window is dropped, so the selector's own widget is the only window.
        m_pWindow.reset();
        QQuickView view;
        auto* pSelector = new ClSelector(&view);
        // QPointer tracks the widget, which has no Qt parent, so its deletion with the selector
        // can be seen.
        QPointer<ClSelectorWidget> pWindow = pSelector->widget();
        QVERIFY(pWindow && !pWindow->parent());
        QCOMPARE(pSelector->parent(), &view);

        emit pSelector->sigSelector();
        QVERIFY(pWindow->isVisible());
        emit pSelector->sigSelector();
        QVERIFY(!pWindow->isVisible());

        pWindow->camList()->setHasNewData(false);
        emit pSelector->devChanged();
        QVERIFY(pWindow->camList()->getHasNewData());

        QSignalSpy key(pSelector, &ClSelector::sigChangeDocCam);
        QSignalSpy cancel(pSelector, &ClSelector::sigRecordCancel);
        QSignalSpy listChanged(pSelector, &ClSelector::sigCamListChanged);
        // Signals from the window and its list come out of the selector, and the new registry
        // camera raises sigCamListChanged exactly once.
        emit pWindow->sigChangeDocCam(0x09A10022);
        emit pWindow->camList()->sigRecordCancel();
        SelectorRig::addUsbDocCam(0, "09a10022", "DC-A");
        QCOMPARE(key.count(), 1);
        QCOMPARE(key.at(0).at(0).value<qint32>(), qint32(0x09A10022));
        QCOMPARE(cancel.count(), 1);
        QCOMPARE(listChanged.count(), 1);

        emit pSelector->sigDisconnect();
        QVERIFY(!pWindow->camList()->isActive());
        emit pSelector->sigConnect();
        QVERIFY(pWindow->camList()->isActive());

        // Deleting the selector must also delete its parentless widget, leaving the QPointer null.
        delete pSelector;
        QVERIFY(!pWindow);
    }
};

// QTEST_MAIN makes a full QApplication, which the widgets, windows and grabs need.
QTEST_MAIN(TstSelectorWidget)
#include "tst_selectorwidget.moc"
