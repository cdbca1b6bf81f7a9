// Frames arrive on the capture thread while the host takes them, changes the size and closes.
#include "Ob9Rig.h"

#include <QtTest>

#include <atomic>
#include <thread>

class TestOb9Frames : public QObject
{
    Q_OBJECT

private slots:
    void framesWhileTheHostWorks();
    void destroyWhileStreaming();
};

void TestOb9Frames::framesWhileTheHostWorks()
{
    Ob9Rig rig;
    QCOMPARE(rig.lib->OpenOB_9(), kIOReturnSuccess);
    rig.cam->setAutoFrames(3);
    std::vector<char> buffer(320 * 240 * 4);
    int taken = 0, tooSmall = 0;
    unsigned w = 0, h = 0;
    QCOMPARE(rig.lib->SetResolution(320, 240), kIOReturnSuccess);
    // Until a few frames were taken, with a bound for a sanitizer build on a loaded machine.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (taken <= 5 && std::chrono::steady_clock::now() < end) {
        const IOReturn rc = rig.lib->GetImage(buffer.data(), buffer.size(), &w, &h);
        if (rc == kIOReturnSuccess) {
            QCOMPARE(w, 320u);
            ++taken;
        } else if (rc == kIOReturnNoSpace) {
            ++tooSmall;
        }
        rig.lib->runFor(1);
    }
    QVERIFY(taken > 5);
    QCOMPARE(tooSmall, 0);
    // A size change while frames come: larger frames now answer "no space" for the small buffer.
    QCOMPARE(rig.lib->SetResolution(640, 480), kIOReturnSuccess);
    QVERIFY(rig.runUntil([&] { return rig.lib->GetImage(buffer.data(), buffer.size(), &w, &h) == kIOReturnNoSpace; },
                         2000));
    QCOMPARE(w, 640u);
    QCOMPARE(rig.lib->CloseOB_9(), kIOReturnSuccess);
    QVERIFY(!rig.cam->streaming());
    rig.cam->setAutoFrames(0);
}

void TestOb9Frames::destroyWhileStreaming()
{
    Ob9Rig rig;
    QCOMPARE(rig.lib->OpenOB_9(), kIOReturnSuccess);
    rig.cam->setAutoFrames(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    rig.lib.reset(); // stops the stream before it goes
    QVERIFY(!rig.cam->streaming());
    QCOMPARE(rig.cam->openHandles(), 0);
    rig.cam->setAutoFrames(0);
}

QTEST_APPLESS_MAIN(TestOb9Frames)
#include "tst_ob9frames.moc"
