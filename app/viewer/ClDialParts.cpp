/*
 * Builds the viewer's windows when the hub asks for them and keeps two objects, the drawing view
 * and the screen capture, in guarded pointers that turn null when those objects are destroyed.
 * Every capture, picture and recording call goes through these two pointers and answers with an
 * empty or refused result when one is missing. Camera calls go to the camera-control singleton.
 */
#include "ClDialParts.h"

#include "ClCameraControl.h"
#include "ClComponentRec.h"
#include "ClSelectorWidget.h"
#include "TvBottomCenterView.h"
#include "TvBottomMenuView.h"
#include "TvBottomWBView.h"
#include "TvDrawingView.h"
#include "TvMenuView.h"
#include "TvPcMenuView.h"
#include "TvRecSettingView.h"
#include "clScreenCapture.h"

#include <QCoreApplication>
#include <QFileDialog>

QQuickView* ClDialParts::createWindow(eWindow eKind)
{
    // Only the drawing view is remembered; the three kinds without a view of their own, and any
    // value outside the switch, get a bare QQuickView.
    switch (eKind) {
    case eWIN_DRAWING:
        m_pDrawing = new TvDrawingView;
        return m_pDrawing;
    case eWIN_BOTTOM_CENTER:
        return new TvBottomCenterView;
    case eWIN_WB_BAR:
        return new TvBottomWBView;
    case eWIN_SIDE_MENU:
        return new TvMenuView;
    case eWIN_BOTTOM_MENU:
        return new TvBottomMenuView;
    case eWIN_REC_SETTING:
        return new TvRecSettingView;
    case eWIN_PC_MENU:
        return new TvPcMenuView;
    case eWIN_STATUS_ICON:
    case eWIN_CAM_CONTROL:
    case eWIN_CAM_SETTING:
        break;
    }
    return new QQuickView;
}

QObject* ClDialParts::createScreenCapture(QQuickView* pDrawing)
{
    m_pCapture = new clScreenCapture(pDrawing);
    return m_pCapture;
}

QObject* ClDialParts::createRecorder()
{
    // The recorder is given this object, which is also the picture source the recording component
    // draws from.
    return new ClComponentRec(this);
}

void ClDialParts::saveCapture()
{
    if (m_pCapture && m_pDrawing)
        m_pCapture->capture(m_pDrawing->getWindowID());
}

// Drawn again from the window's scene, not read from the screen: a screen that cannot be read (XWayland's) or a
// window above the board changes nothing.
QImage ClDialParts::boardPicture()
{
    // Without a drawing view there is nothing to draw, so the result is a null image.
    if (!m_pDrawing)
        return QImage();
    return m_pDrawing->grabWindow();
}

QImage ClDialParts::picture(const QSize& size)
{
    if (!m_pCapture || !m_pDrawing)
        return QImage();
    return m_pCapture->recordingPicture(m_pDrawing->getWindowID(), size);
}

bool ClDialParts::refused()
{
    return m_pCapture && m_pCapture->screenRefused();
}

void ClDialParts::prepareRecording(std::function<void(bool)> ready)
{
    // Without a capture, ready is called at once with false, so the caller always hears back.
    if (!m_pCapture)
        return ready(false);
    m_pCapture->prepareRecording(std::move(ready));
}

void ClDialParts::endRecordingFrames()
{
    if (m_pCapture)
        m_pCapture->endRecordingFrames();
}

void ClDialParts::pcViewCapture(std::function<void(QString)> done)
{
    // Without a capture, done is called at once with an empty text.
    if (!m_pCapture)
        return done(QString());
    m_pCapture->pcViewCaptureLater(std::move(done));
}

bool ClDialParts::sideMenuAtLeft(QQuickView* pSide)
{
    auto* side = qobject_cast<TvMenuView*>(pSide);
    // True also when the view is not a side menu, null included.
    return !side || side->isShownLeft();
}

void ClDialParts::showRecSetting(QQuickView* pRecSetting)
{
    if (auto* view = qobject_cast<TvRecSettingView*>(pRecSetting))
        view->showView();
}

int ClDialParts::cameraSetup()
{
    return ClCameraControl::getInstance()->setup();
}

void ClDialParts::cameraTeardown()
{
    ClCameraControl::getInstance()->teardown();
}

QObject* ClDialParts::cameraControl()
{
    return ClCameraControl::getInstance();
}

int ClDialParts::searchCam()
{
    return ClSelectorWidget::searchCam();
}

QString ClDialParts::askPictureFile(const QString& strFolder)
{
    // Empty when the user cancels the dialog.
    return QFileDialog::getOpenFileName(nullptr, QCoreApplication::applicationName(), strFolder,
                                        QStringLiteral("Images (*.jpg *.jpeg *.bmp *.png *.gif)"));
}
