#ifndef CLCGIREQUESTQUEUE_H
#define CLCGIREQUESTQUEUE_H

#include "AbsCamSetting.h"

#include <QList>
#include <QObject>
#include <QVariant>

class ClDocCgiSetting;

// The turn of every request to a network camera. The network back end carries one request at a time and refuses
// one asked while another is out; whoever asks through this queue (the settings proxy, and so the camera-setting
// panel, and the camera-control bar) waits its turn instead, in the order asked, and goes as soon as the request
// before it has ended (answered, failed or timed out). Nothing waits while the back end has no camera: what waits
// is forgotten when it loses one. GUI thread only.
class ClCgiRequestQueue : public QObject
{
    Q_OBJECT
public:
    // The queue in front of ClDocCgiSetting::getInstance().
    static ClCgiRequestQueue* getInstance();

    explicit ClCgiRequestQueue(ClDocCgiSetting* backEnd, QObject* parent = nullptr);

    // Sends the request at once when the back end is free and nothing waits, else keeps it for its turn. The back
    // end's answer when sent at once (0 sent, -1 refused), 0 when kept, -1 when the back end has no camera.
    int send(AbsCamSetting::eSETTING_ID id, const QVariant& value);
    // The same for a request of which only the latest counts (a knob's place, a look at the camera's values): one
    // of the same identifier still waiting is dropped, and this one waits at the end.
    int sendLatest(AbsCamSetting::eSETTING_ID id, const QVariant& value);

    // The requests waiting for their turn, not counting the one out.
    int waiting() const { return m_waiting.size(); }

private:
    struct stRequest
    {
        AbsCamSetting::eSETTING_ID id;
        QVariant value;
    };

    // Sends the waiting requests while the back end is free; forgets them when it has no camera.
    void sendWaiting();

    ClDocCgiSetting* m_pBackEnd;
    QList<stRequest> m_waiting;
};

#endif // CLCGIREQUESTQUEUE_H
