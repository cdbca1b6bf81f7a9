#ifndef CLNETWORKCONTROLS_H
#define CLNETWORKCONTROLS_H

#include "AbsCamSetting.h"

#include <QList>
#include <QObject>
#include <QPair>
#include <QVariant>

#include <optional>

// The camera-control bar's requests to a network camera, which takes one request at a time: what is asked while
// a request is out waits until the back end is idle. Of a knob moved several times only its latest place goes,
// so the camera ends where the knob ends; steps go each in turn, in the order pressed, and the camera's values
// are read after them. Nothing waits while the camera has no back end. GUI thread only.
class ClNetworkControls : public QObject
{
    Q_OBJECT
public:
    explicit ClNetworkControls(QObject* parent = nullptr);

    void setZoom(int value);
    void setIris(int value);
    void autoFocus();
    // One step towards tele (direction above 0) or wide, or brighter or darker: for a camera whose place is not
    // known. The camera's values are read again after it.
    void stepZoom(int direction);
    void stepIris(int direction);
    // Asks the camera for its zoom; its answer asks for the brightness (the bar's controller).
    void readValues();

public slots:
    // Sends the next request when the back end is idle; forgets everything while it has no camera.
    void flush();

private:
    void clear();

    std::optional<int> m_zoom;
    std::optional<int> m_iris;
    QList<QPair<AbsCamSetting::eSETTING_ID, QString>> m_steps;
    bool m_bAutoFocus = false;
    bool m_bRead = false;
};

#endif // CLNETWORKCONTROLS_H
