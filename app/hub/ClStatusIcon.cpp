/*
 * Drives the status-icon view, looked up anew on each call: a capture shows it and hides it
 * kCaptureIconMs later; a recording shows it and flips its visibility every kRecIconMs until
 * stopped. Nothing happens while the view is not made.
 */
#include "ClStatusIcon.h"

#include "ClSatelliteWindows.h"

#include <QPointer>
#include <QQuickView>

ClStatusIcon::ClStatusIcon(const ClSatelliteWindows* windows) : m_pWindows(windows)
{
    m_recBlink.setInterval(kRecIconMs);
    connect(&m_recBlink, &QTimer::timeout, this, &ClStatusIcon::blink);
}

QQuickView* ClStatusIcon::icon() const
{
    return m_pWindows->view(AbsDialParts::eWIN_STATUS_ICON);
}

void ClStatusIcon::showCapture()
{
    // Guarded: should the view go before the delayed hide runs, the hide is skipped.
    QPointer<QQuickView> pIcon = icon();
    if (!pIcon)
        return;
    emit sigStatusIcon(QStringLiteral("status_capture"));
    pIcon->show();
    QTimer::singleShot(kCaptureIconMs, this, [pIcon] {
        if (pIcon)
            pIcon->hide();
    });
}

void ClStatusIcon::startRecording()
{
    QQuickView* pIcon = icon();
    if (!pIcon)
        return;
    emit sigStatusIcon(QStringLiteral("status_recording"));
    pIcon->show();
    m_recBlink.start();
}

void ClStatusIcon::stopRecording()
{
    QQuickView* pIcon = icon();
    if (!pIcon)
        return;
    pIcon->hide();
    m_recBlink.stop();
}

void ClStatusIcon::blink()
{
    if (QQuickView* pIcon = icon())
        pIcon->setVisible(!pIcon->isVisible());
}
