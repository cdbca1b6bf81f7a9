/*
 * Runs only inside the network namespace harness: otherwise initTestCase skips and cleanupTestCase
 * does nothing. Setup starts a simulated camera process and sets the load delay to 0, so every
 * list built later loads the remembered label at once. The two tests share state and must run in
 * declaration order: the second test starts from the camera that the first one left current and
 * remembered.
 */
#include "ClCamListWidget.h"
#include "ClSelectorWidget.h"
#include "SelectorRig.h"
#include "SimNetCamProcess.h"

#include <QTreeWidget>
#include <QtTest>

#include <memory>

// The whole path in the two network namespaces: the window's scanners discover the simulated camera, a click on
// its row connects it (TCP probe to port 554), the camera is remembered, and a new window connects it by itself.
class TstSelectorNetns : public QObject
{
    Q_OBJECT
private:
    SelectorRig m_rig;
    SimNetCamProcess m_cam;

    // Linear search by label that returns null until the scanners have added the row. This lets
    // QTRY poll with it.
    static QTreeWidgetItem* rowOf(ClSelectorWidget* pWindow, const QString& strLabel)
    {
        QTreeWidget* pTree = pWindow->camList()->tree();
        for (int i = 0; i < pTree->topLevelItemCount(); ++i) {
            ClCamDevice* pCam = ClCamListWidget::cameraOf(pTree->topLevelItem(i));
            if (pCam && pCam->info.strLabel == strLabel)
                return pTree->topLevelItem(i);
        }
        return nullptr;
    }

private slots:
    void initTestCase()
    {
        if (!SimNetCamProcess::inHarness())
            QSKIP("needs the network namespace harness");
        m_rig.quietNetwork = false;
        QVERIFY(m_rig.setUp());
        ClCamListWidget::setLoadDelay(0);
        // The two values passed here reappear as the row's name, "TAVO DC-NET1", and as its label,
        // "DC-NET1".
        QVERIFY(m_cam.start({"--value1", "TAVO", "--value2", "DC-NET1"}));
    }

    void cleanupTestCase()
    {
        if (!SimNetCamProcess::inHarness())
            return;
        m_rig.reset();
        QVERIFY(m_cam.stop());
    }

    void discoveredAndConnectedByAClick()
    {
        auto pWindow = std::make_unique<ClSelectorWidget>();
        // slotSelector toggles the window. It is called here to show it, later to show it again,
        // and last to hide it.
        pWindow->slotSelector();
        QVERIFY(QTest::qWaitForWindowExposed(pWindow.get()));
        // Discovery may take up to 10000 ms.
        QTRY_VERIFY_WITH_TIMEOUT(rowOf(pWindow.get(), "DC-NET1"), 10000);
        QTreeWidgetItem* pRow = rowOf(pWindow.get(), "DC-NET1");
        ClCamDevice* pCam = ClCamListWidget::cameraOf(pRow);
        QCOMPARE(pRow->text(ClCamListWidget::eCOL_NAME), QString("TAVO DC-NET1"));
        QCOMPARE(pRow->text(ClCamListWidget::eCOL_ADDRESS), "(" + SimNetCamProcess::cameraAddress() + ")");
        QCOMPARE(pRow->toolTip(ClCamListWidget::eCOL_LINK), QString("WiFi"));
        QCOMPARE(pRow->toolTip(ClCamListWidget::eCOL_STATE), QString("Not connected"));

        QTreeWidget* pTree = pWindow->camList()->tree();
        QTest::mouseClick(pTree->viewport(), Qt::LeftButton, {}, pTree->visualItemRect(pRow).center());
        // The click starts the connect before it returns. The TCP probe then finishes within 20000
        // ms.
        QCOMPARE(pCam->info.nConnState, int(ClCamDevice::eSTATE_CONNECTING));
        QTRY_COMPARE_WITH_TIMEOUT(pCam->info.nConnState, int(ClCamDevice::eSTATE_CONNECTED), 20000);
        QCOMPARE(SelectorRig::current(), pCam);
        QVERIFY(pCam->isConnected());
        QCOMPARE(SelectorRig::storedLabel().toString(), QString("DC-NET1"));
        // The result toggles the window away and the scanners stop.
        QVERIFY(!pWindow->isVisible());
        QVERIFY(!SelectorRig::registry()->isScanning(ClCamScannerFactory::eALL));
        pWindow->slotSelector();
        QTRY_VERIFY(rowOf(pWindow.get(), "DC-NET1"));
        QCOMPARE(rowOf(pWindow.get(), "DC-NET1")->text(ClCamListWidget::eCOL_NAME), QString("TAVO DC-NET1 Disconnect"));
        // The window is hidden again so the next test starts with it closed.
        pWindow->slotSelector();
    }

    void rememberedCameraReconnectsByItself()
    {
        ClCamDevice* pCam = SelectorRig::current();
        QVERIFY(pCam);
        // Disconnecting leaves the stored label in place, so the next window has to reconnect the
        // camera by itself.
        pCam->doDisconnect();
        QVERIFY(!pCam->isConnected());

        // A new run: the list loads the remembered label and connects the camera on its first redraw.
        auto pWindow = std::make_unique<ClSelectorWidget>();
        QTRY_COMPARE(ClCamListWidget::rememberedLabel(), QString("DC-NET1"));
        // Showing the window redraws the list. That first redraw connects the remembered camera,
        // and the result hides the window again.
        pWindow->slotSelector();
        QTRY_COMPARE_WITH_TIMEOUT(pCam->info.nConnState, int(ClCamDevice::eSTATE_CONNECTED), 20000);
        QVERIFY(pCam->isConnected());
        QVERIFY(!pWindow->isVisible());
        QCOMPARE(SelectorRig::storedLabel().toString(), QString("DC-NET1"));
    }
};

QTEST_MAIN(TstSelectorNetns)
#include "tst_selectornetns.moc"
