#ifndef CLDEVICEINFO_H
#define CLDEVICEINFO_H

#include "UsbDriverTypes.h"

#include <QIODevice>
#include <QSize>
#include <QStringList>
#include <QVariant>

#include <memory>

class AbsUsbBackend;
class ClIoDevice;
class ClUsbCmd;
class QTranslator;
class QWidget;

// An endpoint role: 0 first bulk OUT, 1 first bulk IN, 2 second bulk OUT, 3 second bulk IN.
struct eENDPOINT
{
    int role;
};

// Base of every vendor-USB presenter: a QIODevice over one camera. Protocol blocks are written to it and read
// from it through a QDataStream; writeData and readData carry them over the camera's bulk pipes (the reader
// hands readData an stReadDescriptor). CommandPresenter executes the camera command numbers.
class ClDeviceInfo : public QIODevice
{
public:
    static constexpr int kTransferAttempts = 7;
    static constexpr int kReplyBufferSize = 128;

    ClDeviceInfo(int key, QObject* parent);
    ~ClDeviceInfo() override;

    // The bus the presenter's transport opens the camera on; null (the default) is the real bus.
    void setUsbBackend(AbsUsbBackend* backend) { usbBackend = backend; }
    ClIoDevice* transport() const { return ioDevice.get(); }

    using QIODevice::open;
    virtual int open();
    void close() override;
    virtual int getVendorId();
    virtual int getProductId();
    virtual void setTransferTimeout(int timeoutMs);
    virtual int getTransferTimeout();
    virtual int CommandPresenter(int number, QVariant& parameter);
    virtual void setConnected(bool isConnected);
    virtual bool isConnect();
    virtual QWidget* getRemoconWidget();
    virtual void setTranslator();
    virtual void startStream();
    virtual void stopStream();
    virtual QStringList getSupportedResolutions();
    virtual QString getCurrentResolution();
    virtual int setCurrentResolution(QString resolution);
    virtual int reqPicture(eENDPOINT* role, QVariant& bytes);
    virtual int resPicture(eENDPOINT* role, QVariant& size);
    virtual int reqCommand(eENDPOINT* role, QVariant& bytes);
    virtual int resCommand(eENDPOINT* role, QVariant& size);
    virtual int setupEndpoint();
    virtual int getPicture(QVariant& parameter);
    virtual int execCommand(ClUsbCmd& block);
    virtual int getModelName(QVariant& parameter);
    virtual int getVersion(QVariant& parameter);
    virtual int execCaptureInit();
    virtual int getCaptureStatus(QVariant& parameter);
    virtual bool analyJpegHeader(QByteArray data, QSize& size);
    virtual bool changeJpegHeader(QByteArray& data, QSize size);

protected:
    qint64 readData(char* data, qint64 length) override;
    qint64 writeData(const char* data, qint64 length) override;

    // Whether a block travels on the picture roles (request written with reqPicture, reply read with
    // resPicture). The base routes everything as a command.
    virtual bool isPictureExchange(const ClUsbCmd& block) const;

    // The open of the protocol version 1 presenters: roles, key check, transport, pipes, device. 0 or -6.
    int openV1(std::initializer_list<int> servedKeys);
    // The command numbers both version 1 presenters serve alike; -7 for any other.
    int commonCommand(int number, QVariant& parameter);
    // Number 990: one raw 32-byte block out, its reply block back in the parameter.
    int execRawBlock(QVariant& parameter);
    // Stores the picture's size and byte count (numbers 102, 105, 106).
    void notePicture(const QByteArray& jpeg, const QSize& size);
    // Whether a parameter holds an eKINDRECTID, or a user type that converts to it; *value gets the id.
    static bool rectIdFrom(const QVariant& parameter, int* value);

    void setEndpoints(int cmdOut, int cmdIn, int pictOut, int pictIn);

    int transferTimeout = 5000;
    int vendorId;
    int productId;
    std::unique_ptr<eENDPOINT> cmdOutEndpoint;
    std::unique_ptr<eENDPOINT> cmdInEndpoint;
    std::unique_ptr<eENDPOINT> pictOutEndpoint;
    std::unique_ptr<eENDPOINT> pictInEndpoint;
    int pictureBytes = 0;
    int rectId = KIND_RECT_ID_4;
    quint16 pictureHeight = 0;
    quint16 pictureWidth = 0;
    std::unique_ptr<ClIoDevice> ioDevice;
    bool connected = true;
    QTranslator* translator = nullptr;

    // One transfer on the role's pipe, tried up to seven times while it moves nothing.
    // The count moved, -14 on a transfer error, -15 when every attempt moved nothing.
    int transferWithRetries(const eENDPOINT* role, bool write, char* buffer, unsigned int size);
    // The picture data (segments) after a reply announcing total bytes, read on the role's pipe.
    // 0, -14, -15, or -255 for a malformed or oversized picture.
    int readPictureData(const eENDPOINT* role, qint64 total, QByteArray* picture);

private:
    AbsUsbBackend* usbBackend = nullptr;
};

#endif // CLDEVICEINFO_H
