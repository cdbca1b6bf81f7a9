#ifndef SCREENHUB_H
#define SCREENHUB_H

#include "TvCmd.h"
#include "clScreenCapture.h"

#include <QList>
#include <QObject>
#include <QPixmap>

// Plays the hub's part of a recording: every frame request is answered, inside its emit, with a grab of the
// screen scaled to the wanted size (or to `fallback` when the request names none), marked refused when the screen
// cannot be grabbed for the rest of the run.
class ScreenHub : public QObject
{
    Q_OBJECT
public:
    explicit ScreenHub(clScreenCapture* capture, QSize fallback = QSize()) : m_pCapture(capture), m_fallback(fallback)
    {
    }
    int answered = 0;
    int pictures = 0;
    QList<TV_CMD> received;
signals:
    void sigSendCmd(TV_CMD cmd);
public slots:
    void slotRecvCmd(TV_CMD cmd)
    {
        if (!TvCmd::is(cmd, TvCmdId::REC_FRAME_REQUEST)) {
            received << cmd;
            return;
        }
        QSize size = cmd.value(TvCmdKey::PARAM2).toSize();
        if (size.width() < 1 || size.height() < 1)
            size = m_fallback;
        QPixmap frame = m_pCapture->getScreenCapture(0);
        if (!frame.isNull() && size.isValid())
            frame = frame.scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        ++answered;
        pictures += frame.isNull() ? 0 : 1;
        TV_CMD reply = cmd;
        reply.insert(TvCmdKey::PARAM2, frame);
        if (frame.isNull() && m_pCapture->screenRefused())
            reply.insert(TvCmdKey::REFUSED, true);
        emit sigSendCmd(reply);
    }

private:
    clScreenCapture* m_pCapture;
    QSize m_fallback;
};

#endif // SCREENHUB_H
