/*
 * Runs one screen recording at a time, from start and stop commands. A start ends any running
 * recording, checks disk space, reads the settings, builds the target path, and begins pulling
 * pictures. It then hands the first picture to the encoder directly and starts encoding. For
 * recordings of type 0, a timer pulls further pictures, which a worker thread turns into JPEG, at
 * most one at a time, before they reach the encoder. Encoder signals for a named file or a stop
 * become REC_STARTED and REC_STOPPED commands. m_bDropFile and m_strWritten carry state from the
 * start of a recording to its stop report.
 */
#include "ClComponentRec.h"

#include "ClEncodeJPEG.h"
#include "ClH264Encoder.h"
#include "ClPicturePull.h"
#include "ClPowerNotifier.h"
#include "ClSetting.h"
#include "CmnFunction.h"
#include "DiskSpaceCheck.h"
#include "JpegEncode.h"
#include "RecSettings.h"

#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <climits>

namespace {

// Each parameter is added only when valid, so a command can carry none, one or both.
TV_CMD command(const char* id, const QVariant& param1 = QVariant(), const QVariant& param2 = QVariant())
{
    TV_CMD cmd = TvCmd::make(id);
    if (param1.isValid())
        cmd.insert(TvCmdKey::PARAM1, param1);
    if (param2.isValid())
        cmd.insert(TvCmdKey::PARAM2, param2);
    return cmd;
}

} // namespace

ClComponentRec::ClComponentRec(AbsPictureSource* pictures, QObject* parent, ClPowerNotifier* power)
    : QObject(parent)
    , m_pEncoder(new ClH264Encoder(this))
    , m_pPull(new ClPicturePull(pictures, this))
    , m_pJpegEncoder(new ClEncodeJPEG())
{
    TvCmd::registerTypes();
    registerEncoderTypes();
    // The JPEG encoder lives on its own thread; the queued connection below runs its slot there.
    m_pJpegEncoder->moveToThread(&m_jpegThread);
    m_jpegThread.setObjectName(QStringLiteral("ClEncodeJPEG"));
    m_jpegThread.start(QThread::NormalPriority);

    connect(this, &ClComponentRec::sigReqEncodeJPEG, m_pJpegEncoder, &ClEncodeJPEG::slotEncodeJPEG,
            Qt::QueuedConnection);
    connect(m_pJpegEncoder, &ClEncodeJPEG::sigEncodedJPEG, this, &ClComponentRec::slotEncodedJPEG);
    connect(this, &ClComponentRec::sigAddJpgData, m_pEncoder, &ClH264Encoder::slotAddVideoDataJpg);
    connect(this, &ClComponentRec::sigAddRawData, m_pEncoder, &ClH264Encoder::slotAddVideoDataRaw);
    connect(m_pEncoder, &ClH264Encoder::sigEncodeStopped, this, &ClComponentRec::slotEncodeStopped);
    connect(m_pEncoder, &ClH264Encoder::sigFileNamed, this, &ClComponentRec::fileNamed);
    // These direct connections answer the encoder's capture requests on the emitting thread. The
    // reference arguments are filled in before the emit returns.
    connect(m_pEncoder, &ClH264Encoder::sigReqJpgCapture, this, &ClComponentRec::slotReqJpgCapture,
            Qt::DirectConnection);
    connect(m_pEncoder, &ClH264Encoder::sigReqRawCapture, this, &ClComponentRec::slotReqRawCapture,
            Qt::DirectConnection);
    connect(&m_frameTimer, &QTimer::timeout, this, &ClComponentRec::slotTryNewImage);
    // Ended once the pull that learned it has returned; a start that is still pulling sees it itself.
    connect(m_pPull, &ClPicturePull::sigRefused, this, &ClComponentRec::endRefused);
    // Without an injected notifier, the shared instance is used.
    ClPowerNotifier* notifier = power ? power : ClPowerNotifier::getInstance();
    connect(notifier, &ClPowerNotifier::sigSystemSleep, this, &ClComponentRec::slotSystemSleep);
}

ClComponentRec::~ClComponentRec()
{
    // The pull is released first, so a pull blocked waiting returns. The JPEG encoder is deleted
    // only after its thread has stopped.
    m_pPull->release();
    m_frameTimer.stop();
    if (m_pEncoder->isEncoding())
        m_pEncoder->slotEndEncode();
    delete m_pEncoder;
    m_jpegThread.quit();
    m_jpegThread.wait();
    delete m_pJpegEncoder;
}

void ClComponentRec::slotRecvCmd(TV_CMD in_clCmd)
{
    if (TvCmd::is(in_clCmd, TvCmdId::REC_START))
        procStartRec(in_clCmd.value(TvCmdKey::PARAM1));
    else if (TvCmd::is(in_clCmd, TvCmdId::REC_STOP))
        procStopRec();
}

void ClComponentRec::endRefused()
{
    // A refusal is ignored when nothing is recording or the recording is already ending.
    if (!m_pEncoder->isEncoding() || m_pEncoder->isEnding())
        return;
    // If any picture was already grabbed, the recording stops normally and keeps its file.
    // Otherwise it is marked to be reported as a failed start.
    if (m_pPull->anyPicture()) {
        qWarning() << "Recording: the screen can no longer be grabbed (refused, or no way to grab it);"
                      " the recording is stopped and its file kept";
        procStopRec();
        return;
    }
    qWarning() << "Recording: the screen cannot be grabbed (refused, or no way to grab it);"
                  " the recording ends without a file";
    m_bDropFile = true;
    endRecording(kRecEndWaitMs);
}

void ClComponentRec::setEncodeParam(const stRecSettings& s)
{
    m_pEncoder->setIsFragmentMP4(false);
    m_recSize = s.size;
    m_pEncoder->setVideoWidth(uint(s.size.width()));
    m_pEncoder->setVideoHeight(uint(s.size.height()));
    m_iRecType = s.iType;
    m_pEncoder->setRecType(eENCODER_REC_TYPE(s.iType));
    // Type 0 records at kRecFrameRate; every other type uses kIntervalFrameRate.
    m_pEncoder->setVideoFrameRate(s.iType != 0 ? kIntervalFrameRate : kRecFrameRate);
    m_pEncoder->setIntervalTime(uint(s.iInterval));
    m_iContainerType = eENCODER_CONTAINER_AVI;
    m_pEncoder->setContainerType(eENCODER_CONTAINER_AVI);
}

QString ClComponentRec::makePath(const QVariant& path, QString* pFolder) const
{
    QString strPath;
    // With no path, or a null one, the name is the current date and time as 14 digits inside the
    // writable record folder.
    if (!path.isValid() || path.toString().isNull()) {
        // Never outside the record folder: without one that can be written there is no path.
        const QString strFolder = getWritableRecordFolder(pFolder);
        if (strFolder.isEmpty())
            return QString();
        strPath =
            strFolder + QLatin1Char('/') + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddhhmmss"));
    } else {
        strPath = path.toString();
        strPath.replace(QLatin1Char('\\'), QLatin1Char('/'));
        const int slash = strPath.lastIndexOf(QLatin1Char('/'));
        // With no slash, or only a leading one, the current directory is checked, and mkpath is
        // not called.
        const QString strFolder = slash > 0 ? strPath.left(slash) : QDir::currentPath();
        *pFolder = strFolder;
        if (slash > 0)
            QDir().mkpath(strFolder);
        if (!isWritableFolder(strFolder))
            return QString();
        // "a.AVI" is kept as it is, "a." becomes "a.avi", and "a" becomes "a.avi".
        if (strPath.endsWith(QLatin1String(".avi"), Qt::CaseInsensitive))
            return strPath;
        if (strPath.endsWith(QLatin1Char('.')))
            return strPath + QLatin1String("avi");
    }
    return strPath + QLatin1String(".avi");
}

void ClComponentRec::refuseStart(TV_MSG::eSAVE_FAULT eFault, const QString& strFolder)
{
    TV_CMD cmd = command(TvCmdId::REC_STOPPED, int(eENCODER_STOP_START_FAILED));
    TvCmd::setSaveFault(cmd, eFault, strFolder);
    emit sigSendCmd(cmd);
}

void ClComponentRec::procStartRec(const QVariant& path)
{
    // A running recording is asked to end first, waiting up to kRecEndWaitMs.
    if (m_pEncoder->isEncoding())
        endRecording(kRecEndWaitMs);
    if (m_pEncoder->isEncoding()) {
        // The previous file is still being closed: no new one can begin.
        qDebug() << "procStartRec: previous recording not closed";
        emit sigSendCmd(command(TvCmdId::REC_STOPPED, int(eENCODER_STOP_START_FAILED)));
        return;
    }
    // A true result refuses the start and reports a space fault for the default folder.
    if (checkDiskSpace()) {
        qDebug() << "checkDiskSpace(): false";
        refuseStart(TV_MSG::eSAVE_FAULT_SPACE, getFolderPathPXG());
        return;
    }
    ClSetting setting;
    // The settings are applied before the path is made, since they set m_recSize used by begin
    // below.
    setEncodeParam(readRecSettings(setting));
    QString strFolder;
    const QString strPath = makePath(path, &strFolder);
    if (strPath.isEmpty()) {
        qWarning().noquote() << QStringLiteral("Recording: the save folder \"%1\" cannot be made or written; the "
                                               "recording is not started")
                                    .arg(strFolder);
        refuseStart(TV_MSG::eSAVE_FAULT_FOLDER, strFolder);
        return;
    }
    m_pEncoder->setDestFilePath(strPath);
    m_pPull->begin(m_recSize);
    m_bDropFile = false;
    // Clearing this makes fileNamed treat the next name as the first one and send REC_STARTED.
    m_strWritten.clear();

    // The first picture is JPEG-encoded on this thread and given to the encoder before encoding
    // begins.
    const QImage first = m_pPull->pull(kFrameTries);
    if (!first.isNull())
        m_pEncoder->slotAddVideoDataJpg(encodeJpeg(first, ClEncodeJPEG::kQuality));
    // A refusal after a picture was grabbed still lets the recording start; only a refusal with no
    // picture stops it here.
    if (m_pPull->refused() && !m_pPull->anyPicture()) {
        qWarning() << "Recording: the screen cannot be grabbed (refused, or no way to grab it);"
                      " the recording is not started";
        emit sigSendCmd(command(TvCmdId::REC_STOPPED, int(eENCODER_STOP_START_FAILED)));
        return;
    }
    // The timer runs only for type 0; with a rate of 25, for example, it fires every 40 ms.
    if (m_iRecType == 0)
        m_frameTimer.start(1000 / kRecFrameRate);
    // The started message follows once the file has its name.
    m_pEncoder->slotBeginEncode();
    if (m_pEncoder->isEncoding())
        return;
    qDebug() << "slotBeginEncode(): error";
    m_frameTimer.stop();
    // The timer is stopped before ending, so no pull runs against a failed start.
    endRecording(kRecEndWaitMs);
}

void ClComponentRec::fileNamed(const QString& strFile)
{
    // Only the first name sends REC_STARTED; later names update m_strWritten alone.
    const bool bFirst = m_strWritten.isEmpty();
    m_strWritten = strFile;
    if (bFirst)
        emit sigSendCmd(command(TvCmdId::REC_STARTED, strFile));
}

void ClComponentRec::endRecording(unsigned long ulWaitMs)
{
    m_frameTimer.stop();
    if (!m_pEncoder->isEncoding())
        return;
    // A frame pull waiting on the encoder thread returns at once.
    m_pPull->release();
    // This waits up to ulWaitMs for the encoder to finish.
    m_pEncoder->endEncode(ulWaitMs);
}

void ClComponentRec::procStopRec()
{
    m_frameTimer.stop();
    if (!m_pEncoder->isEncoding())
        return;
    m_pPull->release();
    // Ends once the sound captured up to now has come in; the stopped message follows.
    m_pEncoder->slotEndEncode();
}

void ClComponentRec::slotSystemSleep()
{
    // The file is closed, index written, before the system is let go to sleep.
    endRecording(ULONG_MAX);
}

void ClComponentRec::slotTryNewImage()
{
    if (!m_pEncoder->isEncoding())
        return;
    const QImage frame = m_pPull->pull(kFrameTries);
    // The picture is still pulled but dropped while a JPEG encode is pending, which keeps at most
    // one encode in flight.
    if (frame.isNull() || m_bJpegInFlight)
        return;
    m_bJpegInFlight = true;
    emit sigReqEncodeJPEG(frame);
}

void ClComponentRec::slotEncodedJPEG(QByteArray clQBAJpegData)
{
    m_bJpegInFlight = false;
    emit sigAddJpgData(clQBAJpegData);
}

void ClComponentRec::slotEncodeStopped(eENCODER_STOP_REASON in_eStopReason)
{
    m_pPull->clear();
    TV_CMD cmd = command(TvCmdId::REC_STOPPED, int(in_eStopReason));
    // A recording ended without a picture is reported as a failed start, whatever reason the
    // encoder gave.
    if (m_bDropFile) {
        // The file without a single picture was never left behind by the writer.
        m_bDropFile = false;
        cmd.insert(TvCmdKey::PARAM1, int(eENCODER_STOP_START_FAILED));
    } else if (in_eStopReason == eENCODER_STOP_WRITE_FAILED || in_eStopReason == eENCODER_STOP_START_FAILED) {
        noteWriteFailure(in_eStopReason, &cmd);
    }
    emit sigSendCmd(cmd);
}

void ClComponentRec::noteWriteFailure(eENCODER_STOP_REASON eReason, TV_CMD* pCmd) const
{
    // The file written last, under the name its writer gave it; the one wanted when none got a name.
    const QString strFile = m_strWritten.isEmpty() ? m_pEncoder->destFilePath() : m_strWritten;
    const QString strFolder = QFileInfo(strFile).absolutePath();
    // A folder removed meanwhile is no full volume.
    const bool bFull = QFileInfo(strFolder).isDir() && isDiskSpaceShort(readDiskFigures(strFolder));
    const QString strWhy =
        bFull ? QStringLiteral("the volume is full") : QStringLiteral("the folder cannot be written");
    if (eReason == eENCODER_STOP_WRITE_FAILED)
        qWarning().noquote() << QStringLiteral("Recording: writing \"%1\" failed (%2); the recording is stopped, %3")
                                    .arg(strFile, strWhy,
                                         QFileInfo::exists(strFile) ? QStringLiteral("its file kept up to here")
                                                                    : QStringLiteral("its file is gone"));
    else
        qWarning().noquote()
            << QStringLiteral("Recording: \"%1\" could not be made (%2); nothing is recorded").arg(strFile, strWhy);
    // The fault kind and folder go into the same command that slotEncodeStopped sends.
    TvCmd::setSaveFault(*pCmd, bFull ? TV_MSG::eSAVE_FAULT_SPACE : TV_MSG::eSAVE_FAULT_FOLDER, strFolder);
}

void ClComponentRec::slotReqJpgCapture(QVariant& out_clJpgData, qint32& out_lType)
{
    const QImage frame = m_pPull->pull(kFrameTries);
    if (frame.isNull()) {
        // Type 2 means no picture could be pulled; 0 means the data was filled in.
        out_lType = 2;
        return;
    }
    out_clJpgData = encodeJpeg(frame, ClEncodeJPEG::kQuality);
    out_lType = 0;
}

void ClComponentRec::slotReqRawCapture(QVariant& out_clRawData, qint32& out_lType)
{
    const QImage frame = m_pPull->pull(kFrameTries);
    if (frame.isNull()) {
        out_lType = 2;
        return;
    }
    // The raw capture passes the pulled image on as is, without encoding.
    out_clRawData = frame;
    out_lType = 0;
}
