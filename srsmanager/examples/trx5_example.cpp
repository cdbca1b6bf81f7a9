// Example host of TAVOSRSManager. It waits for the TRX5 receiver (argument 1: seconds, default 10), logs to the
// file named by argument 2 when given, sends eight bytes to the receiver and reads eight bytes back. Exit code 0
// on success, 2 when no receiver came.
//
// Build against the installed library:
//   g++ -std=c++17 trx5_example.cpp $(pkg-config --cflags --libs TAVOSRSManager)

#include <TAVOSRSManager.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <poll.h>

int main(int argc, char** argv)
{
    const int waitSeconds = argc > 1 ? std::atoi(argv[1]) : 10;
    TAVOSRSManager manager;
    if (argc > 2)
        std::printf("logging %d\n", manager.setLogging(true, argv[2]));

    bool connected = false;
    TAVONotificationCenter& center = TAVONotificationCenter::defaultCenter();
    const uint64_t token = center.addObserver("", &manager, [&](const TAVONotification& note) {
        std::printf("notification %s\n", note.name.c_str());
        if (note.name == TAVOSRSTRX5CONNECTED)
            connected = true;
    });

    // The host's own loop: waits on the manager's descriptor, then lets the manager do its work.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(waitSeconds);
    while (!connected && std::chrono::steady_clock::now() < end) {
        pollfd p{manager.fd(), POLLIN, 0};
        poll(&p, 1, 100);
        manager.runFor(0);
    }
    if (!connected) {
        std::printf("no TRX5 receiver\n");
        center.removeObserver(token);
        return 2;
    }
    std::printf("alive %d\n", manager.isAlive() ? 1 : 0);

    const char message[8] = {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08};
    const IOReturn written = manager.writeData(message, sizeof message, 1000, true);
    std::printf("write %08x\n", static_cast<unsigned>(written));
    char answer[8] = {0};
    const IOReturn read = manager.readData(answer, sizeof answer, 1000, true);
    std::printf("read %08x:", static_cast<unsigned>(read));
    for (unsigned char c : answer)
        std::printf(" %02X", c);
    std::printf("\n");

    center.removeObserver(token);
    return written == kIOReturnSuccess && read == kIOReturnSuccess ? 0 : 1;
}
