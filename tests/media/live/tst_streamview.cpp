// The live-view item: where it paints, rotate and freeze, and the vendor-USB live view through the driver that
// bring-up makes, against the simulated camera.
#include "ClAvImage.h"
#include "ClUsbDriverForPM4.h"
#include "LiveTestTools.h"
#include "SimCamera.h"
#include "SimJpeg.h"
#include "SimModelV1.h"
#include "SimUsbBus.h"
#include "ViewRig.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QSignalSpy>
#include <QtTest>

namespace {
// A blue picture whose only red pixel is the top-left one, so the tests can see where that corner
// ends up after a turn.
QImage marked(const QSize& size)
{
    QImage image(size, QImage::Format_RGB888);
    image.fill(Qt::blue);
    image.setPixelColor(0, 0, Qt::red);
    return image;
}
} // namespace

class TestStreamView : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        LiveMessageCatcher::install();
        // Qt requires the scene-graph backend to be chosen before the first QQuickWindow is made,
        // so it is set here for every test that shows a window.
        QQuickWindow::setSceneGraphBackend(QSGRendererInterface::Software);
    }

    void targetRect_data()
    {
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<QSizeF>("item");
        QTest::addColumn<QRect>("target");
        QTest::newRow("same aspect") << QSize(1280, 720) << QSizeF(1920, 1080) << QRect(0, 0, 1920, 1080);
        // 640x480 into 1920x1080 scales by the smaller of 3 and 2.25, giving 1440x1080, which
        // leaves (1920-1440)/2 = 240 on the left.
        QTest::newRow("narrower, scaled up") << QSize(640, 480) << QSizeF(1920, 1080) << QRect(240, 0, 1440, 1080);
        // The scale is the smaller of 800/4000 = 0.2 and 600/1000 = 0.6, giving 800x200 with
        // (600-200)/2 = 200 above.
        QTest::newRow("wider, scaled down") << QSize(4000, 1000) << QSizeF(800, 600) << QRect(0, 200, 800, 200);
        QTest::newRow("taller, scaled down") << QSize(1000, 3000) << QSizeF(900, 600) << QRect(350, 0, 200, 600);
        QTest::newRow("odd margin truncated") << QSize(100, 100) << QSizeF(101.6, 50.4) << QRect(26, 0, 50, 50);
    }
    void targetRect()
    {
        QFETCH(QSize, picture);
        QFETCH(QSizeF, item);
        QFETCH(QRect, target);
        // The target rectangle is computed statically from the two sizes, with no item or window
        // needed.
        QCOMPARE(ClStreamView::targetRect(picture, item), target);
    }

    void paintsCentredKeepingAspect()
    {
        ClStreamView view;
        // An alpha of zero means the item painted nothing there.
        QVERIFY(paintedInto(view, QSize(400, 300)).pixelColor(200, 150).alpha() == 0); // nothing yet
        QImage picture(160, 90, QImage::Format_RGB888);
        picture.fill(Qt::green);
        view.slotImage(ClAvImage(picture, 0.0));
        const QImage shown = paintedInto(view, QSize(400, 300));
        // 400x225 at top 37: the bands above and below stay unpainted.
        QCOMPARE(shown.pixelColor(200, 36).alpha(), 0);
        // Rows 37 through 261 are the picture's 225 rows, so 36 and 262 are the first unpainted
        // rows on each side.
        QCOMPARE(shown.pixelColor(200, 37), QColor(Qt::green));
        QCOMPARE(shown.pixelColor(0, 150), QColor(Qt::green));
        QCOMPARE(shown.pixelColor(399, 261), QColor(Qt::green));
        QCOMPARE(shown.pixelColor(200, 262).alpha(), 0);
    }

    // Rotation turns the pictures that arrive afterwards only; the stored one stays as it was.
    void rotateAffectsLaterPictures()
    {
        ClStreamView view;
        // Rotation starts off.
        QVERIFY(!view.rotate());
        QImage first = marked(QSize(8, 6));
        view.slotImage(ClAvImage(first, 0.0));
        QCOMPARE(view.picture().pixelColor(0, 0), QColor(Qt::red));
        view.setRotate(true);
        QCOMPARE(view.picture().pixelColor(0, 0), QColor(Qt::red));
        QImage next = marked(QSize(8, 6));
        view.slotImage(ClAvImage(next, 0.0));
        // The red corner moves from (0,0) to (7,5) while the size stays 8x6: a half turn, not a
        // quarter turn, which would give 6x8.
        QCOMPARE(view.picture().pixelColor(7, 5), QColor(Qt::red));
        QCOMPARE(view.picture().pixelColor(0, 0), QColor(Qt::blue));
        QCOMPARE(view.picture().size(), QSize(8, 6));
        // Not rotated: the picture is shared, not copied.
        view.setRotate(false);
        ClAvImage value(next, 0.0);
        view.slotImage(value);
        // Equal cache keys mean the stored picture and the passed one share the same image data.
        QCOMPARE(view.picture().cacheKey(), value.image.cacheKey());
    }

    // Frozen, a new picture is stored but nothing repaints; unfrozen, the next picture is shown.
    void freezeKeepsScreen()
    {
        QQuickWindow window;
        window.resize(320, 240);
        // setParentItem sets only the visual parent, so the unique_ptr owns the item; declared
        // after the window, it is deleted before the window.
        auto owned = std::make_unique<CountingView>();
        CountingView* view = owned.get();
        view->setParentItem(window.contentItem());
        view->setSize(QSizeF(320, 240));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QImage red(32, 24, QImage::Format_RGB888);
        red.fill(Qt::red);
        view->slotImage(ClAvImage(red, 0.0));
        QTRY_VERIFY(view->paints > 0);
        // Paints from the window's first exposure would otherwise be counted after the freeze.
        QTest::qWait(300); // the window's own first frames are over

        view->setFreeze(true);
        const int before = view->paints;
        QImage green(32, 24, QImage::Format_RGB888);
        green.fill(Qt::green);
        view->slotImage(ClAvImage(green, 0.0));
        // Enough time for a repaint to happen if the frozen item had scheduled one.
        QTest::qWait(300);
        QCOMPARE(view->paints, before);
        // The frozen item still keeps the newest picture, ready for when it unfreezes.
        QCOMPARE(view->picture().pixelColor(0, 0), QColor(Qt::green));

        view->setFreeze(false);
        QImage yellow(32, 24, QImage::Format_RGB888);
        yellow.fill(Qt::yellow);
        view->slotImage(ClAvImage(yellow, 0.0));
        QTRY_VERIFY(view->paints > before);
        QCOMPARE(view->picture().pixelColor(0, 0), QColor(Qt::yellow));
    }

    void qmlType()
    {
        // The QML import below resolves only after this registration.
        ClStreamView::registerQmlType();
        QQmlEngine engine;
        QQmlComponent component(&engine);
        component.setData("import QtQuick 2.0\nimport tavo.ClStreamView 1.0\n"
                          "ClStreamView { rotate: true; freeze: true }",
                          QUrl());
        // The caller owns what create() returns, so the unique_ptr deletes the item at the end of
        // the test.
        std::unique_ptr<QObject> object(component.create());
        QVERIFY2(object, qPrintable(component.errorString()));
        auto* view = qobject_cast<ClStreamView*>(object.get());
        QVERIFY(view);
        QVERIFY(view->rotate());
        QVERIFY(view->freeze());
    }

    void nothingRunningNothingHappens()
    {
        ClStreamView view;
        // Ending or stopping with nothing running has to return quietly.
        view.slotStreamEnd();
        view.stopLive();
        CurrentCamera camera;
        view.startLive(); // no current camera
        QVERIFY(!view.driver());
        // A camera that is still connecting is not enough to start.
        camera.make(ClCamDevice::eLINK_VENDOR_USB, QStringLiteral("09a10015"), ClCamDevice::eSTATE_CONNECTING);
        view.startLive(); // not connected
        QVERIFY(!view.driver());
        camera.make(ClCamDevice::eLINK_VENDOR_USB, QStringLiteral("09a10015"));
        // Bring-up has not run here, so there is no driver for startLive to take.
        QVERIFY(!ClCameraControl::getInstance()->getUsbInstance());
        view.startLive(); // no driver from bring-up
        QVERIFY(!view.driver());
    }

    // Bring-up makes the driver; the item takes it, opens the camera, streams decoded pictures at 15 per second
    // with time stamps 6000 apart, and deletes the driver when the live view stops.
    void vendorUsbLive()
    {
        SimUsbBus bus;
        SimModelV1* model = nullptr;
        // The pointer to the simulated model is handed back so its picture can be set below.
        bus.attach(SimModelV1::makeQ3zx(0x0015, &model));
        const QImage source = SimJpeg::testImage(QSize(640, 480), 3, 8);
        model->setPicture(SimJpeg::encode(source, 90), source.size());

        CurrentCamera camera;
        camera.make(ClCamDevice::eLINK_VENDOR_USB, QStringLiteral("09a10015"));
        ClCameraControl* ctl = ClCameraControl::getInstance();
        QCOMPARE(ctl->setup(), 2);
        // The QPointer turns null when the driver is deleted, which is how stopLive's deletion is
        // checked.
        QPointer<ClUsbDriverForPM4> driver = ctl->getUsbInstance();
        QVERIFY(driver);
        // The driver talks to the simulated bus instead of real USB.
        driver->setUsbBackend(&bus);

        ClStreamView view;
        QList<ClAvImage> shown;
        QSignalSpy raw(&view, &ClStreamView::sigRawStream);
        view.startLive();
        QCOMPARE(view.driver(), driver.data());
        // The id "09a10015" read as hexadecimal.
        QCOMPARE(view.deviceKey(), 0x09A10015u);
        // At 15 pictures per second each picture lasts 1000/15 = 66.7 ms, and 66 is the
        // whole-millisecond part.
        QCOMPARE(view.framePeriod(), 66.0);
        QVERIFY(driver->isStreaming(0x09A10015, KIND_STREAM_RAW));
        QTRY_VERIFY_WITH_TIMEOUT(raw.count() >= 3, 10000);
        QCOMPARE(raw.first().at(1).toInt(), 0);
        QCOMPARE(view.picture().size(), source.size());
        // Each raw picture advances the stamp by 90000/15 = 6000 ticks, so three pictures give
        // 18000.
        QCOMPARE(view.nextTimeStamp(), qint64(raw.count()) * 6000);

        // A second start: the camera is open already, the time stamps run on.
        const qint64 stamp = view.nextTimeStamp();
        view.startLive();
        // At least as large, because more pictures may have arrived between the two readings.
        QVERIFY(view.nextTimeStamp() >= stamp);
        QCOMPARE(view.driver(), driver.data());

        view.stopLive();
        QVERIFY(!driver);
        QVERIFY(!view.driver());
        QVERIFY(!ctl->getUsbInstance());
        const int count = raw.count();
        QTest::qWait(300);
        // No picture arrives once the live view has stopped.
        QCOMPARE(raw.count(), count);
        // A second stop, with no driver left, must do nothing.
        view.stopLive();
    }

    // The device key is the id's last eight characters read as hexadecimal; an id that the driver cannot open
    // leaves the time stamps as they were.
    void deviceKeyFromId()
    {
        SimUsbBus bus;
        bus.attach(SimModelV1::makeQ3zx(0x0015));
        CurrentCamera camera;
        camera.make(ClCamDevice::eLINK_VENDOR_USB, QStringLiteral("09a10015"));
        ClCameraControl* ctl = ClCameraControl::getInstance();
        QCOMPARE(ctl->setup(), 2);
        ctl->getUsbInstance()->setUsbBackend(&bus);
        ClStreamView view;
        // setup takes the key and frame period without starting a stream.
        view.setup();
        QCOMPARE(view.deviceKey(), 0x09A10015u);
        QCOMPARE(view.framePeriod(), 66.0);

        const struct
        {
            const char* id;
            quint32 key;
        } cases[] = {{"0000ffff", 65535u}, {"abc", 0xABCu}, {"camera!!", 0u}, {"/dev/video2:09a10015", 0x09A10015u}};
        for (const auto& c : cases) {
            camera.make(ClCamDevice::eLINK_VENDOR_USB, QString::fromLatin1(c.id));
            view.setup();
            QCOMPARE(view.deviceKey(), c.key);
            // These ids cannot be opened, so the stamps stay at zero.
            QCOMPARE(view.nextTimeStamp(), 0);
        }
        view.stopLive();
    }

    // Each reported stream failure tries the start once more a second later; stopping the live view cancels the
    // tries, and a failure reported after it starts none.
    void streamFailureRetries()
    {
        SimUsbBus bus;
        SimModelV1* model = nullptr;
        bus.attach(SimModelV1::makeQ3zx(0x0015, &model));
        CurrentCamera camera;
        camera.make(ClCamDevice::eLINK_VENDOR_USB, QStringLiteral("09a10015"));
        ClCameraControl* ctl = ClCameraControl::getInstance();
        QCOMPARE(ctl->setup(), 2);
        QPointer<ClUsbDriverForPM4> driver = ctl->getUsbInstance();
        driver->setUsbBackend(&bus);

        ClStreamView view;
        view.startLive();
        const int key = 0x09A10015;
        QVERIFY(driver->isStreaming(key, KIND_STREAM_RAW));
        // The stream is stopped by hand so that only a retry can start it again.
        driver->stopStream(key, KIND_STREAM_RAW);
        emit driver->sigGetStreamFail(key, KIND_STREAM_RAW);
        emit driver->sigGetStreamFail(key, KIND_STREAM_RAW);
        // Each of the two failures schedules its own retry.
        QCOMPARE(view.pendingRetries(), 2);
        QVERIFY(LiveMessageCatcher::seen(QStringLiteral("slotStreamError: %1 1").arg(key)));
        // 600 ms is under the one-second delay, so no retry has run yet.
        QTest::qWait(600);
        QVERIFY(!driver->isStreaming(key, KIND_STREAM_RAW));
        QTRY_VERIFY_WITH_TIMEOUT(driver->isStreaming(key, KIND_STREAM_RAW), 20000);
        QTRY_COMPARE(view.pendingRetries(), 0);

        // Driver errors are only logged; they neither stop the stream nor schedule a retry.
        emit driver->sigErrorNormal(-5);
        emit driver->sigErrorFatal(-9);
        QVERIFY(LiveMessageCatcher::seen(QStringLiteral("slotDriverError: -5")));
        QVERIFY(LiveMessageCatcher::seen(QStringLiteral("slotDriverError: -9")));
        QVERIFY(driver->isStreaming(key, KIND_STREAM_RAW));

        emit driver->sigGetStreamFail(key, KIND_STREAM_RAW);
        QCOMPARE(view.pendingRetries(), 1);
        view.stopLive();
        QCOMPARE(view.pendingRetries(), 0);
        QVERIFY(!driver);
        // Called directly, as a failure queued before the stop would arrive after it.
        view.slotStreamError(key, KIND_STREAM_RAW); // queued from the driver before it went
        QCOMPARE(view.pendingRetries(), 0);
        // Longer than the retry delay: a retry left alive would have made a driver by now.
        QTest::qWait(1300);
        QVERIFY(!view.driver());
    }
};

// A full GUI application, because the freeze test shows a QQuickWindow.
QTEST_MAIN(TestStreamView)
#include "tst_streamview.moc"
