#ifndef CLPRESENTERQ27_H
#define CLPRESENTERQ27_H

#include "ClDeviceInfo.h"
#include "TavoVendor.h"

#include <QByteArray>
#include <QString>

class ClUsbCmdV2;
class ClTransferHeadV2;

// Presenter of the Q-27 (key 0x09A1001D). The common camera command numbers go out as protocol version 1
// blocks; the numbers 600 to 991 of this camera alone as version 2 blocks: still pictures in chunks, a picture
// stream, file uploads, identity, clock and versions, picture settings and lens control. Commands travel on the
// first bulk pipe pair, pictures and streams on the second; every transfer is routed by the command number
// being executed.
class ClPresenterQ27 : public ClDeviceInfo
{
    Q_OBJECT
public:
    static constexpr int kKey = tavoDeviceKey(0x001D);
    // Reads a stream stop may take while frames still arrive, and the time it may take, before it gives up.
    static constexpr int kStopMaxReads = 64;
    static constexpr int kStopMaxMs = 10000;

    ClPresenterQ27(int key, QObject* parent);
    ~ClPresenterQ27() override;

    int open() override;
    int CommandPresenter(int number, QVariant& parameter) override;
    int reqPicture(eENDPOINT* role, QVariant& bytes) override;
    int resPicture(eENDPOINT* role, QVariant& size) override;
    int reqCommand(eENDPOINT* role, QVariant& bytes) override;
    int resCommand(eENDPOINT* role, QVariant& size) override;
    int setupEndpoint() override;
    int getPicture(QVariant& parameter) override;
    int execCommand(ClUsbCmd& block) override;
    int getModelName(QVariant& parameter) override;
    int getVersion(QVariant& parameter) override;
    int execCaptureInit() override;
    int getCaptureStatus(QVariant& parameter) override;
    bool analyJpegHeader(QByteArray data, QSize& size) override;

    virtual int getPictureV2(QVariant& parameter);
    virtual int startStreamCmdV2();
    virtual int getStreamV2(QVariant& parameter);
    virtual int stopStreamCmdV2();
    virtual int sendImgFileInfoCmdV2(QVariant& parameter);
    virtual int sendFwFileInfoCmdV2(QVariant& parameter);
    virtual int uploadFileCmdV2(QVariant& parameter);
    virtual int getModelNameV2(QVariant& parameter);
    virtual int getVersionV2(QVariant& parameter);
    virtual int getSHVersionV2(QVariant& parameter);
    virtual int getLensVersionV2(QVariant& parameter);
    virtual int getFPGAVersionV2(QVariant& parameter);
    virtual int getProductCodeV2(QVariant& parameter);
    virtual int getCurrentModeV2(QVariant& parameter);
    virtual int setSystemTimeV2(QVariant& parameter);
    // Nonzero (all bits set) for a common year, 0 for a leap year.
    virtual qint64 isLeapYear(unsigned long year);
    virtual int setModelNameV2(QVariant& parameter);
    virtual int setProductCodeV2(QVariant& parameter);
    virtual int externalInputCmd(QVariant& parameter);
    virtual int externalInputCmdV2(QVariant& parameter);
    virtual int reqPictureV2(eENDPOINT* role, QVariant& bytes);
    virtual int resPictureV2(eENDPOINT* role, QVariant& size);
    virtual int reqStreamV2(eENDPOINT* role, QVariant& bytes);
    virtual int resStreamV2(eENDPOINT* role, QVariant& size);
    virtual int execCommandV2(ClUsbCmdV2& request);
    virtual int execGetStatusCommand(ClUsbCmdV2& request, QVariant& parameter);

    // Seconds from 2000-01-01 00:00:00 to the date and time as they stand; false when the 32-bit clock field
    // cannot hold them (before 2000, after 2136-02-07 06:28:15, or not a valid date and time).
    bool clockValue(const QDateTime& when, quint32* seconds);
    // The image upload announcement block for a file (name, size and dates).
    static QByteArray imageFileInfoBlock(const QString& path, quint32 target);
    // The 8.3 form of a file name the camera is told: PHOTO_2023.jpg gives PHOTO_2~.JPG.
    static QString shortName(const QString& fileName);

signals:
    void sigFwUpdateProgress(qint32 lParam, qint32 lStatus);

protected:
    qint64 readData(char* data, qint64 length) override;
    qint64 writeData(const char* data, qint64 length) override;

    int currentCommand = 0;
    quint32 transferId = 0;
    QString uploadPath;
    int uploadSize = 0;
    int uploadKind = 0;
    int uploadSent = 0;
    int uploadPercent = 0;
    int uploadState = 1;

private:
    int dispatchVersion2(int number, QVariant& parameter);
    int dispatchSetting(int number, QVariant& parameter);
    int dispatchLens(int number, QVariant& parameter);
    template <class Request>
    int setV2(int value);
    template <class Request>
    int plainV2();
    template <class Request>
    int statusV2(QVariant& parameter);
    template <class Request>
    int versionV2(QVariant& parameter, const char* prefix);
    int setTextV2(ClUsbCmdV2& request, QVariant& parameter);

    // Area and quality of a picture request (numbers 100 and 600).
    int pictureQuality(const QVariant& parameter);
    // Reads the rest of a transfer whose first `have` bytes are in `out` until `size` bytes are there, in
    // pieces through buffer.
    int readRest(eENDPOINT* role, qint64 size, int piece, char* buffer, QByteArray* out, qint64 have);
    // The version 2 picture chunks of total bytes, each asked for with the continuation block, appended to
    // *picture.
    int readChunks(eENDPOINT* role, const QByteArray& continuation, qint64 total, QByteArray* picture);
    int readPictureV1(eENDPOINT* role, struct stReadDescriptor* descriptor);
    int readStreamRecord(eENDPOINT* role, struct stReadDescriptor* descriptor);
    int readCommandRecord(eENDPOINT* role, struct stReadDescriptor* descriptor);
    void placeRecord(struct stReadDescriptor* descriptor, const QByteArray& reply);
    eENDPOINT* outRole() const;
    eENDPOINT* inRole() const;
    int sendChunk(const QByteArray& chunk);
    int pollProgress();

    // The first bytes of the last version 2 picture reply or stream transfer, for the reply record.
    QByteArray lastHead;
    bool lastWasCommandReply = false;
};

#endif // CLPRESENTERQ27_H
