/*
 * Implements the base presenter as a QIODevice. A block written through a QDataStream arrives in
 * writeData and goes out on the command or picture OUT role. A reply reader calls readData with an
 * stReadDescriptor, and the reply is copied back into its record. Every bulk transfer goes through
 * transferWithRetries, and transferOutcome resets the pipes after a failed one. Picture replies
 * announce a byte total that readPictureData assembles from further reads. commonCommand,
 * areaModeCommand and the exchange helpers turn command numbers into block exchanges; many
 * virtuals here only return fixed defaults.
 */
#include "ClDeviceInfo.h"

#include "ClCameraCmds.h"
#include "ClIoDevice.h"
#include "ClJpegHeader.h"
#include "ClModelNameCmd.h"
#include "ClModelVerCmd.h"
#include "ClPictureAssembler.h"
#include "stReadDescriptor.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QTranslator>

#include <climits>
#include <cstring>

namespace {
// A mode block as its own class builds it.
template <class Block>
ClUsbCmd modeBlock(int value)
{
    // Returns the block as a plain ClUsbCmd so that every mode class fits one function-pointer
    // table.
    return Block(value);
}
} // namespace

// vendorId takes the key's upper 16 bits, while productId keeps the whole key; for example, key
// 0x12345678 gives vendorId 0x1234 and productId 0x12345678.
ClDeviceInfo::ClDeviceInfo(int key, QObject* parent)
    : QIODevice(parent)
    , vendorId(static_cast<int>(static_cast<unsigned int>(key) >> 16))
    , productId(key)
{
    registerKindRectId();
    setTranslator();
}

ClDeviceInfo::~ClDeviceInfo()
{
    // Closes the transport and then the device while the members still exist.
    ClDeviceInfo::close();
}

int ClDeviceInfo::open()
{
    // Only reports state: 0 when already open, else failure. It opens nothing itself.
    return isOpen() ? 0 : UsbResult::Failure;
}

void ClDeviceInfo::close()
{
    if (ioDevice)
        ioDevice->closeDevice();
    if (isOpen())
        QIODevice::close();
}

void ClDeviceInfo::setUnplugNotice(QObject* receiver, std::function<void()> notice)
{
    unplugReceiver = receiver;
    // Stored only; openV1 hands these to each new transport, so a change reaches the camera only
    // at the next open.
    unplugNotice = std::move(notice);
}

int ClDeviceInfo::getVendorId()
{
    return vendorId;
}

int ClDeviceInfo::getProductId()
{
    return productId;
}

void ClDeviceInfo::setTransferTimeout(int timeoutMs)
{
    transferTimeout = timeoutMs;
}

int ClDeviceInfo::getTransferTimeout()
{
    return transferTimeout;
}

int ClDeviceInfo::CommandPresenter(int, QVariant&)
{
    return UsbResult::Success;
}

void ClDeviceInfo::setConnected(bool isConnected)
{
    connected = isConnected;
    // Connecting also opens the QIODevice for unbuffered read/write. Disconnecting leaves it open.
    if (isConnected)
        QIODevice::open(QIODevice::ReadWrite | QIODevice::Unbuffered);
}

bool ClDeviceInfo::isConnect()
{
    return connected;
}

QWidget* ClDeviceInfo::getRemoconWidget()
{
    return nullptr;
}

void ClDeviceInfo::setTranslator()
{
    QCoreApplication* app = QCoreApplication::instance();
    // On a repeat call the old translator is removed before it is reloaded. The first call creates
    // it, parented to this object.
    if (translator) {
        if (app)
            QCoreApplication::removeTranslator(translator);
    } else {
        translator = new QTranslator(this);
    }
    // Installed only when the resource loads and an application object exists.
    if (translator->load(QStringLiteral(":/UsbDriver.qm")) && app)
        QCoreApplication::installTranslator(translator);
}

void ClDeviceInfo::startStream() {}

void ClDeviceInfo::stopStream() {}

QStringList ClDeviceInfo::getSupportedResolutions()
{
    return {};
}

QString ClDeviceInfo::getCurrentResolution()
{
    return {};
}

int ClDeviceInfo::setCurrentResolution(QString)
{
    // The base refuses every resolution with this fixed code.
    return static_cast<int>(0x80000008u);
}

int ClDeviceInfo::setupEndpoint()
{
    return 0;
}

void ClDeviceInfo::setEndpoints(int cmdOut, int cmdIn, int pictOut, int pictIn)
{
    // Each role is a fresh object; reset frees the earlier one.
    cmdOutEndpoint.reset(new eENDPOINT{cmdOut});
    cmdInEndpoint.reset(new eENDPOINT{cmdIn});
    pictOutEndpoint.reset(new eENDPOINT{pictOut});
    pictInEndpoint.reset(new eENDPOINT{pictIn});
}

int ClDeviceInfo::getPicture(QVariant&)
{
    return 0;
}

int ClDeviceInfo::getModelName(QVariant&)
{
    return 0;
}

int ClDeviceInfo::getVersion(QVariant&)
{
    return 0;
}

int ClDeviceInfo::execCaptureInit()
{
    return 0;
}

int ClDeviceInfo::getCaptureStatus(QVariant&)
{
    return 0;
}

bool ClDeviceInfo::analyJpegHeader(QByteArray data, QSize& size)
{
    return ClJpegHeader::readSize(data, size);
}

bool ClDeviceInfo::changeJpegHeader(QByteArray& data, QSize size)
{
    return ClJpegHeader::writeSize(data, size);
}

bool ClDeviceInfo::isPictureExchange(const ClUsbCmd&) const
{
    return false;
}

int ClDeviceInfo::openV1(const QList<int>& servedKeys)
{
    // An already open device returns 0 without touching the transport.
    if (isOpen())
        return 0;
    // Roles are set before the key check, so even a refused open leaves them in place.
    setupEndpoint();
    if (!servedKeys.contains(productId))
        return UsbResult::NotFound;
    // Replaces any earlier transport; the lost callback below marks this presenter disconnected.
    ioDevice.reset(new ClIoDevice(static_cast<unsigned int>(productId), true, usbBackend));
    ioDevice->setUnplugNotice(unplugReceiver, unplugNotice);
    ioDevice->setOnLost([this]() { setConnected(false); });
    if (!ioDevice->openDevice())
        return UsbResult::NotFound;
    // Pipes are reset after the transport opens and before the QIODevice opens for I/O.
    ioDevice->resetPipe();
    connected = true;
    return QIODevice::open(QIODevice::ReadWrite | QIODevice::Unbuffered) ? 0 : UsbResult::NotFound;
}

bool ClDeviceInfo::rectIdFrom(const QVariant& parameter, int* value)
{
    const int rectType = registerKindRectId();
    const int type = parameter.userType();
    // Only user types are accepted: the eKINDRECTID type itself or one with a registered
    // converter. Built-in types such as int are refused.
    if (type < QMetaType::User)
        return false;
    if (type != rectType && !QMetaType::hasRegisteredConverterFunction(type, rectType))
        return false;
    *value = static_cast<int>(parameter.value<eKINDRECTID>());
    return true;
}

void ClDeviceInfo::notePicture(const QByteArray& jpeg, const QSize& size)
{
    // Both values are cut to 16 bits; for example, a width of 70000 is stored as 4464.
    pictureHeight = static_cast<quint16>(size.height());
    pictureWidth = static_cast<quint16>(size.width());
    pictureBytes = jpeg.size();
}

int ClDeviceInfo::pictureReplyStatus(bool exchanged, quint32 length, QVariant& parameter)
{
    // Exchange ok with length 5 gives 0; exchange ok with length 0 gives NoPicture; a failed
    // exchange gives PictureFailed.
    if (exchanged && length != 0)
        return 0;
    parameter = QVariant();
    return exchanged ? UsbResult::NoPicture : UsbResult::PictureFailed;
}

int ClDeviceInfo::takeJpeg(const QByteArray& jpeg, QVariant& parameter)
{
    QSize size;
    // A JPEG whose header gives no size is refused before anything is noted or handed back.
    if (!analyJpegHeader(jpeg, size))
        return UsbResult::FormatError;
    notePicture(jpeg, size);
    parameter = jpeg;
    return 0;
}

int ClDeviceInfo::commonCommand(int number, QVariant& parameter)
{
    switch (number) {
    case CameraCmd::Picture:
        return getPicture(parameter);
    case CameraCmd::Nop:
        return 0;
    case CameraCmd::PictureBytes:
        parameter = pictureBytes;
        return 0;
    // Until number 104 sets it, this reports KIND_RECT_ID_4.
    case CameraCmd::GetRectId:
        parameter = QVariant::fromValue(static_cast<eKINDRECTID>(rectId));
        return 0;
    case CameraCmd::PictureHeight:
        parameter = static_cast<int>(pictureHeight);
        return 0;
    case CameraCmd::PictureWidth:
        parameter = static_cast<int>(pictureWidth);
        return 0;
    case CameraCmd::ModelName:
        return getModelName(parameter);
    case CameraCmd::Versions:
        return getVersion(parameter);
    case 200:
    case 201:
    case 202: {
        // Numbers 200, 201 and 202 build zoom blocks with 2, 1 and 0.
        ClZoomCmd cmd(202 - number);
        return execCommand(cmd);
    }
    case 300:
    case 301:
    case 302:
    case 303: {
        // Numbers 300 to 303 build iris blocks with 2 to 5.
        ClIrisCmd cmd(number - 298);
        return execCommand(cmd);
    }
    case CameraCmd::AutoFocus: {
        ClAutoFocusCmd cmd;
        return execCommand(cmd);
    }
    case 401:
    case 402:
    case 403: {
        // Numbers 401 and 402 give 1 and 2, while 403 wraps to 0.
        ClFocusCmd cmd((number - 400) % 3);
        return execCommand(cmd);
    }
    default:
        return UsbResult::BadCommand;
    }
}

int ClDeviceInfo::areaModeCommand(int number, QVariant& parameter)
{
    switch (number) {
    case CameraCmd::SetRectId:
        // Only areas 1 to 3 are taken; anything else is refused with BadCommand.
        return setRectIdCommand(parameter, 3, UsbResult::BadCommand);
    case CameraCmd::Rotation:
    case CameraCmd::PosiNega:
    case CameraCmd::ColorBW:
    case CameraCmd::SlowShutter:
    case CameraCmd::ImageMode:
    case CameraCmd::MicroscopeMode:
        return execModeCommand(number, parameter);
    default:
        return commonCommand(number, parameter);
    }
}

int ClDeviceInfo::setRectIdCommand(const QVariant& parameter, int maxArea, int refusal)
{
    int value = 0;
    if (!rectIdFrom(parameter, &value) || value < 1 || value > maxArea)
        return refusal;
    rectId = value;
    return 0;
}

int ClDeviceInfo::execModeCommand(int number, const QVariant& parameter)
{
    // In the order of the mode numbers; any other number gives the microscope mode block.
    static ClUsbCmd (*const blocks[])(int) = {
        &modeBlock<ClRotationCmd>,    &modeBlock<ClPosiNegaCmd>,  &modeBlock<ClColorBWCmd>,
        &modeBlock<ClSlowShutterCmd>, &modeBlock<ClImageModeCmd>, &modeBlock<ClMicroscopeModeCmd>,
    };
    constexpr int kModes = sizeof(blocks) / sizeof(blocks[0]);
    // A null parameter is refused before any block is built. A non-null parameter that toInt
    // cannot convert sends 0.
    if (parameter.isNull())
        return UsbResult::BadCommand;
    const int index = number - CameraCmd::Rotation;
    // The table index is number minus Rotation; an index below 0 or at 6 or more uses the last
    // entry.
    ClUsbCmd block = blocks[(index >= 0 && index < kModes) ? index : kModes - 1](parameter.toInt());
    return execCommand(block);
}

int ClDeviceInfo::askModelNameV1(QVariant& parameter)
{
    return askFor<ClModelNameCmd>(parameter, &ClModelNameCmd::name);
}

int ClDeviceInfo::askVersionsV1(QVariant& parameter)
{
    static const char* const l_prefixes[] = {"Camera Head ", "Camera Main ", "Camera Engine "};
    QStringList texts;
    for (int part = 0; part < 3; ++part) {
        ClModelVerCmd reply(part);
        // The three parts are asked in order. The first failure returns its code and leaves the
        // parameter unchanged.
        const int rc = exchange(ClModelVerCmd(part), reply);
        if (rc != 0)
            return rc;
        texts << QString::fromLatin1(l_prefixes[part]) + reply.version;
    }
    parameter = texts;
    return 0;
}

int ClDeviceInfo::execCommand(ClUsbCmd& block)
{
    ClUsbCmd reply;
    // The reply is discarded; only the exchange result is returned.
    return exchange(block, reply);
}

int ClDeviceInfo::execRawBlock(QVariant& parameter)
{
    const QByteArray bytes = parameter.toByteArray();
    // Bytes shorter than one block are refused, and longer ones are cut to the first block.
    if (bytes.size() < ClUsbCmd::kBlockSize)
        return UsbResult::BadCommand;
    const ClUsbCmd block(bytes.constData(), ClUsbCmd::kBlockSize);
    ClUsbCmd reply;
    const int rc = exchange(block, reply);
    // The parameter becomes the reply block only when the exchange succeeded.
    if (rc == 0)
        parameter = reply.toBlock();
    return rc;
}

int ClDeviceInfo::transferWithRetries(const eENDPOINT* role, bool write, char* buffer, unsigned int size)
{
    // Without a role or a transport, this fails before any attempt.
    if (!role || !ioDevice)
        return UsbResult::TransferError;
    // A timeout of 0 or less becomes 1 ms.
    const auto timeout = static_cast<unsigned int>(qMax(1, transferTimeout));
    for (int attempt = 0; attempt < kTransferAttempts; ++attempt) {
        unsigned int moved = 0;
        int rc = 0;
        // A role that does not match the direction, or one outside 0 to 3, leaves rc 0 and moved
        // 0. Every attempt is then empty, and the call ends with RetriesExhausted.
        if (write && role->role == 0)
            rc = ioDevice->writeEP(buffer, size, &moved, timeout);
        else if (write && role->role == 2)
            rc = ioDevice->writeEP2(buffer, size, &moved, timeout);
        else if (!write && role->role == 1)
            rc = ioDevice->readEP(buffer, size, &moved, timeout);
        else if (!write && role->role == 3)
            rc = ioDevice->readEP2(buffer, size, &moved, timeout);
        // A role of the other direction moves nothing.
        if (rc != 0)
            return UsbResult::TransferError;
        // Any error ends the call at once. Only transfers that move zero bytes are retried, and
        // the count is capped at size.
        if (moved > 0)
            return static_cast<int>(qMin<unsigned int>(moved, size));
    }
    return UsbResult::RetriesExhausted;
}

int ClDeviceInfo::reqCommand(eENDPOINT* role, QVariant& bytes)
{
    // Only a non-empty QByteArray is sent. data() on the local copy gives the writable pointer the
    // transfer needs.
    if (bytes.userType() != QMetaType::QByteArray)
        return UsbResult::Failure;
    QByteArray data = bytes.toByteArray();
    if (data.isEmpty())
        return UsbResult::Failure;
    return transferWithRetries(role, true, data.data(), static_cast<unsigned int>(data.size()));
}

int ClDeviceInfo::reqPicture(eENDPOINT* role, QVariant& bytes)
{
    // The qualified call keeps picture requests on the base command path, even if a subclass
    // overrides reqCommand.
    return ClDeviceInfo::reqCommand(role, bytes);
}

int ClDeviceInfo::resCommand(eENDPOINT* role, QVariant& size)
{
    // The parameter must be an int from 1 to kReplyBufferSize. It becomes the received bytes only
    // after a transfer that moved data.
    if (size.userType() != QMetaType::Int)
        return UsbResult::Failure;
    const int wanted = size.toInt();
    if (wanted < 1 || wanted > kReplyBufferSize)
        return UsbResult::Failure;
    char buffer[kReplyBufferSize];
    const int count = transferWithRetries(role, false, buffer, static_cast<unsigned int>(wanted));
    if (count > 0)
        size = QByteArray(buffer, count);
    return count;
}

int ClDeviceInfo::readPictureData(const eENDPOINT* role, qint64 total, QByteArray* picture)
{
    // A total the assembler rejects fails before any read.
    if (!ClPictureAssembler::isAcceptableTotal(total))
        return UsbResult::FormatError;
    ClPictureAssembler assembler(total, pictureBuffers.take(ClPictureAssembler::initialRoom(total)));
    char* chunk = transferSpace(ClPictureAssembler::kMaxTransfer);
    int rc = 0;
    // Reads the sizes the assembler asks for until it asks for 0. A failed read or malformed data
    // stops the loop.
    while (const int want = assembler.nextReadSize()) {
        rc = transferWithRetries(role, false, chunk, static_cast<unsigned int>(want));
        if (rc < 0)
            break;
        if (assembler.feed(chunk, rc) == ClPictureAssembler::FormatError) {
            rc = UsbResult::FormatError;
            break;
        }
    }
    const QByteArray assembled = assembler.takePicture();
    // The assembled buffer goes back to pictureBuffers whether or not the read succeeded. picture
    // is written only on success.
    pictureBuffers.keep(assembled);
    if (rc < 0)
        return rc;
    *picture = assembled;
    return 0;
}

char* ClDeviceInfo::transferSpace(int size)
{
    // Grows only and never shrinks.
    if (transferBuffer.size() < size)
        transferBuffer.resize(size);
    return transferBuffer.data();
}

int ClDeviceInfo::resPicture(eENDPOINT* role, QVariant& size)
{
    // First reads the reply block on the role. param0 is the total read as signed, param1 the
    // width and param2 the height.
    if (ClDeviceInfo::resCommand(role, size) < 0)
        return UsbResult::Failure;
    const ClUsbCmd reply(size.toByteArray().constData(), size.toByteArray().size());
    const auto total = static_cast<qint32>(reply.param0);
    const QSize pictureSize(static_cast<int>(reply.param1), static_cast<int>(reply.param2));
    // A zero total returns 0, with the parameter still holding the raw reply bytes.
    if (total == 0)
        return 0;
    if (total < 0) {
        // A negative total is returned as is, with the size and empty bytes; for example, a param0
        // of 0xFFFFFFFF returns -1.
        size = QVariantList{pictureSize, QByteArray()};
        return total;
    }
    QByteArray picture;
    const int rc = readPictureData(role, total, &picture);
    if (rc < 0)
        return rc;
    size = QVariantList{pictureSize, picture};
    // A positive total is returned after that many bytes have been read.
    return total;
}

qint64 ClDeviceInfo::transferOutcome(int rc)
{
    // Non-negative counts pass through. Any negative code resets the pipes and becomes Failure, so
    // callers lose the specific code.
    if (rc >= 0)
        return rc;
    if (ioDevice)
        ioDevice->resetPipe();
    return UsbResult::Failure;
}

stReadDescriptor* ClDeviceInfo::readDescriptor(char* data, qint64 length) const
{
    auto* descriptor = reinterpret_cast<stReadDescriptor*>(data);
    if (!descriptor || length < 1 || length > INT_MAX || !isOpen())
        return nullptr;
    // size is read as signed, so a value of 0x80000000 or more is refused like zero.
    if (static_cast<qint32>(descriptor->size) <= 0 || !descriptor->record)
        return nullptr;
    return descriptor;
}

qint64 ClDeviceInfo::writeData(const char* data, qint64 length)
{
    if (!isOpen() || length < 1 || length > INT_MAX)
        return UsbResult::Failure;
    // The block is parsed only to choose between the picture path and the command path.
    const ClUsbCmd block(data, static_cast<int>(length));
    QVariant bytes(QByteArray(data, static_cast<int>(length)));
    const int rc =
        isPictureExchange(block) ? reqPicture(pictOutEndpoint.get(), bytes) : reqCommand(cmdOutEndpoint.get(), bytes);
    return transferOutcome(rc);
}

qint64 ClDeviceInfo::readData(char* data, qint64 length)
{
    stReadDescriptor* descriptor = readDescriptor(data, length);
    if (!descriptor)
        return UsbResult::Failure;
    const int capacity = static_cast<int>(descriptor->size);
    // Only the first block of the record, at most, is parsed to choose the path.
    ClUsbCmd image(reinterpret_cast<const char*>(descriptor->record), qMin(capacity, ClUsbCmd::kBlockSize));
    int rc;
    if (isPictureExchange(image)) {
        // A picture exchange without a payload pointer fails without reading.
        rc = UsbResult::Failure;
        if (descriptor->payload) {
            QVariant parameter(qMin(capacity, ClUsbCmd::kBlockSize));
            rc = resPicture(pictInEndpoint.get(), parameter);
            const QVariantList list = parameter.toList();
            // Size and bytes are applied only when a positive total came back as a list.
            if (rc > 0 && parameter.userType() == QMetaType::QVariantList && list.size() >= 2) {
                if (list.at(0).userType() == QMetaType::QSize) {
                    const QSize s = list.at(0).toSize();
                    image.param1 = static_cast<quint32>(s.width());
                    image.param2 = static_cast<quint32>(s.height());
                }
                if (list.at(1).userType() == QMetaType::QByteArray)
                    *descriptor->payload = list.at(1).toByteArray();
            }
            if (rc >= 0) {
                unsigned char block[ClUsbCmd::kBlockSize];
                image.toBlock(block);
                // The record gets the block back even when the total was 0. In that case it is the
                // original block unchanged.
                std::memcpy(descriptor->record, block, static_cast<size_t>(qMin(capacity, ClUsbCmd::kBlockSize)));
            }
        }
    } else {
        // Command replies ask for at most kReplyBufferSize bytes; for example, a capacity of 200
        // asks for 128.
        QVariant parameter(qMin(capacity, kReplyBufferSize));
        rc = resCommand(cmdInEndpoint.get(), parameter);
        if (rc > 0 && parameter.userType() == QMetaType::QByteArray) {
            const QByteArray bytes = parameter.toByteArray();
            rc = qMin(rc, qMin(capacity, bytes.size()));
            std::memcpy(descriptor->record, bytes.constData(), static_cast<size_t>(rc));
            // The descriptor's size becomes the count actually copied.
            descriptor->size = static_cast<quint32>(rc);
        }
    }
    return transferOutcome(rc);
}
