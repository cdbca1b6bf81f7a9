#ifndef HUBFAKES_H
#define HUBFAKES_H

#include "AbsDialParts.h"
#include "AbsPictureSource.h"
#include "ClShortcutEvent.h"
#include "TvCmd.h"
#include "TvMenuPos.h"

#include <QMessageBox>
#include <QObject>
#include <QPixmap>
#include <QQuickView>
#include <QRect>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <utility>

// Keeps every warning but those of the offscreen platform (it cannot flush OpenGL surfaces, mask, raise or size
// windows); a test fails on what it keeps.
namespace WarningWatch {
void install();
QStringList take();
} // namespace WarningWatch

// One log of everything the fakes and the rig QML roots hear, in order.
class RigLog : public QObject
{
    Q_OBJECT
public:
    QStringList lines;
    Q_INVOKABLE void add(const QString& line) { lines << line; }
    int indexOf(const QString& line) const { return lines.indexOf(line); }
    bool has(const QString& line) const { return lines.contains(line); }
    void clear() { lines.clear(); }
};

// A window of any of the hub's kinds: every window signal the hub listens to and every window slot it calls.
class FakeView : public QQuickView
{
    Q_OBJECT
public:
    FakeView(const QString& name, RigLog* log) : m_name(name), m_log(log) {}
    void note(const QString& what) { m_log->add(m_name + ":" + what); }
    // Like the drawing window: a focus-in is reported, then handled by the base.
    bool reportsFocusIn = false;

signals:
    void sigDrawingFocusIn();
    void sigMenuShowPos(eMENU_POS pos);
    void sigPressKeyEscape();
    void sigEventShutcut(ClShortcutEvent::eShortcut code);
    void sigTvEventMouseRightPress();
    void sigTvEventMouseRightRelase();
    void sigReqDialCmd(QVariant cmd);
    void sigReqSideRelaseCmd(QVariant cmd);
    void sigSendCaptureAreaRect(QRect rect, WId wid);
    void sigSelectHand(QVariant bSelect);
    void sigPptSlideShow(bool bShow);
    void sigRecSetting(QVariant format, QVariant size, QVariant interval);

public slots:
    void slotScreenInfo(QVariant rect) { note("slotScreenInfo " + QString::number(rect.toRect().width())); }
    void slotRecvSideCmd(QString cmd) { note("slotRecvSideCmd " + cmd); }
    void slotRecvDialCmd(QString cmd) { note("slotRecvDialCmd " + cmd); }
    void slotMenuHide() { note("slotMenuHide"); }
    void slotMenuShowPos(eMENU_POS pos) { note("slotMenuShowPos " + QString::number(int(pos))); }
    void slotReqSendCmd(QVariant cmd) { note("slotReqSendCmd " + cmd.toString()); }
    void slotRecvRecSize(QVariant) {}
    void slotRecvRecInter(QVariant) {}

protected:
    void focusInEvent(QFocusEvent* event) override
    {
        if (reportsFocusIn)
            emit sigDrawingFocusIn();
        QQuickView::focusInEvent(event);
    }

private:
    QString m_name;
    RigLog* m_log;
};

class FakeCapture : public QObject
{
    Q_OBJECT
signals:
    void sigCaptureInsert(QVariant path);
    void sigSendCmd(TV_CMD cmd);
    void sigScreenMessage(QVariant text);
public slots:
    void slotScreen(QVariant) {}
    void slotCaptreArea(QRect, WId) {}
};

// Records every command; answers start and stop the way the recording component does, unless told to stay quiet.
class FakeRecorder : public QObject
{
    Q_OBJECT
public:
    QList<TV_CMD> received;
    bool answerStop = true;
    int stopDelayMs = 0;
    // A start refused (low disk space): "stopped" with reason 1 and the fault instead of "started", and a stop finds
    // nothing to stop.
    bool refuseStart = false;
    bool recording = false;
signals:
    void sigSendCmd(TV_CMD cmd);
public slots:
    void slotRecvCmd(TV_CMD cmd);
};

class FakeCameraControl : public QObject
{
    Q_OBJECT
signals:
    void devChanged(QVariant id);
    void sigStreamStart(QVariant url);
    void sigStartLive();
    void sigStopLive();
    void sigError();
    void sigSetResolution(QVariant label);
    void sigQmlInit();
public slots:
    void slotRecvZoomChange(QVariant) {}
    void slotRecvIrisChange(QVariant) {}
    void slotRecvAfChange(QVariant) {}
};

// The parts, and the screen as the program's own recording component sees it (grab, refused).
class FakeParts : public AbsDialParts, public AbsPictureSource
{
public:
    explicit FakeParts(RigLog* log) : m_log(log) {}

    QQuickView* createWindow(eWindow eKind) override;
    QObject* createScreenCapture(QQuickView*) override { return capture = new FakeCapture; }
    QObject* createRecorder() override;
    void saveCapture() override { m_log->add("parts:saveCapture"); }
    QImage boardPicture() override { return board; }
    QImage picture(const QSize& size) override
    {
        return grab.isNull() ? QImage() : grab.toImage().scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    }
    bool refused() override { return screenRefused; }
    // Answers at once with screenReady, or keeps the answer for answerScreen() when holdScreen is set.
    void prepareRecording(std::function<void(bool)> ready) override
    {
        m_log->add("parts:prepareRecording");
        if (holdScreen)
            askedReady << std::move(ready);
        else
            ready(screenReady);
    }
    void endRecordingFrames() override { m_log->add("parts:endRecordingFrames"); }
    // Answers every wait asked for, also one the hub has ended since (an answer that comes late).
    void answerScreen(bool ready)
    {
        const auto all = std::exchange(askedReady, {});
        for (const auto& r : all)
            r(ready);
    }
    void pcViewCapture(std::function<void(QString)> done) override { done(QStringLiteral("/tmp/pcview.png")); }
    bool sideMenuAtLeft(QQuickView*) override { return sideLeft; }
    void showRecSetting(QQuickView* view) override
    {
        m_log->add("parts:showRecSetting");
        view->show();
    }
    int cameraSetup() override
    {
        m_log->add("parts:setup");
        return setupResult;
    }
    void cameraTeardown() override { m_log->add("parts:teardown"); }
    QObject* cameraControl() override { return &control; }
    int searchCam() override { return searchKey; }
    QString askPictureFile(const QString& folder) override
    {
        askedFolder = folder;
        return pictureFile;
    }

    FakeCapture* capture = nullptr;
    FakeRecorder* recorder = nullptr;
    FakeCameraControl control;
    QPixmap grab;
    QImage board;
    bool screenRefused = false;
    bool screenReady = true;
    bool holdScreen = false;
    QList<std::function<void(bool)>> askedReady;
    // The program's own recording component instead of the fake one (recorder stays null).
    bool realRecorder = false;
    bool sideLeft = true;
    int setupResult = 0;
    int searchKey = 0;
    QString pictureFile;
    QString askedFolder;
    QList<FakeView*> views;

private:
    RigLog* m_log;
};

#endif // HUBFAKES_H
