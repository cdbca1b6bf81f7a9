/*
 * Runs the capture stream and hands frames to the host. startCapture gives the session a callback
 * that decodes each JPEG on the capture thread and publishes it, with its size, under DataLock.
 * GetImage then copies out the newest frame once. VideoRun gates publishing and VideoDataUpDate
 * marks a frame not yet taken, and SetResolution restarts the stream at a size from the camera's
 * table.
 */
#include "OBCameraLib.h"

#include "OBCameraLibPrivate.h"

#include <chrono>
#include <cstring>
#include <thread>

namespace {
constexpr auto kRestartPause = std::chrono::milliseconds(500);
} // namespace

IOReturn OBCameraLib::Private::startCapture(unsigned width, unsigned height)
{
    if (!captureSession)
        return kIOReturnNotOpen;
    const IOReturn rc =
        captureSession->start(width, height, [this](const uint8_t* jpeg, size_t length) { onFrame(jpeg, length); });
    if (rc != kIOReturnSuccess)
        return rc;
    // captureRunning tells stopCapture whether stop must be called; VideoRun is set under DataLock
    // because onFrame reads it on the capture thread.
    captureRunning = true;
    std::lock_guard<std::mutex> lock(DataLock);
    VideoRun = true;
    return kIOReturnSuccess;
}

void OBCameraLib::Private::stopCapture()
{
    {
        std::lock_guard<std::mutex> lock(DataLock);
        // Clearing both first makes onFrame drop any frame still being decoded and makes GetImage
        // answer kIOReturnNotReady.
        VideoRun = false;
        VideoDataUpDate = false;
    }
    // Outside the lock: the capture thread may be waiting for it inside onFrame.
    if (captureSession && captureRunning)
        captureSession->stop();
    captureRunning = false;
}

// On the capture thread.
void OBCameraLib::Private::onFrame(const uint8_t* jpeg, size_t length)
{
    unsigned width = 0, height = 0;
    // Decoding into scratch happens before the lock, so GetImage waits only for the swap, which
    // also hands the old frame's storage back as the next scratch.
    if (!decoder.decode(jpeg, length, &scratch, &width, &height))
        return;
    std::lock_guard<std::mutex> lock(DataLock);
    if (!VideoRun)
        return;
    pDataBuffer.swap(scratch);
    VideoWidth = width;
    VideoHeight = height;
    // 640 x 480 gives 1,228,800 bytes; the 64-bit product keeps large sizes from wrapping.
    VideoLength = uint64_t(width) * height * 4;
    VideoDataUpDate = true;
}

IOReturn OBCameraLib::GetImage(char* buffer, size_t capacity, unsigned* width, unsigned* height)
{
    if (!width || !height)
        return kIOReturnBadArgument;
    Private* p = d.get();
    std::lock_guard<std::mutex> lock(p->DataLock);
    if (!p->VideoRun || !p->VideoDataUpDate)
        return kIOReturnNotReady;
    *width = static_cast<unsigned>(p->VideoWidth);
    *height = static_cast<unsigned>(p->VideoHeight);
    // A frame that does not fit stays for a call with a larger buffer.
    if (!buffer || p->VideoLength > capacity)
        return kIOReturnNoSpace;
    std::memcpy(buffer, p->pDataBuffer.data(), p->VideoLength);
    // The frame counts as taken only after a full copy, so a second call before a new frame
    // answers kIOReturnNotReady.
    p->VideoDataUpDate = false;
    return kIOReturnSuccess;
}

IOReturn OBCameraLib::GetResolutionList(uint32_t* table)
{
    Private* p = d.get();
    if (!p->videointerface || !p->haveTable || p->pResolution_TBL.empty())
        return kIOReturnNotOpen;
    if (!table)
        return kIOReturnBadArgument;
    const uint32_t count = static_cast<uint32_t>(p->pResolution_TBL.size());
    // Example: with three sizes, a call with table[0] = 0 sets it to 3 and answers
    // kIOReturnNoSpace; the host then passes 28 bytes with table[0] = 3.
    if (table[0] != count) {
        table[0] = count;
        return kIOReturnNoSpace;
    }
    for (uint32_t i = 0; i < count; ++i) {
        table[1 + 2 * i] = p->pResolution_TBL[i].first;
        table[2 + 2 * i] = p->pResolution_TBL[i].second;
    }
    return kIOReturnSuccess;
}

IOReturn OBCameraLib::GetResolution(unsigned* width, unsigned* height)
{
    Private* p = d.get();
    if (!p->videointerface || !p->captureSession)
        return kIOReturnNotOpen;
    if (!width || !height)
        return kIOReturnBadArgument;
    return p->captureSession->currentSize(width, height);
}

IOReturn OBCameraLib::SetResolution(unsigned width, unsigned height)
{
    Private* p = d.get();
    if (!p->videointerface)
        return kIOReturnNotOpen;
    bool listed = false;
    for (const auto& size : p->pResolution_TBL)
        listed = listed || (size.first == width && size.second == height);
    if (!p->haveTable || !listed)
        return kIOReturnUnsupported;

    p->stopCapture();
    // The pause runs on the calling thread, so the run loop does not turn meanwhile; if
    // startCapture then fails, the stream stays stopped.
    std::this_thread::sleep_for(kRestartPause);
    {
        std::lock_guard<std::mutex> lock(p->DataLock);
        p->pDataBuffer.reserve(size_t(width) * height * 4);
    }
    return p->startCapture(width, height);
}
