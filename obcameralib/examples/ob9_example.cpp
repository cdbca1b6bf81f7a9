// Example host of OBCameraLib. It waits for an OB-9 camera (argument 1: seconds, default 10), opens it, prints
// its frame sizes, takes three frames, reads focus, zoom and brightness with their ranges, makes the camera
// focus once, and closes it. Exit code 0 on success, 2 when no camera came.
// Everything runs on the main thread, the thread that made the camera object: every call to the library
// belongs on that thread, because its run loop works on the same state.
//
// Build against the installed library:
//   g++ -std=c++17 ob9_example.cpp $(pkg-config --cflags --libs OBCameraLib)

#include <OBCameraLib.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <poll.h>
#include <vector>

namespace {

int g_arrivals = 0;

void onCamera(void*, int added)
{
    std::printf("camera %s\n", added ? "arrived" : "removed");
    if (added)
        ++g_arrivals;
}

// The host's own loop: waits on the library's descriptor, then lets the library do its work.
void runUntil(OBCameraLib& camera, const bool& done, int seconds)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (!done && std::chrono::steady_clock::now() < end) {
        pollfd p{camera.fd(), POLLIN, 0};
        poll(&p, 1, 100);
        camera.runFor(0);
    }
}

void printRange(const char* name, IOReturn rc, int current, int minimum, int maximum)
{
    if (rc == kIOReturnSuccess)
        std::printf("%s %d in %d..%d\n", name, current, minimum, maximum);
    else
        std::printf("%s failed %08x\n", name, static_cast<unsigned>(rc));
}

} // namespace

int main(int argc, char** argv)
{
    const int waitSeconds = argc > 1 ? std::atoi(argv[1]) : 10;
    OBCameraLib camera(onCamera, nullptr);

    bool arrived = false;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(waitSeconds);
    while (!arrived && std::chrono::steady_clock::now() < end) {
        runUntil(camera, arrived, 1);
        arrived = g_arrivals > 0;
    }
    if (!arrived) {
        std::printf("no OB-9 camera\n");
        return 2;
    }

    IOReturn rc = camera.OpenOB_9();
    std::printf("OpenOB_9 %08x\n", static_cast<unsigned>(rc));
    if (rc != kIOReturnSuccess && rc != kIOReturnUnsupported)
        return 1;

    // First ask for the count, then for the table.
    std::vector<uint32_t> table(1, 0);
    rc = camera.GetResolutionList(table.data());
    if (rc == kIOReturnNoSpace) {
        const uint32_t count = table[0];
        table.assign(1 + 2 * count, 0);
        table[0] = count;
        rc = camera.GetResolutionList(table.data());
    }
    if (rc == kIOReturnSuccess) {
        std::printf("sizes:");
        for (uint32_t i = 0; i < table[0]; ++i)
            std::printf(" %ux%u", table[1 + 2 * i], table[2 + 2 * i]);
        std::printf("\n");
    }

    unsigned width = 0, height = 0;
    if (camera.GetResolution(&width, &height) == kIOReturnSuccess)
        std::printf("resolution %ux%u\n", width, height);

    std::vector<char> frame(size_t(width) * height * 4);
    int frames = 0;
    const auto frameEnd = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (frames < 3 && std::chrono::steady_clock::now() < frameEnd) {
        rc = camera.GetImage(frame.data(), frame.size(), &width, &height);
        if (rc == kIOReturnNoSpace) {
            frame.resize(size_t(width) * height * 4);
            continue;
        }
        if (rc == kIOReturnSuccess) {
            const unsigned char* px = reinterpret_cast<const unsigned char*>(frame.data());
            std::printf("frame %ux%u first pixel A %u R %u G %u B %u\n", width, height, px[0], px[1], px[2], px[3]);
            ++frames;
        }
        camera.runFor(10);
    }

    int current = 0, minimum = 0, maximum = 0;
    rc = camera.GetFocusInfo(&current, &minimum, &maximum);
    printRange("focus", rc, current, minimum, maximum);
    rc = camera.GetZoomInfo(&current, &minimum, &maximum);
    printRange("zoom", rc, current, minimum, maximum);
    rc = camera.GetBrightnessInfo(&current, &minimum, &maximum);
    printRange("brightness", rc, current, minimum, maximum);
    std::printf("autofocus %08x\n", static_cast<unsigned>(camera.SetAutoFocus(1)));

    camera.CloseOB_9();
    std::printf("closed\n");
    return frames == 3 ? 0 : 1;
}
