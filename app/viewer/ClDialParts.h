#ifndef CLDIALPARTS_H
#define CLDIALPARTS_H

#include "AbsDialParts.h"
#include "AbsPictureSource.h"

#include <QPointer>

class QQuickView;
class TvDrawingView;
class clScreenCapture;

// The viewer's own windows, screen capture, recording component and camera bring-up, as the hub uses them; and
// the recording component's pictures: the screen, through the screen capture.
class ClDialParts : public AbsDialParts, public AbsPictureSource
{
public:
    QQuickView* createWindow(eWindow eKind) override;
    QObject* createScreenCapture(QQuickView* pDrawing) override;
    QObject* createRecorder() override;
    void saveCapture() override;
    QImage boardPicture() override;
    QImage picture(const QSize& size) override;
    bool refused() override;
    void prepareRecording(std::function<void(bool)> ready) override;
    void endRecordingFrames() override;
    void pcViewCapture(std::function<void(QString)> done) override;
    bool sideMenuAtLeft(QQuickView* pSide) override;
    void showRecSetting(QQuickView* pRecSetting) override;
    int cameraSetup() override;
    void cameraTeardown() override;
    QObject* cameraControl() override;
    int searchCam() override;
    QString askPictureFile(const QString& strFolder) override;

private:
    QPointer<TvDrawingView> m_pDrawing;
    QPointer<clScreenCapture> m_pCapture;
};

#endif // CLDIALPARTS_H
