// The live-view item on a network camera: bring-up's RTSP address from the camera record, the real RTSP server in
// the camera namespace, and the item's ends of the stream.
#include "ClStreamDecoder.h"
#include "LiveTestTools.h"
#include "SimRtspProcess.h"
#include "StreamDecoderModule.h"
#include "ViewRig.h"

#include <QtTest>

// The item's picture as it stands at the decoder's first picture, after the item's own slot. The decoder comes
// from the decoder module, so its signal is connected by name.
class FirstPicture : public QObject
{
    Q_OBJECT
public:
    explicit FirstPicture(const ClStreamView* view) : m_view(view) {}
    QImage image;

public slots:
    void take()
    {
        if (image.isNull())
            image = m_view->picture().copy();
    }

private:
    const ClStreamView* m_view;
};

class TestStreamViewNetns : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<SimRtspProcess> server;

    void serve(const QStringList& args = {})
    {
        server = std::make_unique<SimRtspProcess>();
        QVERIFY2(server->start(args), "the RTSP server did not start");
    }

private slots:
    void initTestCase()
    {
        if (!SimRtspProcess::available())
            QSKIP("needs the namespace harness and GStreamer's RTSP server for Python");
        LiveMessageCatcher::install();
        // Sound stays silent here: no sound server in this test's runtime folder.
        qputenv("XDG_RUNTIME_DIR", "/nonexistent");
    }

    void cleanup() { server.reset(); }

    // The decoder module is not loaded with the item, and is loaded off the GUI thread once a network camera is
    // current, before its stream is asked for. First: the module is loaded once per process.
    void decoderLoadedOnceANetworkCameraIsCurrent()
    {
        auto mapped = [] {
            QFile maps(QStringLiteral("/proc/self/maps"));
            return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(PXG_STREAM_DECODER_FILE);
        };
        ClStreamView view;
        CurrentCamera camera;
        camera.make(ClCamDevice::eLINK_VENDOR_USB, QStringLiteral("DC-USB1"));
        QVERIFY(!mapped());
        camera.make(ClCamDevice::eLINK_NETWORK, QStringLiteral("DC-NET1"), ClCamDevice::eSTATE_CONNECTED,
                    qEnvironmentVariable("PXG_CAMERA_ADDR"));
        QTRY_VERIFY_WITH_TIMEOUT(mapped(), 30000);
        QVERIFY(!view.decoder());
        QVERIFY(streamDecoderModule());
    }

    // Bring-up builds the address from the camera's IPv4 address; the item plays it and paints the picture.
    void bringUpToPicture()
    {
        serve();
        CurrentCamera camera;
        camera.make(ClCamDevice::eLINK_NETWORK, QStringLiteral("DC-NET1"), ClCamDevice::eSTATE_CONNECTED,
                    qEnvironmentVariable("PXG_CAMERA_ADDR"));
        ClStreamView view;
        connect(ClCameraControl::getInstance(), &ClCameraControl::sigStreamStart, &view,
                [&view](const QVariant& address) {
                    if (address.toString().isEmpty())
                        view.slotStreamEnd();
                    else
                        view.slotStreamStart(address.toString());
                });
        QCOMPARE(ClCameraControl::getInstance()->setup(), 1);
        QVERIFY(view.decoder());
        QCOMPARE(view.stream(), SimRtspProcess::url());
        // The first picture the item takes, as it stands when the item takes it (after the item's own slot).
        FirstPicture taken(&view);
        QVERIFY(connect(view.decoder(), SIGNAL(sigImage(ClAvImage)), &taken, SLOT(take())));
        const QImage& first = taken.image;
        QTRY_VERIFY_WITH_TIMEOUT(!first.isNull(), 15000);
        QCOMPARE(first.size(), QSize(1280, 720));
        QCOMPARE(first.format(), QImage::Format_RGB888);
        // The camera's picture from the first one on: never a blank or half-written one.
        const QString firstMissing = colourBarsMissing(first);
        QVERIFY2(firstMissing.isEmpty(), qPrintable(firstMissing));

        const QImage shown = paintedInto(view, QSize(1920, 1080));
        QCOMPARE(shown.pixelColor(960, 540).alpha(), 255);
        QCOMPARE(shown.pixelColor(0, 0).alpha(), 255);
        QCOMPARE(shown.pixelColor(1919, 1079).alpha(), 255);
        const QString shownMissing = colourBarsMissing(shown);
        QVERIFY2(shownMissing.isEmpty(), qPrintable(shownMissing));

        // The address already playing changes nothing.
        QThread* decoder = view.decoder();
        view.slotStreamStart(SimRtspProcess::url());
        QCOMPARE(view.decoder(), decoder);
        QVERIFY(decoder->isRunning());
        QCOMPARE(server->clients(), 1);

        ClCameraControl::getInstance()->teardown();
        QVERIFY(!view.decoder());
        QVERIFY(!view.picture().isNull()); // the last picture stays
    }

    // Another address restarts the same decoder on it.
    void otherAddressRestarts()
    {
        serve();
        ClStreamView view;
        view.slotStreamStart(SimRtspProcess::url());
        QTRY_VERIFY_WITH_TIMEOUT(!view.picture().isNull(), 15000);
        QThread* decoder = view.decoder();
        const QString other = QStringLiteral("rtsp://%1:554/stream").arg(qEnvironmentVariable("PXG_CAMERA_ADDR"));
        view.slotStreamStart(other);
        QCOMPARE(view.decoder(), decoder);
        QCOMPARE(view.stream(), other);
        QTRY_COMPARE_WITH_TIMEOUT(server->clients(), 2, 10000);
        const qint64 key = view.picture().cacheKey();
        QTRY_VERIFY_WITH_TIMEOUT(view.picture().cacheKey() != key, 10000);
    }

    // The camera going away mid-stream: "rtsp error!!!", the decoder goes, the last picture stays, marked across
    // its top as coming from a disconnected camera; a new stream takes the mark away.
    void killedServerEndsStream()
    {
        serve();
        ClStreamView view;
        QSignalSpy lostChanges(&view, &ClStreamView::cameraLostChanged);
        view.slotStreamStart(SimRtspProcess::url());
        QTRY_VERIFY_WITH_TIMEOUT(!view.picture().isNull(), 15000);
        QVERIFY(!view.cameraLost());
        server->kill();
        QTRY_VERIFY_WITH_TIMEOUT(!view.decoder(), 10000);
        QVERIFY(LiveMessageCatcher::seen(QStringLiteral("rtsp error!!!")));
        QVERIFY(!view.picture().isNull());
        QVERIFY(view.cameraLost());
        QCOMPARE(lostChanges.count(), 1);

        const QSize item(1280, 720);
        const QImage marked = paintedInto(view, item);
        const QRect target = ClStreamView::targetRect(view.picture().size(), item);
        const QRect band = ClStreamView::lostMarkRect(target);
        QCOMPARE(band.top(), target.top());
        QCOMPARE(band.width(), target.width());
        QVERIFY(band.height() >= 40);
        const QColor edge = marked.pixelColor(band.left() + 2, band.top() + 2);
        QVERIFY2(edge.red() > 120 && edge.green() < 60 && edge.blue() < 60, qPrintable(edge.name()));
        int white = 0;
        for (int x = band.left(); x <= band.right(); ++x) {
            const QColor c = marked.pixelColor(x, band.center().y());
            white += c.red() > 200 && c.green() > 200 && c.blue() > 200;
        }
        QVERIFY2(white > 20, "no text in the mark");
        // Below the band the picture is as it was.
        QImage plain(item, QImage::Format_ARGB32_Premultiplied);
        plain.fill(Qt::transparent);
        QPainter painter(&plain);
        painter.drawImage(target, view.picture());
        painter.end();
        const QRect below(target.left(), band.bottom() + 1, target.width(), target.bottom() - band.bottom());
        QCOMPARE(marked.copy(below), plain.copy(below));

        view.slotStreamStart(SimRtspProcess::url());
        QVERIFY(!view.cameraLost());
        QCOMPARE(lostChanges.count(), 2);
        view.slotStreamEnd();
    }

    // The current camera found lost by its probe while its stream still plays: the stream ends and its last
    // picture is marked, as the picture's own time-out would. A camera taken down on purpose ends its stream
    // first and leaves no mark.
    void lostCameraEndsItsStream()
    {
        serve();
        CurrentCamera current;
        ClCamDevice* camera = current.make(ClCamDevice::eLINK_NETWORK, QStringLiteral("DC-NET1"),
                                           ClCamDevice::eSTATE_CONNECTED, qEnvironmentVariable("PXG_CAMERA_ADDR"));
        ClStreamView view;
        view.slotStreamStart(SimRtspProcess::url());
        QTRY_VERIFY_WITH_TIMEOUT(!view.picture().isNull(), 15000);
        camera->info.nConnState = ClCamDevice::eSTATE_DISCONNECTED;
        emit ClVisualPresenter::getInstance()->devChanged();
        QVERIFY(!view.decoder());
        QVERIFY(view.cameraLost());
        QVERIFY(!view.picture().isNull());

        camera->info.nConnState = ClCamDevice::eSTATE_CONNECTED;
        view.slotStreamStart(SimRtspProcess::url());
        QVERIFY(!view.cameraLost());
        view.slotStreamEnd();
        camera->doDisconnect();
        QVERIFY(!view.cameraLost());
    }

    // Ending the stream during a hung open ends the open instead of waiting it out, as does destroying the item.
    void endDuringHungOpen()
    {
        serve({"--hang"});
        // The open waits for the answer for the network time-out from its request on: an end that waited it out
        // would come no sooner than the time-out after the start.
        const qint64 bound = QByteArray(ClStreamDecoder::kIoTimeoutUs).toLongLong() / 1000;
        QElapsedTimer timer;
        {
            ClStreamView view;
            timer.start();
            view.slotStreamStart(SimRtspProcess::url());
            // The server has the connection: the open waits for its answer.
            QTRY_COMPARE_WITH_TIMEOUT(server->clients(), 1, bound);
            view.slotStreamEnd();
            QVERIFY2(timer.elapsed() < bound, qPrintable(QString::number(timer.elapsed())));
            QVERIFY(!view.decoder());
            timer.start();
            view.slotStreamStart(SimRtspProcess::url());
            QTRY_COMPARE_WITH_TIMEOUT(server->clients(), 2, bound);
        }
        QVERIFY2(timer.elapsed() < bound, qPrintable(QString::number(timer.elapsed())));
    }
};

QTEST_MAIN(TestStreamViewNetns)
#include "tst_streamviewnetns.moc"
