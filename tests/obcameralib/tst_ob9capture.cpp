// The V4L2 stream of the OB-9: formats, memory-mapped buffers, frames handed on, and stopping, against a
// simulated node (mappable memory with the node's ioctls).
#include "ClOb9V4l2Capture.h"

#include <QtTest>

#include <cerrno>
#include <deque>
#include <linux/videodev2.h>
#include <mutex>
#include <sys/mman.h>
#include <unistd.h>

namespace {

// Each buffer has its own 64 KiB slot in the memory file, which holds 8 slots, more than the 4
// that REQBUFS grants.
constexpr size_t BUFFER_BYTES = 64 * 1024;

// Stands in for the video node: the memory file gives a descriptor the capture can map at the
// offsets QUERYBUF reports, and ioctl answers requests under a mutex, recording each request so
// count can tell how often it was made. Errors come back as errno values, success as 0.
class FakeStreamNode
{
public:
    FakeStreamNode()
    {
        fd = memfd_create("fake-video", MFD_CLOEXEC);
        // On failure fd is -1, which the streaming test checks before going on.
        if (ftruncate(fd, 8 * BUFFER_BYTES) != 0)
            fd = -1;
    }

    int ioctl(unsigned long request, void* arg)
    {
        std::lock_guard<std::mutex> lock(mutex);
        calls.push_back(request);
        switch (request) {
        case VIDIOC_S_FMT: {
            auto* f = static_cast<v4l2_format*>(arg);
            width = f->fmt.pix.width;
            height = f->fmt.pix.height;
            // Answering YUYV when mjpeg is false is what makes start return kIOReturnUnsupported
            // in the format test.
            if (!mjpeg)
                f->fmt.pix.pixelformat = V4L2_PIX_FMT_YUYV;
            return 0;
        }
        case VIDIOC_G_FMT:
            static_cast<v4l2_format*>(arg)->fmt.pix.width = width;
            static_cast<v4l2_format*>(arg)->fmt.pix.height = height;
            return 0;
        case VIDIOC_REQBUFS: {
            auto* r = static_cast<v4l2_requestbuffers*>(arg);
            // The count is capped at 4, so the streaming test expects exactly 4 QBUF calls.
            r->count = std::min(r->count, 4u);
            buffers = r->count;
            queued.clear();
            return 0;
        }
        case VIDIOC_QUERYBUF: {
            auto* b = static_cast<v4l2_buffer*>(arg);
            if (b->index >= buffers)
                return EINVAL;
            b->length = BUFFER_BYTES;
            // Buffer i lies at i * 64 KiB, so each buffer maps onto its own slot of the memory
            // file.
            b->m.offset = b->index * BUFFER_BYTES;
            return 0;
        }
        case VIDIOC_QBUF:
            queued.push_back(static_cast<v4l2_buffer*>(arg)->index);
            return 0;
        case VIDIOC_STREAMON:
            streaming = true;
            return 0;
        case VIDIOC_STREAMOFF:
            streaming = false;
            queued.clear();
            return 0;
        case VIDIOC_DQBUF: {
            // Set to ENODEV to act as a camera that has gone; it is checked first, so no frame is
            // handed out after that.
            if (failDequeue)
                return failDequeue;
            // EAGAIN means nothing to hand out yet: not streaming, no pushed frame, or every
            // buffer still held by the capture.
            if (!streaming || frames.empty() || queued.empty())
                return EAGAIN;
            auto* b = static_cast<v4l2_buffer*>(arg);
            b->index = queued.front();
            queued.pop_front();
            const std::vector<uint8_t> frame = frames.front();
            frames.pop_front();
            // The frame is written into the buffer's slot so the capture's mapping sees it, and
            // bytesused gives its length; the test frames of 100 to 109 bytes fit easily.
            if (pwrite(fd, frame.data(), frame.size(), off_t(b->index) * BUFFER_BYTES) != ssize_t(frame.size()))
                return EIO;
            b->bytesused = static_cast<uint32_t>(frame.size());
            return 0;
        }
        default:
            return ENOTTY;
        }
    }

    void push(std::vector<uint8_t> frame)
    {
        std::lock_guard<std::mutex> lock(mutex);
        frames.push_back(std::move(frame));
    }
    int count(unsigned long request)
    {
        std::lock_guard<std::mutex> lock(mutex);
        return int(std::count(calls.begin(), calls.end(), request));
    }

    int fd = -1;
    std::mutex mutex;
    unsigned width = 0, height = 0, buffers = 0;
    bool mjpeg = true;
    bool streaming = false;
    int failDequeue = 0;
    std::deque<unsigned> queued;
    std::deque<std::vector<uint8_t>> frames;
    std::vector<unsigned long> calls;
};

// Collects copies of the frames the capture hands on; its mutex is shared with the callback, which
// runs on the capture's thread.
struct Sink
{
    std::mutex mutex;
    std::vector<std::vector<uint8_t>> frames;
    size_t size()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return frames.size();
    }
};

} // namespace

class TestOb9Capture : public QObject
{
    Q_OBJECT

private slots:
    void streamsFramesThroughMappedBuffers();
    void refusesAFormatOtherThanMjpeg();
    void endsWhenTheCameraGoes();
};

void TestOb9Capture::streamsFramesThroughMappedBuffers()
{
    // Deleted only after the capture's scope closes, so the ioctl hook never calls into a freed
    // node.
    FakeStreamNode* node = new FakeStreamNode; // outlives the capture, which closes its descriptor
    QVERIFY(node->fd >= 0);
    Sink sink;
    {
        ClOb9V4l2Capture capture(node->fd, [node](unsigned long r, void* a) { return node->ioctl(r, a); });
        QCOMPARE(capture.start(1280, 720,
                               [&](const uint8_t* data, size_t length) {
                                   std::lock_guard<std::mutex> lock(sink.mutex);
                                   sink.frames.emplace_back(data, data + length);
                               }),
                 kIOReturnSuccess);
        // All 4 granted buffers are queued before streaming starts.
        QCOMPARE(node->count(VIDIOC_QBUF), 4);
        unsigned w = 0, h = 0;
        QCOMPARE(capture.currentSize(&w, &h), kIOReturnSuccess);
        QCOMPARE(w, 1280u);
        QCOMPARE(h, 720u);

        // More frames than buffers: each buffer goes back to the queue after its frame.
        for (int i = 0; i < 10; ++i)
            node->push(std::vector<uint8_t>(size_t(100 + i), uint8_t(i)));
        // With 10 frames and 4 buffers, all 10 arrive only if each buffer is queued again after
        // its frame; otherwise DQBUF keeps answering EAGAIN and the wait runs out after 3000 ms.
        QVERIFY(QTest::qWaitFor([&] { return sink.size() == 10; }, 3000));
        for (int i = 0; i < 10; ++i)
            QCOMPARE(sink.frames[size_t(i)], std::vector<uint8_t>(size_t(100 + i), uint8_t(i)));

        capture.stop();
        // Once STREAMOFF has been issued, the fake no longer dequeues, so the frame pushed next
        // must not reach the sink.
        QCOMPARE(node->count(VIDIOC_STREAMOFF), 1);
        node->push({1, 2, 3});
        QTest::qWait(50);
        QCOMPARE(sink.size(), size_t(10)); // nothing after stop

        // Started again at another size.
        QCOMPARE(capture.start(640, 480, [&](const uint8_t*, size_t) {}), kIOReturnSuccess);
        QCOMPARE(node->width, 640u);
    }
    // The capture's destructor issues the second STREAMOFF, stopping the stream started again at
    // 640 x 480.
    QCOMPARE(node->count(VIDIOC_STREAMOFF), 2);
    delete node;
}

void TestOb9Capture::refusesAFormatOtherThanMjpeg()
{
    FakeStreamNode* node = new FakeStreamNode;
    node->mjpeg = false;
    {
        ClOb9V4l2Capture capture(node->fd, [node](unsigned long r, void* a) { return node->ioctl(r, a); });
        // A YUYV answer to S_FMT means start fails, and it fails before STREAMON is ever issued.
        QCOMPARE(capture.start(640, 480, [](const uint8_t*, size_t) {}), kIOReturnUnsupported);
        QCOMPARE(node->count(VIDIOC_STREAMON), 0);
    }
    delete node;
}

void TestOb9Capture::endsWhenTheCameraGoes()
{
    FakeStreamNode* node = new FakeStreamNode;
    int frames = 0;
    {
        ClOb9V4l2Capture capture(node->fd, [node](unsigned long r, void* a) { return node->ioctl(r, a); });
        QCOMPARE(capture.start(640, 480, [&](const uint8_t*, size_t) { ++frames; }), kIOReturnSuccess);
        {
            // Taken under the node's mutex because the capture's thread may be inside ioctl at the
            // same moment.
            std::lock_guard<std::mutex> lock(node->mutex);
            node->failDequeue = ENODEV;
        }
        QTest::qWait(50);
        // Pushed after the dequeue has begun failing, so this frame must never reach the callback.
        node->push({1});
    } // stop and destruction after the thread has already ended
    QCOMPARE(frames, 0);
    delete node;
}

// The capture needs no GUI, so a core application is enough.
QTEST_GUILESS_MAIN(TestOb9Capture)
#include "tst_ob9capture.moc"
