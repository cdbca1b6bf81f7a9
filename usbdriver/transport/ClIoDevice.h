#ifndef CLIODEVICE_H
#define CLIODEVICE_H

#include "AbsUsbDevice.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>

class AbsUsbBackend;

// Bulk transport to one vendor-USB camera: finds the first camera with the maker's vendor id and the key's
// product id, opens it, claims interface 0, picks up to two bulk IN and OUT pipes, moves bytes through them with a
// time-out, clears stalls and reports an unplug to whoever asked. Knows nothing of the protocol.
class ClIoDevice
{
public:
    // key: vendor id in the upper 16 bits, product id in the lower. backend: the bus; without one no camera is
    // found.
    ClIoDevice(unsigned int key, bool configure, AbsUsbBackend* backend);
    ~ClIoDevice();

    ClIoDevice(const ClIoDevice&) = delete;
    ClIoDevice& operator=(const ClIoDevice&) = delete;

    // Who hears that the camera left the bus: notice runs on the application's thread, and not at all once the
    // receiver is gone. Takes effect at the next open.
    void setUnplugNotice(QObject* receiver, std::function<void()> notice);
    // Runs on the transferring thread when a transfer finds the camera gone.
    void setOnLost(std::function<void()> onLost) { lost = std::move(onLost); }

    bool openDevice();
    void closeDevice();
    void resetPipe();

    // One bulk transfer on the first (EP) or second (EP2) pipe pair: 0 on success with the count moved
    // stored through transferred, 1 on failure.
    int readEP(void* buffer, unsigned int size, unsigned int* transferred, unsigned int timeoutMs);
    int writeEP(void* buffer, unsigned int size, unsigned int* transferred, unsigned int timeoutMs);
    int readEP2(void* buffer, unsigned int size, unsigned int* transferred, unsigned int timeoutMs);
    int writeEP2(void* buffer, unsigned int size, unsigned int* transferred, unsigned int timeoutMs);

    bool findDevice();
    bool findInterfaces();
    bool findPipes(const QVector<UsbEndpoint>& endpoints);

    bool isOpen() const { return device != nullptr; }
    quint8 pipeIn1Address() const { return pipeIn1; }
    quint8 pipeOut1Address() const { return pipeOut1; }
    quint8 pipeIn2Address() const { return pipeIn2; }
    quint8 pipeOut2Address() const { return pipeOut2; }

private:
    int transfer(quint8 pipe, void* buffer, unsigned int size, unsigned int* transferred, unsigned int timeoutMs);
    void armNotification();
    void releaseDevice(bool reenumerate);

    QPointer<QObject> unplugReceiver;
    std::function<void()> unplugNotice;
    std::function<void()> lost;
    AbsUsbBackend* backend;
    std::unique_ptr<AbsUsbDevice> device;
    bool interfaceClaimed = false;
    int notification = 0;
    quint8 pipeIn1 = 0;
    quint8 pipeOut1 = 0;
    quint8 pipeIn2 = 0;
    quint8 pipeOut2 = 0;
    unsigned int deviceKey;
    bool configure;
};

#endif // CLIODEVICE_H
