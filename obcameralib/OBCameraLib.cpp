/*
 * Manages the camera's lifetime. USB arrival and removal notices from the monitor seam are posted
 * to the object's run loop and reach the host callback after a delay. OpenOB_9 joins the control
 * interface, the sound card and the capture stream of the first USB device the monitor lists. The
 * open steps run in order and stop at the first failure, after which rollBack clears every piece
 * so a later open starts from nothing. CloseOB_9 releases the same state, and all platform access
 * goes through the Ob9Seams object that Private holds.
 */
#include "OBCameraLib.h"

#include "OBCameraLibPrivate.h"
#include "Ob9Descriptors.h"

#include <algorithm>
#include <cctype>
#include <cstdarg>
#include <cstdio>

namespace {

// Delays, in milliseconds, between a USB notice and the host callback it leads to.
constexpr int kArrivalDelayMs = 500;
constexpr int kRemovalDelayMs = 5;
constexpr unsigned kFirstWidth = 640;
constexpr unsigned kFirstHeight = 480;
// Searched for without regard to case in each sound card's text, to pick the camera's card.
const char* const kAudioName = "OB-9/OB-9w";

bool containsNoCase(const std::string& text, const std::string& word)
{
    // An empty word matches at the start of any non-empty text, so it counts as found.
    auto it = std::search(text.begin(), text.end(), word.begin(), word.end(), [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    });
    return it != text.end();
}

} // namespace

// Rows 0 to 9 carry the same unit and selector pairs, in the same order, as ClOb9V4l2Controls'
// table; rows 10 and 11 address unit 3, which that class sends through UVCIOC_CTRL_QUERY.
extern "C" const int32_t uvc_controls[12][3] = {
    {1, 6, 2}, {1, 8, 1}, {1, 11, 2}, {2, 1, 2},  {2, 2, 2}, {2, 5, 1},
    {2, 8, 2}, {2, 9, 2}, {2, 10, 2}, {2, 11, 1}, {3, 1, 1}, {3, 10, 1},
};

OBCameraLib::Private::Private(Callback cb, void* ref, std::unique_ptr<Ob9Seams> s)
    : callback(cb)
    , refcon(ref)
    , seams(std::move(s))
{
}

void OBCameraLib::Private::log(const char* format, ...)
{
    char line[512];
    va_list args;
    va_start(args, format);
    // Messages longer than 511 characters are cut; without a log seam they go to stderr with a
    // newline added.
    vsnprintf(line, sizeof line, format, args);
    va_end(args);
    if (seams->log)
        seams->log(line);
    else
        fprintf(stderr, "%s\n", line);
}

OBCameraLib::OBCameraLib(Callback callback, void* refcon) : OBCameraLib(callback, refcon, Ob9Seams::makeDefault()) {}

OBCameraLib::OBCameraLib(Callback callback, void* refcon, std::unique_ptr<Ob9Seams> seams)
    : d(new Private(callback, refcon, std::move(seams)))
{
    Private* p = d.get();
    // Notices come from the monitor's thread and are handled on the thread that runs the loop.
    const IOReturn rc = p->seams->monitor->start([p](bool arrived, uint32_t locationId) {
        p->loop.post([p, arrived, locationId] { p->onUsbEvent(arrived, locationId); });
    });
    if (rc != kIOReturnSuccess)
        p->log("OBCameraLib Error: no arrival notices (%08x)", static_cast<unsigned>(rc));
}

OBCameraLib::~OBCameraLib()
{
    d->seams->monitor->stop();
    if (d->videointerface)
        d->stopCapture();
}

int OBCameraLib::fd() const
{
    return d->loop.fd();
}

int OBCameraLib::runFor(int ms)
{
    return d->loop.runFor(ms);
}

void OBCameraLib::Private::onUsbEvent(bool arrived, uint32_t locationId)
{
    if (arrived) {
        loop.postDelayed(kArrivalDelayMs, [this] { addCall(); });
        return;
    }
    // Removal is told only for the camera that is open.
    if (RemoveNotification && locationId == DeviceLocationID) {
        RemoveNotification = false;
        loop.postDelayed(kRemovalDelayMs, [this] { removeCall(); });
    }
}

void OBCameraLib::Private::addCall()
{
    log("OBCameraLib OB_9_Add");
    if (callback)
        callback(refcon, 1);
}

void OBCameraLib::Private::removeCall()
{
    log("OBCameraLib OB_9_Remove");
    if (callback)
        callback(refcon, 0);
}

IOReturn OBCameraLib::OpenOB_9()
{
    Private* p = d.get();
    if (p->videointerface)
        return kOBCameraLibAlreadyOpen;
    p->log("OBCameraLib OpenOB_9");

    const std::vector<Ob9UsbDevice> devices = p->seams->monitor->devices();
    if (devices.empty())
        return kIOReturnNoDevice;
    // Only the first listed device is used, and its location picks the video nodes in the steps
    // below.
    const Ob9UsbDevice& device = devices.front();
    p->DeviceLocationID = device.locationId;
    p->RemoveNotification = true;

    IOReturn rc = p->getControlInterface(device);
    if (rc == kIOReturnSuccess && p->DeviceLocationID == 0)
        rc = kIOReturnNoDevice;
    // Each step runs only when every step before it succeeded; getAudioInterface never fails, even
    // when no card matches.
    if (rc == kIOReturnSuccess)
        rc = p->getAudioInterface();
    if (rc == kIOReturnSuccess)
        rc = p->openCapture();
    if (rc != kIOReturnSuccess) {
        p->rollBack();
        return rc;
    }

    // Room for one 640 x 480 frame at 4 bytes per pixel: 1,228,800 bytes.
    p->pDataBuffer.reserve(size_t(kFirstWidth) * kFirstHeight * 4);
    // The caller gets this result whatever the fallback below does: kIOReturnUnsupported when 640
    // x 480 is not in the table, even though a stream at another size may then run.
    const IOReturn sized = SetResolution(kFirstWidth, kFirstHeight);
    if (!p->captureRunning) {
        // 640 x 480 is not offered: the stream runs at the camera's first size.
        const auto first =
            p->pResolution_TBL.empty() ? std::make_pair(kFirstWidth, kFirstHeight) : p->pResolution_TBL.front();
        rc = p->startCapture(first.first, first.second);
        if (rc != kIOReturnSuccess) {
            p->log("OBCameraLib Error: the camera does not stream (%08x)", static_cast<unsigned>(rc));
            p->rollBack();
            return rc;
        }
    }
    p->log("OBCameraLib OpenOB_9 End");
    return sized;
}

IOReturn OBCameraLib::Private::getControlInterface(const Ob9UsbDevice& device)
{
    IOReturn rc = kIOReturnNoDevice;
    // Only the first node at the device's location is tried, and a failed open there ends the
    // search; with no matching node, rc keeps kIOReturnNoDevice.
    for (const Ob9CaptureNode& node : seams->video->captureNodes()) {
        if (node.locationId != device.locationId)
            continue;
        videointerface = seams->video->openControls(node, &rc);
        if (!videointerface)
            log("OBCameraLib Error: Unable to create a plug-in (%08x)", static_cast<unsigned>(rc));
        break;
    }
    // A refused open (no permission: the udev rule is missing) says so; anything else is no camera.
    if (!videointerface)
        return rc == kIOReturnNotPrivileged ? rc : kIOReturnNoDevice;

    std::vector<uint8_t> config;
    rc = seams->monitor->configDescriptor(device, &config);
    if (rc != kIOReturnSuccess) {
        log("OBCameraLib Error: Couldn’t GetConfigurationDescriptorPtr (%08x)", static_cast<unsigned>(rc));
        videointerface.reset();
        return kIOReturnNoDevice;
    }
    // haveTable holds whether the descriptor yielded a size table; the open still succeeds without
    // one, but SetResolution and GetResolutionList then refuse.
    haveTable = Ob9Descriptors::mjpegSizes(config.data(), config.size(), &pResolution_TBL,
                                           [this](uint32_t w, uint32_t h) { log("Resolution %u x %u", w, h); });
    return kIOReturnSuccess;
}

IOReturn OBCameraLib::Private::getAudioInterface()
{
    // audiointerfaceID keeps its earlier value when no card text contains kAudioName.
    for (const auto& device : seams->video->audioDevices()) {
        if (containsNoCase(device.second, kAudioName)) {
            audiointerfaceID = device.first;
            break;
        }
    }
    return kIOReturnSuccess;
}

IOReturn OBCameraLib::Private::openCapture()
{
    // The nodes are listed afresh rather than reused from getControlInterface, and the first one
    // at DeviceLocationID is opened.
    const std::vector<Ob9CaptureNode> nodes = seams->video->captureNodes();
    log("OBCameraLib QTCaptureDevice Count %d.", static_cast<int>(nodes.size()));
    for (const Ob9CaptureNode& node : nodes) {
        if (node.locationId != DeviceLocationID)
            continue;
        IOReturn rc = kIOReturnNoDevice;
        captureSession = seams->video->openCapture(node, &rc);
        if (!captureSession)
            return rc == kIOReturnSuccess ? kIOReturnNoDevice : rc;
        videoDevice = node;
        return kIOReturnSuccess;
    }
    return kIOReturnNoDevice;
}

// Undoes a failed open: the next open starts afresh and no removal is told for this camera.
void OBCameraLib::Private::rollBack()
{
    // stopCapture must run before the session is released, because it calls stop on that session;
    // the buffer is then cleared under DataLock, which onFrame also takes.
    stopCapture();
    captureSession.reset();
    videoDevice = Ob9CaptureNode();
    videointerface.reset();
    RemoveNotification = false;
    DeviceLocationID = 0;
    audiointerfaceID = 0;
    haveTable = false;
    pResolution_TBL.clear();
    std::lock_guard<std::mutex> lock(DataLock);
    std::vector<uint8_t>().swap(pDataBuffer);
    VideoWidth = VideoHeight = VideoLength = 0;
}

IOReturn OBCameraLib::CloseOB_9()
{
    Private* p = d.get();
    // Close always succeeds, even with nothing open; the frame buffer and the size table are
    // cleared in every case.
    if (p->videointerface) {
        p->stopCapture();
        p->videointerface.reset();
        p->RemoveNotification = false;
        p->captureSession.reset();
        p->videoDevice = Ob9CaptureNode();
        p->DeviceLocationID = 0;
    }
    {
        std::lock_guard<std::mutex> lock(p->DataLock);
        std::vector<uint8_t>().swap(p->pDataBuffer);
        p->VideoWidth = p->VideoHeight = p->VideoLength = 0;
    }
    p->haveTable = false;
    p->pResolution_TBL.clear();
    p->log("OBCameraLib CloseOB_9 End");
    return kIOReturnSuccess;
}
