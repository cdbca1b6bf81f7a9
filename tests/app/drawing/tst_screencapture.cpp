// Screen capture with an injected clock and grabber: file names, area requests, the scroll picture, and no
// file when there is no record folder, nothing was grabbed, or the picture cannot be written whole (small real
// file systems, full or read-only); the hub is then told why.
#include "SettingsSandbox.h"
#include "clScreenCapture.h"

#include "ClSetting.h"
#include "FakeGrabber.h"
#include "SmallVolume.h"

#include <QDir>
#include <QImage>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

class TstScreenCapture : public QObject
{
    Q_OBJECT

    QTemporaryDir m_home;
    QTemporaryDir m_config;
    QDateTime m_now{QDate(2026, 12, 10), QTime(20, 15, 30)};

    QString recFolder() const { return m_home.path() + "/TAVO Orvane Suite/rec"; }
    QStringList captures() const { return QDir(recFolder()).entryList({"*.jpg"}, QDir::Files, QDir::Name); }
    std::unique_ptr<clScreenCapture> make(int* calls = nullptr, bool noise = false)
    {
        auto cap = std::make_unique<clScreenCapture>(nullptr);
        auto grabber = std::make_unique<FakeGrabber>(calls);
        grabber->noise = noise;
        cap->setGrabber(std::move(grabber));
        cap->setClock([this] { return m_now; });
        cap->slotScreen(QRect(0, 0, 640, 360));
        return cap;
    }

private slots:
    void initTestCase()
    {
        TvCmd::registerTypes();
        qputenv("HOME", QFile::encodeName(m_home.path()));
        useSettingsSandbox(m_config.path());
    }

    void init() { QDir(m_home.path() + "/TAVO Orvane Suite").removeRecursively(); }

    void captureNamesFromLocalTime()
    {
        auto cap = make();
        cap->capture(0);
        QCOMPARE(captures(), QStringList{"20261210201530.jpg"});
        const QImage saved(recFolder() + "/20261210201530.jpg");
        QCOMPARE(saved.size(), QSize(640, 360));
        QCOMPARE(saved.format() == QImage::Format_Invalid, false);
    }

    // Two captures in one second keep both pictures.
    void sameSecondGetsAFreeName()
    {
        auto cap = make();
        cap->capture(0);
        cap->capture(0);
        cap->capture(0);
        QCOMPARE(captures(), (QStringList{"20261210201530.jpg", "20261210201530_1.jpg", "20261210201530_2.jpg"}));
    }

    void nothingBeforeTheScreenIsKnown()
    {
        auto cap = std::make_unique<clScreenCapture>(nullptr);
        cap->setGrabber(std::make_unique<FakeGrabber>());
        cap->setClock([this] { return m_now; });
        QSignalSpy insert(cap.get(), &clScreenCapture::sigCaptureInsert);
        QVERIFY(cap->getScreenCapture(0).isNull());
        cap->capture(0);
        cap->slotCaptreArea(QRect(10, 10, 100, 100), 0);
        QTest::qWait(700);
        QCOMPARE(insert.count(), 0);
        QVERIFY(captures().isEmpty());
        QCOMPARE(cap->slotPcViewCapture(), QString());
        QVERIFY(!QFile::exists(m_home.path() + "/TAVO Orvane Suite/scroll.jpg"));
    }

    void areaRequestsWithin500msGiveOneCapture()
    {
        int calls = 0;
        auto cap = make(&calls);
        QSignalSpy insert(cap.get(), &clScreenCapture::sigCaptureInsert);
        cap->slotCaptreArea(QRect(QPoint(0, 0), QPoint(99, 99)), 7);
        // The first request is made 200 ms older without turning the event loop, so its wait cannot end
        // before the second request, however busy the machine.
        QThread::msleep(200);
        QElapsedTimer clock;
        clock.start();
        cap->slotCaptreArea(QRect(QPoint(30, 30), QPoint(89, 69)), 0);
        QTRY_COMPARE_WITH_TIMEOUT(insert.count(), 1, 30000);
        // 500 ms after the newest request (a coarse timer may end 5 % early), not after the first.
        QVERIFY2(clock.elapsed() >= 475, qPrintable(QString::number(clock.elapsed())));
        QTest::qWait(600);
        QCOMPARE(insert.count(), 1);
        QCOMPARE(calls, 1);
        const QString path = insert.at(0).at(0).toString();
        QCOMPARE(path, recFolder() + "/20261210201530.jpg");
        const QImage saved(path);
        QCOMPARE(saved.size(), QSize(60, 40));          // the newest rectangle, inclusive edges
        const QColor marker = saved.pixelColor(15, 15); // (45, 45) of the screen: the yellow marker
        QVERIFY2(marker.red() > 200 && marker.green() > 200 && marker.blue() < 80, qPrintable(marker.name()));
    }

    void emptyAreaTakesTheWholeScreen()
    {
        auto cap = make();
        QSignalSpy insert(cap.get(), &clScreenCapture::sigCaptureInsert);
        cap->slotCaptreArea(QRect(QPoint(110, 110), QPoint(105, 290)), 0);
        QTRY_COMPARE(insert.count(), 1);
        QCOMPARE(QImage(insert.at(0).at(0).toString()).size(), QSize(640, 360));
    }

    void scrollPictureBesideTheRecordFolder()
    {
        auto cap = make();
        const QString first = cap->slotPcViewCapture();
        QCOMPARE(QFileInfo(first).canonicalFilePath(),
                 QFileInfo(m_home.path() + "/TAVO Orvane Suite/scroll.jpg").canonicalFilePath());
        const QDateTime written = QFileInfo(first).lastModified();
        QTest::qWait(20);
        cap->slotScreen(QRect(0, 0, 320, 200));
        const QString second = cap->slotPcViewCapture();
        QCOMPARE(second, first);
        QCOMPARE(QImage(second).size(), QSize(320, 200));
        QVERIFY(captures().isEmpty());
        Q_UNUSED(written)
    }

    // A record root that cannot hold the folder: nothing is written anywhere, not even at "/", and the hub is
    // told for each capture.
    void noRecordFolderWritesNothing()
    {
        QTemporaryDir blocked;
        QFile file(blocked.filePath("file"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        const QByteArray home = qgetenv("HOME");
        qputenv("HOME", QFile::encodeName(blocked.filePath("file")));
        auto restore = qScopeGuard([&] { qputenv("HOME", home); });
        auto cap = make();
        QSignalSpy insert(cap.get(), &clScreenCapture::sigCaptureInsert);
        QSignalSpy told(cap.get(), &clScreenCapture::sigSendCmd);
        const QRegularExpression line("^Capture: not saved in \".*/file/TAVO Orvane Suite/rec\" \\(the folder "
                                      "cannot be made or written\\)$");
        QTest::ignoreMessage(QtWarningMsg, line);
        QTest::ignoreMessage(QtWarningMsg, line);
        cap->capture(0);
        cap->slotCaptreArea(QRect(0, 0, 10, 10), 0);
        QTRY_COMPARE(told.count(), 2);
        QCOMPARE(cap->slotPcViewCapture(), QString());
        QCOMPARE(insert.count(), 0);
        for (const QList<QVariant>& args : told) {
            const TV_CMD cmd = args.at(0).value<TV_CMD>();
            QVERIFY(TvCmd::is(cmd, TvCmdId::CAPTURE_NOT_SAVED));
            QCOMPARE(TvCmd::saveFault(cmd), TV_MSG::eSAVE_FAULT_FOLDER);
            QCOMPARE(cmd.value(TvCmdKey::SAVE_FOLDER).toString(), blocked.filePath("file") + "/TAVO Orvane Suite/rec");
        }
        QVERIFY(!QFile::exists("/20261210201530.jpg"));
        QVERIFY(!QFile::exists("/scroll.jpg"));
        QVERIFY(!QFile::exists("/../scroll.jpg"));
        QCOMPARE(QDir(blocked.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList{"file"});
    }

    // A capture on a volume that is full, or has room for part of the picture only, leaves no file at all (no
    // empty JPEG, no half picture, no temporary file), and the hub is told that space ran out.
    void fullVolumeLeavesNoFile_data()
    {
        QTest::addColumn<bool>("area");
        QTest::addColumn<int>("leaveEighths"); // free space left, in eighths of the picture's size
        QTest::newRow("nothing free") << false << 0;
        QTest::newRow("half a picture free") << false << 4;
        QTest::newRow("area capture, most of a picture free") << true << 7;
    }
    void fullVolumeLeavesNoFile()
    {
        QFETCH(bool, area);
        QFETCH(int, leaveEighths);
        QString why;
        if (!SmallVolume::available(&why))
            QSKIP(qPrintable(why));
        // The size of the picture when it is written whole.
        auto roomy = make(nullptr, true);
        roomy->capture(0);
        const QStringList written = captures();
        QCOMPARE(written.size(), 1);
        const qint64 pictureBytes = QFileInfo(recFolder() + "/" + written.first()).size();
        QVERIFY2(pictureBytes > 64 * 1024, qPrintable(QString::number(pictureBytes)));

        SmallVolume volume;
        QVERIFY(volume.mountTmpfs(4 << 20));
        const QString folder = volume.path() + "/TAVO Orvane Suite/rec";
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(volume.fill(pictureBytes * leaveEighths / 8));
        const QByteArray home = qgetenv("HOME");
        qputenv("HOME", QFile::encodeName(volume.path()));
        auto restore = qScopeGuard([&] { qputenv("HOME", home); });
        auto cap = make(nullptr, true);
        QSignalSpy insert(cap.get(), &clScreenCapture::sigCaptureInsert);
        QSignalSpy told(cap.get(), &clScreenCapture::sigSendCmd);
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression("^Capture: not saved in \".*\" \\(the volume is "
                                                "full\\)$"));
        if (area)
            cap->slotCaptreArea(QRect(), 0);
        else
            cap->capture(0);
        // Done once the hub is told, or a file is left.
        const auto left = [&] {
            return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        };
        QTRY_VERIFY(told.count() == 1 || !left().isEmpty());
        const QStringList files = left();
        QVERIFY2(files.isEmpty(),
                 qPrintable(files.join(' ') + " " + QString::number(QFileInfo(folder + "/" + files.value(0)).size())));
        QCOMPARE(insert.count(), 0);
        QCOMPARE(told.count(), 1);
        const TV_CMD cmd = told.first().at(0).value<TV_CMD>();
        QVERIFY(TvCmd::is(cmd, TvCmdId::CAPTURE_NOT_SAVED));
        QCOMPARE(TvCmd::saveFault(cmd), TV_MSG::eSAVE_FAULT_SPACE);
        QCOMPARE(cmd.value(TvCmdKey::SAVE_FOLDER).toString(), folder);
    }

    // A new scroll picture that does not fit on the volume leaves the old one whole.
    void fullVolumeKeepsTheOldScrollPicture()
    {
        QString why;
        if (!SmallVolume::available(&why))
            QSKIP(qPrintable(why));
        SmallVolume volume;
        QVERIFY(volume.mountTmpfs(4 << 20));
        QVERIFY(QDir().mkpath(volume.path() + "/TAVO Orvane Suite/rec"));
        const QByteArray home = qgetenv("HOME");
        qputenv("HOME", QFile::encodeName(volume.path()));
        auto restore = qScopeGuard([&] { qputenv("HOME", home); });
        auto cap = make(nullptr, true);
        cap->slotScreen(QRect(0, 0, 320, 200));
        const QString path = cap->slotPcViewCapture();
        QVERIFY(!path.isEmpty());
        QFile old(path);
        QVERIFY(old.open(QIODevice::ReadOnly));
        const QByteArray before = old.readAll();
        old.close();
        QVERIFY(volume.fill(0));
        cap->slotScreen(QRect(0, 0, 640, 360));
        QCOMPARE(cap->slotPcViewCapture(), QString());
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(old.readAll(), before);
        QCOMPARE(QImage(path).size(), QSize(320, 200));
    }

    // A read-only volume: nothing is written and the hub is told that the folder cannot be written.
    void readOnlyVolumeIsReported()
    {
        QString why;
        if (!SmallVolume::available(&why))
            QSKIP(qPrintable(why));
        SmallVolume volume;
        QVERIFY(volume.mountTmpfs(4 << 20));
        const QString folder = volume.path() + "/TAVO Orvane Suite/rec";
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(volume.makeReadOnly());
        const QByteArray home = qgetenv("HOME");
        qputenv("HOME", QFile::encodeName(volume.path()));
        auto restore = qScopeGuard([&] { qputenv("HOME", home); });
        auto cap = make();
        QSignalSpy told(cap.get(), &clScreenCapture::sigSendCmd);
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression("^Capture: not saved in \".*\" \\(the folder "
                                                "cannot be made or written\\)$"));
        cap->capture(0);
        QCOMPARE(told.count(), 1);
        const TV_CMD cmd = told.first().at(0).value<TV_CMD>();
        QCOMPARE(TvCmd::saveFault(cmd), TV_MSG::eSAVE_FAULT_FOLDER);
        QCOMPARE(cmd.value(TvCmdKey::SAVE_FOLDER).toString(), folder);
        QVERIFY(QDir(folder).isEmpty());
    }

    void captureFileNameSkipsTakenNames()
    {
        QTemporaryDir dir;
        QCOMPARE(clScreenCapture::captureFileName(dir.path(), m_now), dir.path() + "/20261210201530.jpg");
        QFile(dir.path() + "/20261210201530.jpg").open(QIODevice::WriteOnly);
        QFile(dir.path() + "/20261210201530_1.jpg").open(QIODevice::WriteOnly);
        QCOMPARE(clScreenCapture::captureFileName(dir.path(), m_now), dir.path() + "/20261210201530_2.jpg");
    }
};

QTEST_MAIN(TstScreenCapture)
#include "tst_screencapture.moc"
