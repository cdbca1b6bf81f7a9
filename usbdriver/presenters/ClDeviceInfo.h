#ifndef CLDEVICEINFO_H
#define CLDEVICEINFO_H

#include "ClPictureBuffers.h"
#include "UsbDriverTypes.h"

#include <QDataStream>
#include <QIODevice>
#include <QPointer>
#include <QSize>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>

class AbsUsbBackend;
class ClIoDevice;
class ClUsbCmd;
class QTranslator;
class QWidget;
struct stReadDescriptor;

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

    // The bus the presenter's transport opens the camera on; without one the camera is not found.
    void setUsbBackend(AbsUsbBackend* backend) { usbBackend = backend; }
    // Who hears that the camera left the bus: notice runs on the application's thread, and not at all once the
    // receiver is gone. Takes effect at the next open.
    void setUnplugNotice(QObject* receiver, std::function<void()> notice);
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
    int openV1(const QList<int>& servedKeys);
    // The command numbers both version 1 presenters serve alike; -7 for any other.
    int commonCommand(int number, QVariant& parameter);
    // The numbers of a presenter with picture areas 1 to 3 and the mode blocks: number 104 (-7 for another
    // area), the mode numbers, then the common ones.
    int areaModeCommand(int number, QVariant& parameter);
    // Number 990: one raw 32-byte block out, its reply block back in the parameter.
    int execRawBlock(QVariant& parameter);
    // Stores the picture's size and byte count (numbers 102, 105, 106).
    void notePicture(const QByteArray& jpeg, const QSize& size);
    // What a picture reply says: 0 when it brings picture bytes; -13 when the exchange failed and -4 when the
    // reply announces none, both with the parameter cleared.
    static int pictureReplyStatus(bool exchanged, quint32 length, QVariant& parameter);
    // A whole JPEG taken as the picture: its size read from its header (-255 when that fails), noted, and the
    // bytes handed back in the parameter.
    int takeJpeg(const QByteArray& jpeg, QVariant& parameter);
    // A picture request out and its reply read into `reply`: 0 when the reply brings picture bytes in its
    // payload, else as pictureReplyStatus.
    template <class Request>
    int askPicture(const Request& request, Request& reply, QVariant& parameter)
    {
        QDataStream stream(this);
        stream << request;
        stream >> reply;
        return pictureReplyStatus(stream.status() == QDataStream::Ok, reply.length, parameter);
    }
    // Whether a parameter holds an eKINDRECTID, or a user type that converts to it; *value gets the id.
    static bool rectIdFrom(const QVariant& parameter, int* value);
    // Number 104: the picture area from an eKINDRECTID from 1 to maxArea; 0, or `refusal` for any other.
    int setRectIdCommand(const QVariant& parameter, int maxArea, int refusal);
    // The mode numbers (rotation, posi/nega, colour/BW, slow shutter, image mode, microscope mode) as version 1
    // blocks carrying the parameter's int; -7 for a null parameter.
    int execModeCommand(int number, const QVariant& parameter);
    // Model name (number 107) and the three firmware versions (number 108) asked of the camera in version 1
    // blocks; 0 or -9.
    int askModelNameV1(QVariant& parameter);
    int askVersionsV1(QVariant& parameter);

    // One request block out through this device and its reply read into `reply` by the reply's own reader:
    // 0, or -9 when either step failed.
    template <class Request, class Reply>
    int exchange(const Request& request, Reply& reply)
    {
        QDataStream stream(this);
        stream << request;
        stream >> reply;
        return stream.status() == QDataStream::Ok ? 0 : UsbResult::CommandFailed;
    }
    // The same for a request whose reply carries what is asked in one member: the parameter gets it.
    template <class Request, class Owner, class Field>
    int askFor(QVariant& parameter, Field Owner::*field)
    {
        Request reply;
        const int rc = exchange(Request(), reply);
        if (rc == 0)
            parameter = reply.*field;
        return rc;
    }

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
    // What writeData and readData return for a transfer's result: a failure resets the pipes and gives -1.
    qint64 transferOutcome(int rc);
    // The descriptor a reply reader handed readData, or null when it cannot be read into (or the device is
    // closed).
    stReadDescriptor* readDescriptor(char* data, qint64 length) const;
    // The picture data (segments) after a reply announcing total bytes, read on the role's pipe into one of
    // pictureBuffers. 0, -14, -15, or -255 for a malformed or oversized picture.
    int readPictureData(const eENDPOINT* role, qint64 total, QByteArray* picture);
    // The buffer bulk reads land in, at least size bytes; kept from transfer to transfer. The pointer holds
    // until the next call.
    char* transferSpace(int size);

    // Where pictures are put together: reused once their consumers have let them go.
    ClPictureBuffers pictureBuffers;

private:
    AbsUsbBackend* usbBackend = nullptr;
    QPointer<QObject> unplugReceiver;
    std::function<void()> unplugNotice;
    QByteArray transferBuffer;
};

#endif // CLDEVICEINFO_H
