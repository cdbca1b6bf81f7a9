// OBCameraLib on a simulated OB-9: notices, opening and its roll-back, frame sizes, frames and controls.
#include "Ob9Rig.h"

#include <QtTest>

#include <thread>

using Ms = std::chrono::milliseconds;

// Half a second after, never sooner; a loaded machine may hand the notice over up to this late.
constexpr long kLateMs = 2500;

// Each test builds its own Ob9Rig. calls() records every notice with its time and whether it was
// an arrival, and runUntil turns the library's loop until the condition holds or the time runs
// out.
class TestObCameraLib : public QObject
{
    Q_OBJECT

private slots:
    void presentCameraArrivesHalfASecondAfterFirstTurn();
    void pluggedCameraArrivesHalfASecondLater();
    void removalOnlyForTheOpenCamera();
    void openTwiceIsAlreadyOpen();
    void openWithoutCamera();
    void failedOpenRollsBack_data();
    void failedOpenRollsBack();
    void closeReleasesEverything();
    void resolutionListAsksForCountThenFills();
    void setResolution();
    void openWithout640x480();
    void getImageOncePerFrame();
    void frameLargerThanBufferIsNoSpace();
    void framesAreArgbBytes();
    void damagedFrameIsDropped();
    void setAboveMaximumSendsNothing();
    void brightnessIsSigned();
    void rangeGetterStopsAtFirstFailure();
    void autofocusRefocuses();
    void controlsNeedOpenCamera();
    void stubsAnswerUnsupported();
};

void TestObCameraLib::presentCameraArrivesHalfASecondAfterFirstTurn()
{
    Ob9Rig rig;
    // The wait is measured from just before the first turn, not from when the rig was built, so a
    // notice that started its clock earlier would arrive under 490 ms.
    std::this_thread::sleep_for(Ms(100)); // nothing happens while the loop does not run
    const auto first = Ob9Rig::Clock::now();
    QVERIFY(rig.runUntil([&] { return !rig.calls().empty(); }, kLateMs));
    const auto ms = std::chrono::duration_cast<Ms>(rig.calls().front().when - first).count();
    QCOMPARE(rig.calls().front().added, 1);
    QVERIFY2(ms >= 490 && ms < kLateMs, qPrintable(QString::number(ms)));
    QVERIFY(rig.logged("OBCameraLib OB_9_Add"));
    // Turning the loop another 300 ms must not bring a second arrival for the same camera.
    rig.runUntil([] { return false; }, 300);
    QCOMPARE(rig.calls().size(), size_t(1));
}

void TestObCameraLib::pluggedCameraArrivesHalfASecondLater()
{
    Ob9Rig rig;
    rig.cam->unplug();
    QVERIFY(rig.runUntil([&] { return !rig.calls().empty(); }, kLateMs));
    QCOMPARE(rig.calls().size(), size_t(1)); // the camera present at the start

    const auto plugged = Ob9Rig::Clock::now();
    // The thread is joined before the loop turns again, so the notice has to be kept until the
    // loop's own thread delivers it.
    std::thread([&] { rig.cam->plug(); }).join(); // notices come from another thread
    QVERIFY(rig.runUntil([&] { return rig.calls().size() == 2; }, kLateMs));
    const auto ms = std::chrono::duration_cast<Ms>(rig.calls().back().when - plugged).count();
    QVERIFY2(ms >= 490 && ms < kLateMs, qPrintable(QString::number(ms)));
}

void TestObCameraLib::removalOnlyForTheOpenCamera()
{
    Ob9Rig rig;
    QVERIFY(rig.runUntil([&] { return !rig.calls().empty(); }, kLateMs));
    // A camera that was never opened leaves without a removal notice.
    rig.cam->unplug();
    rig.runUntil([] { return false; }, 100);
    QCOMPARE(rig.calls().size(), size_t(1)); // never opened: nothing

    rig.cam->plug();
    QCOMPARE(rig.lib->OpenOB_9(), kIOReturnSuccess);
    const auto unplugged = Ob9Rig::Clock::now();
    rig.cam->unplug();
    QVERIFY(rig.runUntil([&] { return rig.calls().back().added == 0; }, kLateMs));
    const auto ms = std::chrono::duration_cast<Ms>(rig.calls().back().when - unplugged).count();
    // The removal is not delivered inside unplug() itself. It may come as soon as 5 ms later, with
    // no half-second wait as there is for an arrival.
    QVERIFY2(ms >= 5 && ms < kLateMs, qPrintable(QString::number(ms)));
    QVERIFY(rig.logged("OBCameraLib OB_9_Remove"));
    // The loop runs long enough to show that no second removal follows for the same unplug.
    rig.runUntil([] { return false; }, 600);
    int removals = 0;
    for (const auto& c : rig.calls())
        removals += c.added == 0;
    QCOMPARE(removals, 1);
}

void TestObCameraLib::openTwiceIsAlreadyOpen()
{
    Ob9Rig rig;
    QCOMPARE(rig.lib->OpenOB_9(), kIOReturnSuccess);
    QVERIFY(rig.logged("OBCameraLib OpenOB_9 End"));
    QCOMPARE(rig.lib->OpenOB_9(), kOBCameraLibAlreadyOpen);
    // The raw value is pinned because hosts compare the number itself.
    QCOMPARE(uint32_t(kOBCameraLibAlreadyOpen), 0xE3FF8001u);
    // The second open did not start a second capture.
    QCOMPARE(rig.cam->captureStarts(), 1);
}

void TestObCameraLib::openWithoutCamera()
{
    Ob9Rig rig;
    rig.cam->unplug();
    QCOMPARE(rig.lib->OpenOB_9(), kIOReturnNoDevice);
    QCOMPARE(uint32_t(kIOReturnNoDevice), 0xE00002C0u);
    // A failed open leaves nothing behind, so a repeat fails the same way instead of answering
    // "already open".
    QCOMPARE(rig.lib->OpenOB_9(), kIOReturnNoDevice);
}

void TestObCameraLib::failedOpenRollsBack_data()
{
    QTest::addColumn<int>("fault");
    QTest::addColumn<int>("expected");
    // 0 controls refused, 1 descriptors unreadable, 2 no capture node, 3 capture refused, 4 stream refused
    QTest::newRow("controls refused") << 0 << int(kIOReturnNotPrivileged);
    QTest::newRow("descriptors") << 1 << int(kIOReturnNoDevice);
    QTest::newRow("no capture node") << 2 << int(kIOReturnNoDevice);
    QTest::newRow("capture busy") << 3 << int(kIOReturnBusy);
    QTest::newRow("stream refused") << 4 << int(kIOReturnNotPrivileged);
}

void TestObCameraLib::failedOpenRollsBack()
{
    QFETCH(int, fault);
    QFETCH(int, expected);
    Ob9Rig rig;
    // The test waits for the arrival first, so the notice count starts at 1; the removal check
    // below relies on that.
    QVERIFY(rig.runUntil([&] { return !rig.calls().empty(); }, kLateMs));
    switch (fault) {
    case 0:
        rig.cam->failControlsOpen = kIOReturnNotPrivileged;
        break;
    case 1:
        rig.cam->failDescriptor = kIOReturnError;
        break;
    case 2:
        rig.cam->noCaptureNode = true;
        break;
    case 3:
        rig.cam->failCaptureOpen = kIOReturnBusy;
        break;
    case 4:
        rig.cam->failCaptureStart = kIOReturnNotPrivileged;
        break;
    }
    QCOMPARE(int(rig.lib->OpenOB_9()), expected);
    // Whatever step failed, every handle already opened is released and the stream is stopped.
    QCOMPARE(rig.cam->openHandles(), 0);
    QVERIFY(!rig.cam->streaming());
    uint32_t count = 0;
    // After a failed open, these calls report "not open" just as they do before any open.
    QCOMPARE(rig.lib->GetResolutionList(&count), kIOReturnNotOpen);
    int focus = 0;
    QCOMPARE(rig.lib->GetFocus(&focus), kIOReturnNotOpen);

    // A camera that never opened is not reported removed.
    rig.cam->unplug();
    rig.runUntil([] { return false; }, 100);
    QCOMPARE(rig.calls().size(), size_t(1));

    // The next open starts afresh.
    rig.cam->failControlsOpen = kIOReturnSuccess;
    rig.cam->failDescriptor = kIOReturnSuccess;
    rig.cam->noCaptureNode = false;
    rig.cam->failCaptureOpen = kIOReturnSuccess;
    rig.cam->failCaptureStart = kIOReturnSuccess;
    rig.cam->plug();
    QCOMPARE(rig.lib->OpenOB_9(), kIOReturnSuccess);
    // A successful open holds two handles, the same count that closeReleasesEverything sees.
    QCOMPARE(rig.cam->openHandles(), 2);
}

void TestObCameraLib::closeReleasesEverything()
{
    Ob9Rig rig;
    QCOMPARE(rig.lib->OpenOB_9(), kIOReturnSuccess);
    QCOMPARE(rig.cam->openHandles(), 2);
    QCOMPARE(rig.lib->CloseOB_9(), kIOReturnSuccess);
    QVERIFY(rig.logged("OBCameraLib CloseOB_9 End"));
    QCOMPARE(rig.cam->openHandles(), 0);
    QVERIFY(!rig.cam->streaming());
    // A second close also succeeds, and the camera can be opened again after it.
    QCOMPARE(rig.lib->CloseOB_9(), kIOReturnSuccess);
    QCOMPARE(rig.lib->OpenOB_9(), kIOReturnSuccess);
}

void TestObCameraLib::resolutionListAsksForCountThenFills()
{
    Ob9Rig rig;
    // The table has one count slot followed by a width and height pair for each size, so 1 + 2 * 4
    // = 9 words. On input, table[0] gives the room in pairs.
    uint32_t table[1 + 2 * 4] = {0};
    QCOMPARE(rig.lib->GetResolutionList(table), kIOReturnNotOpen);
    QCOMPARE(rig.lib->OpenOB_9(), kIOReturnSuccess);
    QVERIFY(rig.logged("Resolution 1920 x 1080"));
    // With room for 0 sizes, only the count of 4 is written back; then room for 2 still falls
    // short, and room for 4 fills the whole table.
    QCOMPARE(rig.lib->GetResolutionList(table), kIOReturnNoSpace);
    QCOMPARE(table[0], 4u);
    QCOMPARE(table[1], 0u); // nothing written but the count
    table[0] = 2;
    QCOMPARE(rig.lib->GetResolutionList(table), kIOReturnNoSpace);
    QCOMPARE(table[0], 4u);
    QCOMPARE(rig.lib->GetResolutionList(table), kIOReturnSuccess);
    const uint32_t expected[] = {4, 640, 480, 1280, 720, 1920, 1080, 320, 240};
    for (int i = 0; i < 9; ++i)
        QCOMPARE(table[i], expected[i]);
}

// The first size is 640 x 480 only when the camera offers it: otherwise the open answers "unsupported" and the
// stream runs at the camera's first size.
void TestObCameraLib::openWithout640x480()
{
    Ob9Rig rig;
    // The camera's sizes here do not include 640 x 480.
    rig.cam->setSizes({{1280, 720}, {320, 240}});
    QCOMPARE(rig.lib->OpenOB_9(), kIOReturnUnsupported);
    QVERIFY(rig.cam->streaming());
    unsigned w = 0, h = 0;
    QCOMPARE(rig.lib->GetResolution(&w, &h), kIOReturnSuccess);
    QCOMPARE(w, 1280u);
    QCOMPARE(h, 720u);
    QCOMPARE(rig.cam->streamSize(), std::make_pair(1280u, 720u));
    std::vector<char> buffer(1280 * 720 * 4);
    QVERIFY(rig.cam->emitFrame());
    QCOMPARE(rig.lib->GetImage(buffer.data(), buffer.size(), &w, &h), kIOReturnSuccess);
    QCOMPARE(w, 1280u);
    QCOMPARE(h, 720u);
    // Changing the size still works after an open that answered "unsupported".
    QCOMPARE(rig.lib->SetResolution(320, 240), kIOReturnSuccess);
    QCOMPARE(rig.lib->CloseOB_9(), kIOReturnSuccess);
}

void TestObCameraLib::setResolution()
{
    Ob9Rig rig;
    QCOMPARE(rig.lib->SetResolution(640, 480), kIOReturnNotOpen);
    QCOMPARE(rig.lib->OpenOB_9(), kIOReturnSuccess);
    unsigned w = 0, h = 0;
    QCOMPARE(rig.lib->GetResolution(&w, &h), kIOReturnSuccess);
    QCOMPARE(w, 640u);
    QCOMPARE(h, 480u);

    QCOMPARE(rig.lib->SetResolution(800, 600), kIOReturnUnsupported);
    // Both width and height must match the same offered size. 640 comes from one size and 720 from
    // another, so the pair is refused.
    QCOMPARE(rig.lib->SetResolution(640, 720), kIOReturnUnsupported);
    QVERIFY(rig.cam->streaming()); // the capture kept running
    QCOMPARE(rig.cam->captureStarts(), 1);

    const auto before = Ob9Rig::Clock::now();
    QCOMPARE(rig.lib->SetResolution(1280, 720), kIOReturnSuccess);
    // A real change takes at least half a second and starts the capture again, so the capture has
    // now been started twice.
    QVERIFY(Ob9Rig::Clock::now() - before >= Ms(500));
    QCOMPARE(rig.cam->captureStarts(), 2);
    QCOMPARE(rig.cam->streamSize(), std::make_pair(1280u, 720u));
    QCOMPARE(rig.lib->GetResolution(&w, &h), kIOReturnSuccess);
    QCOMPARE(w, 1280u);
}

void TestObCameraLib::getImageOncePerFrame()
{
    Ob9Rig rig;
    std::vector<char> buffer(640 * 480 * 4);
    unsigned w = 0, h = 0;
    // Before an open, GetImage answers "not ready", whereas the controls answer "not open".
    QCOMPARE(rig.lib->GetImage(buffer.data(), buffer.size(), &w, &h), kIOReturnNotReady);
    QCOMPARE(rig.lib->OpenOB_9(), kIOReturnSuccess);
    QCOMPARE(rig.lib->GetImage(buffer.data(), buffer.size(), &w, &h), kIOReturnNotReady);
    QVERIFY(rig.cam->emitFrame());
    QCOMPARE(rig.lib->GetImage(buffer.data(), buffer.size(), &w, &h), kIOReturnSuccess);
    QCOMPARE(w, 640u);
    QCOMPARE(h, 480u);
    // Each frame can be taken only once; a second call gets "not ready" until the next frame
    // arrives.
    QCOMPARE(rig.lib->GetImage(buffer.data(), buffer.size(), &w, &h), kIOReturnNotReady);
    QCOMPARE(uint32_t(kIOReturnNotReady), 0xE00002D8u);
}

void TestObCameraLib::frameLargerThanBufferIsNoSpace()
{
    Ob9Rig rig;
    QCOMPARE(rig.lib->OpenOB_9(), kIOReturnSuccess);
    // The host sized its buffer for 640 x 480, then the camera sends a larger frame.
    std::vector<char> buffer(640 * 480 * 4 + 16, 0x5A);
    QVERIFY(rig.cam->emitFrame(1280, 720));
    unsigned w = 0, h = 0;
    // On "no space", the frame's size is still reported so the host can grow its buffer: 1280 *
    // 720 * 4 = 3686400 bytes.
    QCOMPARE(rig.lib->GetImage(buffer.data(), 640 * 480 * 4, &w, &h), kIOReturnNoSpace);
    QCOMPARE(w, 1280u);
    QCOMPARE(h, 720u);
    QCOMPARE(buffer[640 * 480 * 4], char(0x5A)); // nothing written past the capacity
    buffer.assign(size_t(w) * h * 4, 0);
    QCOMPARE(rig.lib->GetImage(buffer.data(), buffer.size(), &w, &h), kIOReturnSuccess); // the frame was kept
    // Once the kept frame has been taken, nothing is left, so "not ready" comes back before the
    // zero capacity matters.
    QCOMPARE(rig.lib->GetImage(nullptr, 0, &w, &h), kIOReturnNotReady);
}

void TestObCameraLib::framesAreArgbBytes()
{
    Ob9Rig rig;
    QCOMPARE(rig.lib->OpenOB_9(), kIOReturnSuccess);
    QVERIFY(rig.cam->emitFrame());
    std::vector<uint8_t> buffer(640 * 480 * 4);
    unsigned w = 0, h = 0;
    QCOMPARE(rig.lib->GetImage(reinterpret_cast<char*>(buffer.data()), buffer.size(), &w, &h), kIOReturnSuccess);
    struct Probe
    {
        unsigned x, y;
        int r, g, b;
    };
    // Quadrants: red, green / blue, white. Bytes in memory: A, R, G, B.
    const Probe probes[] = {
        {100, 100, 255, 0, 0}, {500, 100, 0, 255, 0}, {100, 400, 0, 0, 255}, {500, 400, 255, 255, 255}};
    for (const Probe& p : probes) {
        // Pixel offset is (y * w + x) * 4. For (500, 400) that is (400 * 640 + 500) * 4 = 1026000.
        // The tolerance of 8 allows for the rounding of decoding a compressed picture.
        const uint8_t* px = &buffer[(size_t(p.y) * w + p.x) * 4];
        QCOMPARE(int(px[0]), 255);
        QVERIFY2(std::abs(px[1] - p.r) < 8 && std::abs(px[2] - p.g) < 8 && std::abs(px[3] - p.b) < 8,
                 qPrintable(QStringLiteral("%1,%2: %3 %4 %5").arg(p.x).arg(p.y).arg(px[1]).arg(px[2]).arg(px[3])));
    }
}

void TestObCameraLib::damagedFrameIsDropped()
{
    Ob9Rig rig;
    QCOMPARE(rig.lib->OpenOB_9(), kIOReturnSuccess);
    std::vector<uint8_t> jpeg = SimOb9::encodePicture(64, 48);
    // The picture is cut to 40 bytes, and the second emit is a bare JPEG start and end marker with
    // nothing between. Neither may produce a frame.
    jpeg.resize(40);
    QVERIFY(rig.cam->emitBytes(jpeg));
    QVERIFY(rig.cam->emitBytes({0xFF, 0xD8, 0xFF, 0xD9}));
    std::vector<char> buffer(640 * 480 * 4);
    unsigned w = 0, h = 0;
    QCOMPARE(rig.lib->GetImage(buffer.data(), buffer.size(), &w, &h), kIOReturnNotReady);
    // A good frame after the damaged ones still comes through.
    QVERIFY(rig.cam->emitFrame(64, 48));
    QCOMPARE(rig.lib->GetImage(buffer.data(), buffer.size(), &w, &h), kIOReturnSuccess);
    QCOMPARE(w, 64u);
}

void TestObCameraLib::setAboveMaximumSendsNothing()
{
    Ob9Rig rig;
    QCOMPARE(rig.lib->OpenOB_9(), kIOReturnSuccess);
    // Values outside the range are refused before any request is sent, so the camera's set log
    // stays empty.
    QCOMPARE(rig.lib->SetFocus(1024), kIOReturnError);
    QCOMPARE(rig.lib->SetFocus(-1), kIOReturnError);
    QCOMPARE(rig.lib->SetZoom(256), kIOReturnError);
    QVERIFY(rig.cam->setCurLog().empty());

    QCOMPARE(rig.lib->SetFocus(1023), kIOReturnSuccess);
    QCOMPARE(rig.cam->setCurLog().size(), size_t(1));
    const SimOb9::SetCur set = rig.cam->setCurLog().front();
    QCOMPARE(set.unit, 1);
    QCOMPARE(set.selector, 6);
    // 1023 is sent as 0x03FF, low byte first.
    QCOMPARE(set.data, std::vector<uint8_t>({0xFF, 0x03}));
    int cur = 0, mn = 0, mx = 0;
    QCOMPARE(rig.lib->GetFocusInfo(&cur, &mn, &mx), kIOReturnSuccess);
    QCOMPARE(cur, 1023);
    QCOMPARE(mn, 0);
    QCOMPARE(mx, 1023);
    QCOMPARE(rig.lib->SetZoom(7), kIOReturnSuccess);
    QCOMPARE(rig.lib->GetZoom(&cur), kIOReturnSuccess);
    QCOMPARE(cur, 7);
}

void TestObCameraLib::brightnessIsSigned()
{
    Ob9Rig rig;
    QCOMPARE(rig.lib->OpenOB_9(), kIOReturnSuccess);
    int cur = 0, mn = 0, mx = 0;
    QCOMPARE(rig.lib->GetBrightnessInfo(&cur, &mn, &mx), kIOReturnSuccess);
    QCOMPARE(cur, -10);
    QCOMPARE(mn, -64);
    QCOMPARE(mx, 64);
    QCOMPARE(rig.lib->SetBrightness(-20), kIOReturnSuccess);
    // -20 is 0xFFEC in 16-bit two's complement, sent low byte first.
    QCOMPARE(rig.cam->setCurLog().back().data, std::vector<uint8_t>({0xEC, 0xFF}));
    QCOMPARE(rig.lib->GetBrightness(&cur), kIOReturnSuccess);
    QCOMPARE(cur, -20);
    // -65 and 65 lie just outside -64..64, so both are refused without a write.
    QCOMPARE(rig.lib->SetBrightness(-65), kIOReturnError);
    QCOMPARE(rig.lib->SetBrightness(65), kIOReturnError);
    QCOMPARE(rig.cam->setCurLog().size(), size_t(1));
}

void TestObCameraLib::rangeGetterStopsAtFirstFailure()
{
    Ob9Rig rig;
    QCOMPARE(rig.lib->OpenOB_9(), kIOReturnSuccess);
    // From here on, every request the camera gets fails with this code.
    rig.cam->failRequests = kIOUSBPipeStalled;
    const int before = rig.cam->requestCount();
    int cur = 0, mn = 0, mx = 0;
    QCOMPARE(rig.lib->GetZoomInfo(&cur, &mn, &mx), kIOUSBPipeStalled);
    // The range getter sends one request, fails, and does not go on to ask for the minimum and
    // maximum.
    QCOMPARE(rig.cam->requestCount(), before + 1);
    QVERIFY(rig.logged("OBCameraLib Error: Control request failed: e000404f"));
    QCOMPARE(rig.lib->SetZoom(1), kIOUSBPipeStalled);
    // The setter also sends exactly one request, which fails, and its error is passed back
    // unchanged.
    QCOMPARE(rig.cam->requestCount(), before + 2);
}

void TestObCameraLib::autofocusRefocuses()
{
    Ob9Rig rig;
    QCOMPARE(rig.lib->OpenOB_9(), kIOReturnSuccess);
    char on = 0;
    QCOMPARE(rig.lib->GetAutoFocus(&on), kIOReturnSuccess);
    QCOMPARE(on, char(1));
    // On while on: off, then on again.
    QCOMPARE(rig.lib->SetAutoFocus(1), kIOReturnSuccess);
    auto log = rig.cam->setCurLog();
    QCOMPARE(log.size(), size_t(2));
    QCOMPARE(log[0].data, std::vector<uint8_t>({0}));
    QCOMPARE(log[1].data, std::vector<uint8_t>({1}));
    QCOMPARE(rig.lib->SetAutoFocus(0), kIOReturnSuccess);
    QCOMPARE(rig.lib->GetAutoFocus(&on), kIOReturnSuccess);
    QCOMPARE(on, char(0));
    QCOMPARE(rig.lib->SetAutoFocus(1), kIOReturnSuccess);
    log = rig.cam->setCurLog();
    // The count is 2 from the first call, plus 1 for turning autofocus off, plus 1 for turning it
    // on from off, making 4.
    QCOMPARE(log.size(), size_t(4)); // off: only the one write
    QCOMPARE(log[3].data, std::vector<uint8_t>({1}));
}

void TestObCameraLib::controlsNeedOpenCamera()
{
    Ob9Rig rig;
    int v = 5;
    QCOMPARE(rig.lib->GetFocus(&v), kIOReturnNotOpen);
    QCOMPARE(rig.lib->SetZoom(1), kIOReturnNotOpen);
    char on = 0;
    QCOMPARE(rig.lib->SetAutoFocus(1), kIOReturnNotOpen);
    QCOMPARE(rig.lib->GetAutoFocus(&on), kIOReturnNotOpen);
    QVERIFY(rig.logged("OBCameraLib Error: No interface to send request"));
    // The refused calls sent nothing to the camera.
    QCOMPARE(rig.cam->requestCount(), 0);
}

void TestObCameraLib::stubsAnswerUnsupported()
{
    Ob9Rig rig;
    // The stubs are checked twice, once before the open and once after it; the answer must be the
    // same both times.
    for (int open = 0; open < 2; ++open) {
        if (open)
            QCOMPARE(rig.lib->OpenOB_9(), kIOReturnSuccess);
        OBCameraLib& l = *rig.lib;
        int a = 7, b = 7, c = 7;
        char o = 7;
        // Each getter with the outputs it has: 1 a, 2 b, 4 c, 8 o.
        const std::vector<std::pair<std::function<IOReturn()>, int>> getters = {
            {[&] { return l.GetAutoWhiteBalance(&o); }, 8},
            {[&] { return l.GetWhiteBalance(&a); }, 1},
            {[&] { return l.GetWhiteBalanceInfo(&a, &b, &c); }, 7},
            {[&] { return l.GetSharpnes(&a); }, 1},
            {[&] { return l.GetSharpnesInfo(&a, &b, &c); }, 7},
            {[&] { return l.GetGamma(&a); }, 1},
            {[&] { return l.GetGammaInfo(&a, &b, &c); }, 7},
            {[&] { return l.GetMute(&o); }, 8},
            {[&] { return l.GetVolume(&a); }, 1},
            {[&] { return l.GetVolumeInfo(&a, &b, &c); }, 7},
            {[&] { return l.GetFrequency(&a); }, 1},
            {[&] { return l.GetBacklight(&o); }, 8},
            {[&] { return l.GetRotation(&o); }, 8},
            {[&] { return l.GetLED(&o); }, 8},
        };
        for (const auto& get : getters) {
            a = b = c = 7;
            o = 7;
            QCOMPARE(get.first(), kIOReturnUnsupported);
            // For example, GetWhiteBalanceInfo has mask 7, so a, b and c must come back as 0 while
            // o stays 7.
            QCOMPARE(a, (get.second & 1) ? 0 : 7);
            QCOMPARE(b, (get.second & 2) ? 0 : 7);
            QCOMPARE(c, (get.second & 4) ? 0 : 7);
            QCOMPARE(int(o), (get.second & 8) ? 0 : 7);
        }
        const std::vector<std::function<IOReturn()>> setters = {
            [&] { return l.SetAutoWhiteBalance(1); },
            [&] { return l.SetWhiteBalance(1); },
            [&] { return l.SetSharpnes(1); },
            [&] { return l.SetGamma(1); },
            [&] { return l.SetMute(1); },
            [&] { return l.SetVolume(1); },
            [&] { return l.SetFrequency(1); },
            [&] { return l.SetBacklight(1); },
            [&] { return l.SetRotation(1); },
            [&] { return l.SetLED(1); },
        };
        for (const auto& set : setters)
            QCOMPARE(set(), kIOReturnUnsupported);
    }
    // No stub sent a write to the camera, whether it was open or not.
    QVERIFY(rig.cam->setCurLog().empty());
}

QTEST_APPLESS_MAIN(TestObCameraLib)
#include "tst_obcameralib.moc"
