/*
 * Finds the system's video capture nodes and sound cards, and opens a node for controls or
 * streaming. captureNodes lists the video entries in the sysfs class directory, keeps those that
 * capture, and tags each with the USB location found by walking up its resolved sysfs path.
 * openControls and openCapture open the node's device file and pass the descriptor to the object
 * they return. audioDevices reads the ALSA card list from procfs. Every path hangs off one of the
 * three roots given to the constructor.
 */
#include "ClOb9V4l2System.h"

#include "ClIoReturnMap.h"
#include "ClOb9V4l2Capture.h"
#include "ClOb9V4l2Controls.h"
#include "Ob9Ioctl.h"
#include "Ob9Location.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <linux/videodev2.h>
#include <unistd.h>

namespace {

// Yields the first line, or an empty string when the file cannot be opened or is empty.
std::string readAttribute(const std::string& path)
{
    std::ifstream file(path);
    std::string text;
    std::getline(file, text);
    return text;
}

// Resolves the class entry's symbolic link into the device tree, so usbLocationOf can climb
// through its parent folders; an empty string means the path did not resolve.
std::string canonical(const std::string& path)
{
    char resolved[PATH_MAX];
    return realpath(path.c_str(), resolved) ? std::string(resolved) : std::string();
}

// 1 captures video, 0 does not, -1 cannot be asked.
int queryCapture(const std::string& devicePath)
{
    const int fd = ::open(devicePath.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return -1;
    v4l2_capability cap{};
    int result = -1;
    if (Ob9Ioctl::call(fd, VIDIOC_QUERYCAP, &cap) == 0) {
        // With V4L2_CAP_DEVICE_CAPS set, device_caps describes this node alone, while capabilities
        // may describe the whole device.
        const uint32_t caps = (cap.capabilities & V4L2_CAP_DEVICE_CAPS) ? cap.device_caps : cap.capabilities;
        result = (caps & V4L2_CAP_VIDEO_CAPTURE) ? 1 : 0;
    }
    ::close(fd);
    return result;
}

} // namespace

ClOb9V4l2System::ClOb9V4l2System(std::string sysRoot, std::string devRoot, std::string procRoot)
    : m_sysRoot(std::move(sysRoot))
    , m_devRoot(std::move(devRoot))
    , m_procRoot(std::move(procRoot))
{
}

// The driver answers when the node can be opened; otherwise the node's index tells (uvcvideo registers the
// capture node first, its metadata node after it).
bool ClOb9V4l2System::isCaptureNode(const std::string& name, const std::string& nodeDir) const
{
    const int queried = queryCapture(m_devRoot + "/" + name);
    if (queried >= 0)
        return queried == 1;
    const std::string index = readAttribute(nodeDir + "/index");
    // A missing or unreadable index attribute also counts as a capture node.
    return index.empty() || index == "0";
}

// The node's device link points at a USB interface ("1-2:1.0"); the folder above it is the USB device ("1-2").
uint32_t ClOb9V4l2System::usbLocationOf(const std::string& nodeDir)
{
    std::string dir = nodeDir;
    // Tries each path component from the deepest upward; the first one that Ob9Location turns into
    // a nonzero location wins, and 0 means none matched.
    while (dir.size() > 1) {
        const size_t slash = dir.rfind('/');
        if (slash == std::string::npos)
            break;
        const uint32_t location = Ob9Location::fromSysName(dir.substr(slash + 1));
        if (location)
            return location;
        dir.resize(slash);
    }
    return 0;
}

std::vector<Ob9CaptureNode> ClOb9V4l2System::captureNodes()
{
    std::vector<std::pair<int, std::string>> names;
    const std::string classDir = m_sysRoot + "/class/video4linux";
    if (DIR* dir = opendir(classDir.c_str())) {
        while (dirent* entry = readdir(dir)) {
            const std::string name = entry->d_name;
            // Only names with something after "video" are kept, and the number after it is the
            // sort key, so video2 comes before video10, which a plain string sort would reverse.
            if (name.compare(0, 5, "video") == 0 && name.size() > 5)
                names.emplace_back(std::atoi(name.c_str() + 5), name);
        }
        closedir(dir);
    }
    std::sort(names.begin(), names.end());

    std::vector<Ob9CaptureNode> nodes;
    for (const auto& n : names) {
        const std::string nodeDir = canonical(classDir + "/" + n.second);
        if (nodeDir.empty() || !isCaptureNode(n.second, nodeDir))
            continue;
        // The device path is built from the entry's name under the dev root, not from the resolved
        // sysfs path.
        nodes.push_back(Ob9CaptureNode{m_devRoot + "/" + n.second, usbLocationOf(nodeDir)});
    }
    return nodes;
}

int ClOb9V4l2System::openNode(const Ob9CaptureNode& node, IOReturn* why) const
{
    int fd;
    do {
        // The open is retried only when a signal interrupts it; any other failure reaches the
        // caller through why, which may be null.
        fd = ::open(node.path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (why)
        *why = fd < 0 ? ClIoReturnMap::fromErrno(errno) : kIOReturnSuccess;
    return fd;
}

std::unique_ptr<AbsOb9Controls> ClOb9V4l2System::openControls(const Ob9CaptureNode& node, IOReturn* why)
{
    const int fd = openNode(node, why);
    // On success the returned controls object owns the descriptor and closes it when destroyed.
    return fd < 0 ? nullptr : std::unique_ptr<AbsOb9Controls>(new ClOb9V4l2Controls(fd));
}

std::unique_ptr<AbsOb9Capture> ClOb9V4l2System::openCapture(const Ob9CaptureNode& node, IOReturn* why)
{
    const int fd = openNode(node, why);
    return fd < 0 ? nullptr : std::unique_ptr<AbsOb9Capture>(new ClOb9V4l2Capture(fd));
}

// ALSA lists each card as " N [id      ]: driver - short name" followed by a line with its long name.
std::vector<std::pair<uint32_t, std::string>> ClOb9V4l2System::audioDevices()
{
    std::vector<std::pair<uint32_t, std::string>> cards;
    std::ifstream file(m_procRoot + "/asound/cards");
    std::string line;
    while (std::getline(file, line)) {
        const size_t first = line.find_first_not_of(' ');
        // Only a line whose first non-space character is a digit starts a card; the getline below
        // consumes the long-name line that follows, so it is never parsed as a card.
        if (first == std::string::npos || !std::isdigit(static_cast<unsigned char>(line[first])))
            continue;
        const uint32_t number = static_cast<uint32_t>(std::strtoul(line.c_str() + first, nullptr, 10));
        std::string longName;
        std::getline(file, longName);
        // The card text is the header from its number on, plus the long name; if the header is the
        // last line, the long name is empty.
        cards.emplace_back(number, line.substr(first) + " " + longName);
    }
    return cards;
}
