#ifndef SCREENHUB_H
#define SCREENHUB_H

#include "AbsPictureSource.h"
#include "TvCmd.h"
#include "clScreenCapture.h"

#include <QImage>
#include <QList>
#include <QObject>

// Plays the hub's part of a recording: keeps the recorder's commands, and is its picture source, the screen as the
// screen capture grabs it for a recording (scaled to the wanted size, or to `fallback` when none is asked).
class ScreenHub : public QObject, public AbsPictureSource
{
    Q_OBJECT
public:
    explicit ScreenHub(clScreenCapture* capture, QSize fallback = QSize()) : m_pCapture(capture), m_fallback(fallback)
    {
    }
    int answered = 0;
    int pictures = 0;
    QList<TV_CMD> received;

    QImage picture(const QSize& wanted) override
    {
        const QSize size = wanted.width() < 1 || wanted.height() < 1 ? m_fallback : wanted;
        const QImage frame = m_pCapture->recordingPicture(0, size);
        ++answered;
        pictures += frame.isNull() ? 0 : 1;
        return frame;
    }
    bool refused() override { return m_pCapture->screenRefused(); }

signals:
    void sigSendCmd(TV_CMD cmd);
public slots:
    void slotRecvCmd(TV_CMD cmd) { received << cmd; }

private:
    clScreenCapture* m_pCapture;
    QSize m_fallback;
};

#endif // SCREENHUB_H
