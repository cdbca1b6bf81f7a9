#ifndef CLCOMPONENTREC_H
#define CLCOMPONENTREC_H

#include "EncoderTypes.h"
#include "TvCmd.h"

#include <QImage>
#include <QObject>
#include <QSize>
#include <QThread>
#include <QTimer>

class AbsPictureSource;
class ClEncodeJPEG;
class ClH264Encoder;
class ClPicturePull;
class ClPowerNotifier;
struct stRecSettings;

// Records what the viewer shows: takes the hub's start and stop commands, takes pictures at the recording size
// from the picture source it is made with, has them encoded to JPEG on a thread of its own, feeds the encoder
// facade and tells the hub when a recording started (once its file has its name, which the message names) and
// why it ended. Lives on the GUI thread.
class ClComponentRec : public QObject
{
    Q_OBJECT
public:
    static constexpr int kFrameTries = 1000;

    // pictures: where the pictures come from (not owned; it outlives the component). power: the sleep notifier
    // (the program's one when null).
    explicit ClComponentRec(AbsPictureSource* pictures, QObject* parent = nullptr, ClPowerNotifier* power = nullptr);
    ~ClComponentRec() override;

    ClH264Encoder* encoder() const { return m_pEncoder; }
    bool isFrameTimerActive() const { return m_frameTimer.isActive(); }

signals:
    void sigSendCmd(TV_CMD clCmd);
    void sigReqEncodeJPEG(QImage clPixmapSource);
    void sigAddJpgData(QByteArray clJpgData);
    void sigAddRawData(QImage clRawData);

public slots:
    void slotRecvCmd(TV_CMD in_clCmd);
    void slotEncodedJPEG(QByteArray clQBAJpegData);
    void slotEncodeStopped(eENCODER_STOP_REASON in_eStopReason);
    void slotReqJpgCapture(QVariant& out_clJpgData, qint32& out_lType);
    void slotReqRawCapture(QVariant& out_clRawData, qint32& out_lType);
    void slotTryNewImage();
    void slotSystemSleep();

private slots:
    void endRefused();
    void fileNamed(const QString& strFile);

private:
    void procStartRec(const QVariant& path);
    void procStopRec();
    void endRecording(unsigned long ulWaitMs);
    void setEncodeParam(const stRecSettings& settings);
    // The file wanted for a new recording (its writer takes the next free name for it); empty when its folder
    // cannot be made or written (pFolder names it either way).
    QString makePath(const QVariant& path, QString* pFolder) const;
    // A start refused before anything is written: the stopped message with the fault reaches the hub.
    void refuseStart(TV_MSG::eSAVE_FAULT eFault, const QString& strFolder);
    // Logs why the encoder could not write and puts the fault into the stopped message.
    void noteWriteFailure(eENCODER_STOP_REASON eReason, TV_CMD* pCmd) const;

    ClH264Encoder* m_pEncoder;
    ClPicturePull* m_pPull;
    QTimer m_frameTimer;
    QSize m_recSize{-1, -1};
    int m_iRecType = 0;
    int m_iContainerType = 1;
    // The running recording ends as a failed start and its file goes.
    bool m_bDropFile = false;
    // The file the recording wrote last, as its writer named it; empty until one has its name.
    QString m_strWritten;

    QThread m_jpegThread;
    ClEncodeJPEG* m_pJpegEncoder;
    bool m_bJpegInFlight = false;
};

#endif // CLCOMPONENTREC_H
