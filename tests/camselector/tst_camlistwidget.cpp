/*
 * Drives ClCamListWidget against the registry and settings that SelectorRig prepares. Each test
 * adds cameras by hand, calls refresh() to rebuild the rows, then reads them back through tree(),
 * cameraOf, texts and tooltips, or presses them with real mouse events. Network cameras probe
 * loopback ports: m_server accepts, and m_usClosedPort is expected to refuse. init gives each test
 * a fresh, shown list, except the first test, which builds its own. cleanup destroys the list,
 * restores the real clock and resets the rig, so no camera or stored key carries over. The load
 * delay stays long, so the remembered label loads only when a test sets the delay to 0 or invokes
 * slotTimeoutLoad.
 */
#include "ClCamListWidget.h"
#include "SelectorRig.h"

#include <QLabel>
#include <QMovie>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTextDocument>
#include <QTreeWidget>
#include <QtTest>

#include <memory>

// The camera list on real settings files and the real registry, with cameras made by hand and network probes to
// loopback ports.
class TstCamListWidget : public QObject
{
    Q_OBJECT
private:
    SelectorRig m_rig;
    std::unique_ptr<ClCamListWidget> m_pList;
    QTcpServer m_server; // an open probe port
    // A port that was bound and then released in initTestCase, so probes to it are expected to be
    // refused.
    quint16 m_usClosedPort = 0;

    QTreeWidget* tree() const { return m_pList->tree(); }
    int rows() const { return tree()->topLevelItemCount(); }
    QTreeWidgetItem* row(int i) const { return tree()->topLevelItem(i); }

    // Raises the new-data flag, which registry signals otherwise raise, and then redraws, so every
    // call rebuilds the rows from the registry.
    void refresh()
    {
        m_pList->setHasNewData(true);
        m_pList->displayCamList();
    }

    // Scrolling first puts the row inside the viewport, so the press and release land on its
    // visual rectangle.
    void press(int i)
    {
        QTreeWidgetItem* pItem = row(i);
        QVERIFY(pItem);
        tree()->scrollToItem(pItem);
        QTest::mousePress(tree()->viewport(), Qt::LeftButton, {}, tree()->visualItemRect(pItem).center());
        QTest::mouseRelease(tree()->viewport(), Qt::LeftButton, {}, tree()->visualItemRect(pItem).center());
    }

    // The empty state is a single row whose name cell holds a QLabel. With any other row count, or
    // with no label, this returns an empty string, so the comparison fails instead of
    // dereferencing null.
    QString emptyRowText() const
    {
        auto* pLabel =
            rows() == 1 ? qobject_cast<QLabel*>(tree()->itemWidget(row(0), ClCamListWidget::eCOL_NAME)) : nullptr;
        return pLabel ? pLabel->text() : QString();
    }

    // Connected, and still so when the keep-alive looks.
    static void waitConnected(ClCamDevice* pCam)
    {
        // Waits up to 20000 ms, then runs one keep-alive pass and checks that the connection
        // survived it.
        QTRY_COMPARE_WITH_TIMEOUT(pCam->info.nConnState, int(ClCamDevice::eSTATE_CONNECTED), 20000);
        ClVisualPresenter::getInstance()->keepAlive();
        QCOMPARE(pCam->info.nConnState, int(ClCamDevice::eSTATE_CONNECTED));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_rig.setUp());
        QVERIFY(m_server.listen(QHostAddress::LocalHost));
        // A second server bound to a free port and closed again gives a port number with nothing
        // listening on it.
        QTcpServer closed;
        QVERIFY(closed.listen(QHostAddress::LocalHost));
        m_usClosedPort = closed.serverPort();
        closed.close();
        ClCamListWidget::setLoadDelay(60000); // each test loads the remembered camera itself
    }

    void init()
    {
        // This test has to create the list itself, after its cameras are connected, because it
        // checks the first display of the process.
        if (QTest::currentTestFunction() == QLatin1String("firstDisplayPutsConnectedCurrentFirst"))
            return;
        m_pList.reset(new ClCamListWidget);
        m_pList->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_pList.get()));
    }

    void cleanup()
    {
        m_pList.reset();
        // Restores the real time after tests that freeze the clock.
        ClCamListWidget::setClock([] { return QDateTime::currentDateTime(); });
        m_rig.reset();
    }

    // Must run first: the first display of the process puts the connected current camera on top, once.
    void firstDisplayPutsConnectedCurrentFirst()
    {
        ClCamDevice* pUsb = SelectorRig::addUsbDocCam(0, "09a10022", "DC-USB");
        ClCamDevice* pNet = SelectorRig::addNetworkCamera("DC-NET1", m_server.serverPort());
        // The registry keeps insertion order, so the USB camera added first is first there.
        QCOMPARE(SelectorRig::registry()->m_camList.first(), pUsb);
        pNet->connect();
        waitConnected(pNet);

        m_pList.reset(new ClCamListWidget);
        m_pList->show(); // the first display
        // On the first display the connected network camera is moved above the USB camera.
        QCOMPARE(rows(), 2);
        QCOMPARE(ClCamListWidget::cameraOf(row(0)), pNet);
        QCOMPARE(ClCamListWidget::cameraOf(row(1)), pUsb);
        // A second display no longer reorders, so the rows fall back to registry order.
        refresh();
        QCOMPARE(ClCamListWidget::cameraOf(row(0)), pUsb);
        QCOMPARE(ClCamListWidget::cameraOf(row(1)), pNet);
    }

    void emptyRegistryShowsOnlyTheEmptyRow()
    {
        refresh();
        QCOMPARE(rows(), 1);
        QCOMPARE(emptyRowText(), QString("Document camera has not been detected."));
        QVERIFY(!ClCamListWidget::cameraOf(row(0)));
        QSignalSpy cancel(m_pList.get(), &ClCamListWidget::sigRecordCancel);
        press(0);
        // The empty row carries no camera, so pressing it emits nothing.
        QCOMPARE(cancel.count(), 0);
    }

    void rowsShowStateKindLinkAndAddress()
    {
        // Cameras are added as webcam, network, USB doc camera. The table below expects USB doc
        // camera, network, webcam, so the rows are not in insertion order.
        SelectorRig::addCamera(ClCamDevice::eTYPE_WEBCAM, ClCamDevice::eLINK_UVC, "/dev/video4:046d0825", "Webcam");
        ClCamDevice* pNet = SelectorRig::addNetworkCamera("DC-NET1", m_server.serverPort());
        SelectorRig::addCamera(ClCamDevice::eTYPE_DOCCAM, ClCamDevice::eLINK_VENDOR_USB, "09a10021", "Document Camera");
        pNet->info.ulIpv4 = QHostAddress("192.0.2.2").toIPv4Address();
        pNet->info.nConnState = ClCamDevice::eSTATE_CONNECTED;
        refresh();
        QCOMPARE(rows(), 3);

        // State, kind and link are shown as icons, so they are checked through tooltips. Name and
        // address are checked as cell text.
        struct Expect
        {
            const char* state;
            const char* type;
            const char* link;
            const char* name;
            const char* addr;
        };
        const Expect expected[] = {
            {"Not connected", "Document Camera", "USB", "Document Camera", ""},
            {"Connected", "Document Camera", "WiFi", "TAVO DC-NET1 Disconnect", "(192.0.2.2)"},
            {"Not connected", "USB Camera", "USB", "Webcam", ""},
        };
        for (int i = 0; i < 3; ++i) {
            QTreeWidgetItem* pItem = row(i);
            QCOMPARE(pItem->toolTip(ClCamListWidget::eCOL_STATE), QString(expected[i].state));
            QCOMPARE(pItem->toolTip(ClCamListWidget::eCOL_TYPE), QString(expected[i].type));
            QCOMPARE(pItem->toolTip(ClCamListWidget::eCOL_LINK), QString(expected[i].link));
            QCOMPARE(pItem->text(ClCamListWidget::eCOL_NAME), QString(expected[i].name));
            QCOMPARE(pItem->text(ClCamListWidget::eCOL_ADDRESS), QString(expected[i].addr));
            QVERIFY(!pItem->icon(ClCamListWidget::eCOL_TYPE).isNull());
            QVERIFY(!pItem->icon(ClCamListWidget::eCOL_LINK).isNull());
            // Only the connected row (index 1) has a state icon. The kind and link icons are set
            // on every row.
            QCOMPARE(pItem->icon(ClCamListWidget::eCOL_STATE).isNull(), i != 1);
            QCOMPARE(pItem->font(ClCamListWidget::eCOL_NAME).weight(), 75);
        }
        // The check icon reports a single 30 by 30 size.
        const QSize check = row(1)->icon(ClCamListWidget::eCOL_STATE).availableSizes().value(0);
        QCOMPARE(check, QSize(30, 30));
    }

    void nameTexts_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("shown");
        // "TAVO NZ-4 X" connected and "NZ-R2" both show "NZ-4/NZ-R" with no Disconnect suffix.
        // "nz-4" is left unchanged because the match is case-sensitive. Markup in a name is shown
        // as its literal characters.
        QTest::newRow("connected") << "DC-80" << 2 << "DC-80 Disconnect";
        QTest::newRow("not connected") << "DC-80" << 0 << "DC-80";
        QTest::newRow("connected NZ-4") << "TAVO NZ-4 X" << 2 << "NZ-4/NZ-R";
        QTest::newRow("NZ-R") << "NZ-R2" << 0 << "NZ-4/NZ-R";
        QTest::newRow("case-sensitive") << "nz-4" << 0 << "nz-4";
        QTest::newRow("markup from the network") << "<img src=x><b>Cam</b> & co" << 0 << "<img src=x><b>Cam</b> & co";
    }

    void nameTexts()
    {
        QFETCH(QString, name);
        QFETCH(int, state);
        QFETCH(QString, shown);
        // The label "L" only creates the camera; the name and state under test are written over
        // it.
        ClCamDevice* pCam = SelectorRig::addNetworkCamera("L", m_server.serverPort());
        pCam->info.strName = name;
        pCam->info.nConnState = state;
        refresh();
        QCOMPARE(row(0)->text(ClCamListWidget::eCOL_NAME), shown);
        // The tooltip is rich text that shows the name itself, never its markup.
        const QString tip = row(0)->toolTip(ClCamListWidget::eCOL_NAME);
        QVERIFY(Qt::mightBeRichText(tip));
        QTextDocument doc;
        doc.setHtml(tip);
        QCOMPARE(doc.toPlainText(), shown);
        QVERIFY(!tip.contains("<b>") && !tip.contains("<img"));
    }

    // With the clock frozen, a camera last seen 15000 ms ago is still listed. One millisecond
    // later it is dropped and marked unavailable, so the limit is exactly 15000 ms.
    void silentNetworkCameraExpires()
    {
        const QDateTime now = QDateTime::currentDateTime();
        ClCamListWidget::setClock([now] { return now; });
        ClCamDevice* pCam = SelectorRig::addNetworkCamera("DC-NET1", m_server.serverPort());
        pCam->info.dtLastSeen = now.addMSecs(-15000);
        refresh();
        QCOMPARE(ClCamListWidget::cameraOf(row(0)), pCam);
        QVERIFY(pCam->info.bAvailable);

        // Refresh clears bAvailable itself; nothing else touches it between these checks.
        ClCamListWidget::setClock([now] { return now.addMSecs(1); });
        refresh();
        QCOMPARE(emptyRowText(), QString("Document camera has not been detected."));
        QVERIFY(!pCam->info.bAvailable);

        // Renewed by the registry: shown again. A connected camera never expires.
        QCOMPARE(SelectorRig::addNetworkCamera("DC-NET1", m_server.serverPort()), pCam);
        QVERIFY(pCam->info.bAvailable);
        // At 60000 ms of silence a connected camera keeps its row.
        pCam->info.dtLastSeen = now.addMSecs(-60000);
        pCam->info.nConnState = ClCamDevice::eSTATE_CONNECTED;
        refresh();
        QCOMPARE(ClCamListWidget::cameraOf(row(0)), pCam);
    }

    // The current camera found lost (its probe refused, long after a scanner last heard of it) keeps its row,
    // "Not connected"; once the camera is back, one press on that row takes it again.
    void lostCameraKeepsItsRowAndOnePressTakesIt()
    {
        // A server of its own stands in for the camera's probe port, so closing it can make this
        // one camera unreachable.
        QTcpServer camera;
        QVERIFY(camera.listen(QHostAddress::LocalHost));
        const quint16 port = camera.serverPort();
        ClCamDevice* pCam = SelectorRig::addNetworkCamera("DC-NET1", port);
        refresh();
        press(0);
        waitConnected(pCam);
        // The accepted probe socket is kept so it can be closed below, which ends the live
        // connection.
        QTRY_VERIFY(camera.hasPendingConnections());
        std::unique_ptr<QTcpSocket> pProbe(camera.nextPendingConnection());
        // A last sighting 60 s ago keeps the failed probe from being excused as recent.
        pCam->info.dtLastSeen = QDateTime::currentDateTime().addSecs(-60);

        camera.close();
        pProbe->close();
        // The probe fails within 10000 ms: the camera is disconnected and unavailable, yet the
        // refresh below still gives it a row.
        QTRY_COMPARE_WITH_TIMEOUT(pCam->info.nConnState, int(ClCamDevice::eSTATE_DISCONNECTED), 10000);
        QVERIFY(!pCam->info.bAvailable);
        refresh();
        QCOMPARE(rows(), 1);
        QCOMPARE(ClCamListWidget::cameraOf(row(0)), pCam);
        QCOMPARE(row(0)->toolTip(ClCamListWidget::eCOL_STATE), QString("Not connected"));
        QCOMPARE(row(0)->text(ClCamListWidget::eCOL_NAME), QString("TAVO DC-NET1"));

        // Listening again on the same port brings the camera back for the next press.
        QVERIFY(camera.listen(QHostAddress::LocalHost, port));
        press(0);
        waitConnected(pCam);
        refresh();
        QCOMPARE(row(0)->toolTip(ClCamListWidget::eCOL_STATE), QString("Connected"));
    }

    void rememberedCameraConnectsOnce()
    {
        ClSetting().setValue(SelectorRig::kKey, "DC-NET1");
        // A delay of 0 only while this list is built makes it load the stored key shortly after
        // construction. The long delay is restored at once for later lists.
        ClCamListWidget::setLoadDelay(0);
        m_pList.reset(new ClCamListWidget);
        ClCamListWidget::setLoadDelay(60000);
        // The load runs from the event loop, so right after construction the label is still empty.
        QCOMPARE(ClCamListWidget::rememberedLabel(), QString());
        QTRY_COMPARE(ClCamListWidget::rememberedLabel(), QString("DC-NET1"));

        // The probe is refused: the attempt fails and the label is not taken up again.
        ClCamDevice* pOther = SelectorRig::addNetworkCamera("DC-NET2", m_server.serverPort());
        ClCamDevice* pCam = SelectorRig::addNetworkCamera("DC-NET1", m_usClosedPort);
        QSignalSpy results(pCam, &ClCamDevice::connectResult);
        // The refresh starts the labelled camera on the closed port and leaves the other alone. It
        // also clears the remembered label, so the attempt is made once.
        refresh();
        QCOMPARE(pCam->info.nConnState, int(ClCamDevice::eSTATE_CONNECTING));
        QVERIFY(pCam->info.bActive);
        QCOMPARE(pOther->info.nConnState, int(ClCamDevice::eSTATE_DISCONNECTED));
        QCOMPARE(ClCamListWidget::rememberedLabel(), QString());
        // The connecting row shows a QLabel in its camera column.
        QVERIFY(qobject_cast<QLabel*>(tree()->itemWidget(row(1), ClCamListWidget::eCOL_CAMERA)));
        QTRY_COMPARE_WITH_TIMEOUT(results.count(), 1, 20000);
        QCOMPARE(pCam->info.nConnState, int(ClCamDevice::eSTATE_DISCONNECTED));
        pCam->stopConnect();
        // Two more refreshes after the failure start no new attempt, because the label was used
        // up.
        refresh();
        refresh();
        QCOMPARE(pCam->info.nConnState, int(ClCamDevice::eSTATE_DISCONNECTED));
        QCOMPARE(SelectorRig::storedLabel().toString(), QString("DC-NET1")); // a failure keeps the key

        // Reachable: connected, remembered again, and not handed over while it stays connected.
        pCam->setProbePort(m_server.serverPort());
        ClSetting().setValue(SelectorRig::kKey, "DC-NET1");
        QMetaObject::invokeMethod(m_pList.get(), "slotTimeoutLoad");
        QSignalSpy hide(m_pList.get(), &ClCamListWidget::sigHide);
        refresh();
        waitConnected(pCam);
        // A successful connect hides the list once.
        QCOMPARE(hide.count(), 1);
        QCOMPARE(ClCamListWidget::rememberedLabel(), QString("DC-NET1"));
        QCOMPARE(SelectorRig::storedLabel().toString(), QString("DC-NET1"));
        QSignalSpy changes(pCam, &ClCamDevice::stateChanged);
        // Refreshing a connected remembered camera does not start a new connect, so no state
        // change is emitted.
        refresh();
        QCOMPARE(changes.count(), 0);
    }

    void pressOnConnectedCurrentDisconnectsAndForgets()
    {
        ClCamDevice* pCam = SelectorRig::addNetworkCamera("DC-NET1", m_server.serverPort());
        refresh();
        QSignalSpy cancel(m_pList.get(), &ClCamListWidget::sigRecordCancel);
        // Pressing a row always emits sigRecordCancel: once when connecting here, again when
        // disconnecting below.
        press(0);
        QCOMPARE(cancel.count(), 1);
        waitConnected(pCam);
        QCOMPARE(SelectorRig::storedLabel().toString(), QString("DC-NET1"));

        refresh();
        QCOMPARE(row(0)->text(ClCamListWidget::eCOL_NAME), QString("TAVO DC-NET1 Disconnect"));
        // A press on the connected current row disconnects it, deactivates it, removes the stored
        // key (the QVariant becomes invalid) and clears the remembered label.
        press(0);
        QCOMPARE(cancel.count(), 2);
        QCOMPARE(pCam->info.nConnState, int(ClCamDevice::eSTATE_DISCONNECTED));
        QVERIFY(!pCam->info.bActive);
        QVERIFY(!SelectorRig::storedLabel().isValid());
        QCOMPARE(ClCamListWidget::rememberedLabel(), QString());
    }

    void handOverBetweenCameras()
    {
        ClCamDevice* pA = SelectorRig::addNetworkCamera("DC-A", m_server.serverPort());
        ClCamDevice* pB = SelectorRig::addNetworkCamera("DC-B", m_server.serverPort());
        QSignalSpy hide(m_pList.get(), &ClCamListWidget::sigHide);
        refresh();
        press(0);
        waitConnected(pA);
        QCOMPARE(hide.count(), 1);

        refresh();
        QCOMPARE(ClCamListWidget::cameraOf(row(1)), pB);
        // Pressing B disconnects and deactivates A before returning, and makes B current before B
        // has connected.
        press(1);
        QCOMPARE(pA->info.nConnState, int(ClCamDevice::eSTATE_DISCONNECTED));
        QVERIFY(!pA->info.bActive);
        QCOMPARE(SelectorRig::current(), pB);
        waitConnected(pB);
        QCOMPARE(hide.count(), 2);
        QCOMPARE(SelectorRig::storedLabel().toString(), QString("DC-B"));

        // The camera handed away no longer reports to the list.
        pA->doConnect();
        QCOMPARE(hide.count(), 2);
    }

    void newUsbDocCamConnectsWhenNothingIsConnected()
    {
        ClCamDevice* pFirst = SelectorRig::addUsbDocCam(0, "09a10022", "DC-A");
        ClCamDevice* pSecond = SelectorRig::addUsbDocCam(2, "09a1000e", "DC-B");
        ClSetting().setValue(SelectorRig::kKey, "DC-NET1");
        QMetaObject::invokeMethod(m_pList.get(), "slotTimeoutLoad");
        // Requesting a connect clears the label loaded just before, so the remembered network
        // camera is not taken up afterwards.
        m_pList->slotReqConnect(pFirst);
        QCOMPARE(ClCamListWidget::rememberedLabel(), QString());
        waitConnected(pFirst);
        // A second USB request while the first one is connected is ignored and the current camera
        // stays.
        m_pList->slotReqConnect(pSecond);
        QCOMPARE(pSecond->info.nConnState, int(ClCamDevice::eSTATE_DISCONNECTED));
        QCOMPARE(SelectorRig::current(), pFirst);
        // A USB camera has no label: the key now remembers none.
        QCOMPARE(SelectorRig::storedLabel().toString(), QString());
    }

    // An inactive list shows the empty row, connects nothing, and keeps the loaded label for
    // later.
    void inactiveListShowsNoCameraAndReconnectsNone()
    {
        ClCamDevice* pCam = SelectorRig::addNetworkCamera("DC-NET1", m_server.serverPort());
        ClSetting().setValue(SelectorRig::kKey, "DC-NET1");
        QMetaObject::invokeMethod(m_pList.get(), "slotTimeoutLoad");
        m_pList->setActive(false);
        refresh();
        QCOMPARE(emptyRowText(), QString("Document camera has not been detected."));
        QCOMPARE(pCam->info.nConnState, int(ClCamDevice::eSTATE_DISCONNECTED));
        QCOMPARE(ClCamListWidget::rememberedLabel(), QString("DC-NET1"));
    }

    // Every picture of the window is drawn at build time, at its design size, with something on it.
    void picturesAreDrawn_data()
    {
        // Five icons are checked at 60 pixels and the close picture at 48.
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("size");
        for (const char* name : {"check_icon", "web_cam_icon", "doc_cam_icon", "usb_con_icon", "wifi_con_icon"})
            QTest::newRow(name) << QString(name) << 60;
        QTest::newRow("close1") << "close1" << 48;
    }

    void picturesAreDrawn()
    {
        QFETCH(QString, name);
        QFETCH(int, size);
        const QImage image(":/Selector/image/" + name);
        QCOMPARE(image.size(), QSize(size, size));
        // The top-left corner must be transparent.
        QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
        int nOpaque = 0;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x)
                nOpaque += qAlpha(image.pixel(x, y)) > 200;
        // More than a tenth of the pixels must have alpha above 200, that is more than 360 of the
        // 3600 pixels of a 60 by 60 icon. On failure the count is printed.
        QVERIFY2(nOpaque > size * size / 10, qPrintable(QString::number(nOpaque)));
    }

    void onlyTheLastConnectingRowAnimates()
    {
        ClCamDevice* pA = SelectorRig::addNetworkCamera("DC-A", m_server.serverPort());
        ClCamDevice* pB = SelectorRig::addNetworkCamera("DC-B", m_server.serverPort());
        // Both rows are in the connecting state at once.
        pA->info.nConnState = pB->info.nConnState = ClCamDevice::eSTATE_CONNECTING;
        refresh();
        auto* pFirst = qobject_cast<QLabel*>(tree()->itemWidget(row(0), ClCamListWidget::eCOL_CAMERA));
        auto* pLast = qobject_cast<QLabel*>(tree()->itemWidget(row(1), ClCamListWidget::eCOL_CAMERA));
        QVERIFY(pFirst && pLast);
        // Only row 1, the last connecting row, gets the animation: 12 frames, a 60 by 60 label,
        // and a movie scaled to 30 by 30.
        QVERIFY(!pFirst->movie());
        QVERIFY(pLast->movie());
        QCOMPARE(pLast->movie()->state(), QMovie::Running);
        QVERIFY(pLast->movie()->isValid());
        QCOMPARE(pLast->movie()->frameCount(), 12);
        QCOMPARE(pLast->size(), QSize(60, 60));
        QCOMPARE(pLast->movie()->scaledSize(), QSize(30, 30));
        pFirst->repaint(); // paints without the animation that was freed
        refresh();
        // After a rebuild the last connecting row is animated again.
        QVERIFY(qobject_cast<QLabel*>(tree()->itemWidget(row(1), ClCamListWidget::eCOL_CAMERA))->movie());
    }

    void pressOnRowOfVanishedCameraIsIgnored()
    {
        ClCamDevice* pCam = SelectorRig::addUsbDocCam(0, "09a10022", "DC-A");
        refresh();
        // The row now points to a freed camera, and pCam must not be touched.
        SelectorRig::registry()->clear(); // frees the camera while its row is still shown
        Q_UNUSED(pCam)
        QSignalSpy cancel(m_pList.get(), &ClCamListWidget::sigRecordCancel);
        press(0);
        // A press on that row emits nothing and sets no current camera.
        QCOMPARE(cancel.count(), 0);
        QVERIFY(!SelectorRig::current());
    }

    void secondHandOverReportsOnce()
    {
        // The remembered camera was not seen for a while: handed over, but not connected.
        ClCamDevice* pCam = SelectorRig::addNetworkCamera("DC-NET1", m_server.serverPort());
        // Unavailable but active, with its label remembered, the camera is handed over by the load
        // and refresh without being connected.
        pCam->info.bAvailable = false;
        pCam->info.bActive = true;
        ClSetting().setValue(SelectorRig::kKey, "DC-NET1");
        QMetaObject::invokeMethod(m_pList.get(), "slotTimeoutLoad");
        refresh();
        QCOMPARE(pCam->info.nConnState, int(ClCamDevice::eSTATE_DISCONNECTED));
        // Seen again and pressed: one result, one toggle of the window.
        pCam->info.bAvailable = true;
        refresh();
        // The spy is created after the refresh, so it counts only the result of this press.
        QSignalSpy hide(m_pList.get(), &ClCamListWidget::sigHide);
        press(0);
        waitConnected(pCam);
        QCOMPARE(hide.count(), 1);
    }

    void errorReconnectAndClose()
    {
        ClCamDevice* pCam = SelectorRig::addNetworkCamera("DC-NET1", m_server.serverPort());
        refresh();
        press(0);
        waitConnected(pCam);

        QSignalSpy changes(pCam, &ClCamDevice::stateChanged);
        // Reconnecting a connected current camera ends in CONNECTING, after the state changes
        // noted below.
        m_pList->slotReconnect();
        // Disconnected, disconnected again by connect() as the connect instance, then connecting.
        QCOMPARE(changes.count(), 3);
        QCOMPARE(pCam->info.nConnState, int(ClCamDevice::eSTATE_CONNECTING));
        waitConnected(pCam);

        // An error disconnects and deactivates the camera and forgets both the stored key and the
        // loaded label.
        m_pList->slotError();
        QCOMPARE(pCam->info.nConnState, int(ClCamDevice::eSTATE_DISCONNECTED));
        QVERIFY(!pCam->info.bActive);
        QVERIFY(!SelectorRig::storedLabel().isValid());
        QCOMPARE(ClCamListWidget::rememberedLabel(), QString());
        changes.clear();
        m_pList->slotReconnect(); // not connected: nothing
        QCOMPARE(changes.count(), 0);

        ClSetting().setValue(SelectorRig::kKey, "DC-NET1");
        QMetaObject::invokeMethod(m_pList.get(), "slotTimeoutLoad");
        // Closing forgets a freshly loaded label and removes the stored key.
        m_pList->slotClose();
        QCOMPARE(ClCamListWidget::rememberedLabel(), QString());
        QVERIFY(!SelectorRig::storedLabel().isValid());
    }

    void signalLevelChangeMarksNewData()
    {
        m_pList->setHasNewData(false);
        // Neither the first report of 3 nor its repeat raises the flag. Only the change to 4 does.
        emit SelectorRig::registry()->sigWiFiQuality("cam", 3);
        QVERIFY(!m_pList->getHasNewData());
        emit SelectorRig::registry()->sigWiFiQuality("cam", 3);
        QVERIFY(!m_pList->getHasNewData());
        emit SelectorRig::registry()->sigWiFiQuality("cam", 4);
        QVERIFY(m_pList->getHasNewData());
    }

    void layoutAndCloseButton()
    {
        // The width scales the screen width by 850/1920. A 1920 pixel screen gives 850 and a name
        // column of 850 - 500 = 350. A 1280 pixel screen gives 566, which is below 640, so the
        // name column gets 140.
        const int nWidth = m_pList->screen()->geometry().width() * 850 / 1920;
        QCOMPARE(m_pList->size(), QSize(nWidth, 440));
        QCOMPARE(tree()->columnCount(), 6);
        QCOMPARE(tree()->columnWidth(ClCamListWidget::eCOL_NAME), nWidth < 640 ? 140 : nWidth - 500);
        QVERIFY(tree()->isHeaderHidden());
        QSignalSpy hide(m_pList.get(), &ClCamListWidget::sigHide);
        // The close button hides the list through sigHide.
        QTest::mouseClick(m_pList->closeButton(), Qt::LeftButton);
        QCOMPARE(hide.count(), 1);
    }
};

// QTEST_MAIN runs the private slots in declaration order, which the first test relies on.
QTEST_MAIN(TstCamListWidget)
#include "tst_camlistwidget.moc"
