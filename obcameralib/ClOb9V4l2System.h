#ifndef CLOB9V4L2SYSTEM_H
#define CLOB9V4L2SYSTEM_H

#include "Ob9Seams.h"

// The video4linux capture nodes of the system, read from sysfs (roots injectable for tests), the controls and
// streams of a node, and the sound cards from procfs.
class ClOb9V4l2System : public AbsOb9VideoSystem
{
public:
    explicit ClOb9V4l2System(std::string sysRoot = "/sys", std::string devRoot = "/dev",
                             std::string procRoot = "/proc");

    std::vector<Ob9CaptureNode> captureNodes() override;
    std::unique_ptr<AbsOb9Controls> openControls(const Ob9CaptureNode& node, IOReturn* why) override;
    std::unique_ptr<AbsOb9Capture> openCapture(const Ob9CaptureNode& node, IOReturn* why) override;
    std::vector<std::pair<uint32_t, std::string>> audioDevices() override;

private:
    bool isCaptureNode(const std::string& name, const std::string& nodeDir) const;
    static uint32_t usbLocationOf(const std::string& nodeDir);
    int openNode(const Ob9CaptureNode& node, IOReturn* why) const;

    std::string m_sysRoot;
    std::string m_devRoot;
    std::string m_procRoot;
};

#endif // CLOB9V4L2SYSTEM_H
