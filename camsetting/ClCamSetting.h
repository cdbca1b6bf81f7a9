#ifndef CLCAMSETTING_H
#define CLCAMSETTING_H

#include "AbsCamSetting.h"

#include <QString>

// The settings proxy: the one object through which the user interface reaches the back end of the current
// camera. It forwards the four operations to the active back end (a network camera's requests through
// ClCgiRequestQueue, where they wait their turn), and every result of that back end is re-emitted on the GUI thread
// through its own two signals.
class ClCamSetting : public AbsCamSetting
{
    Q_OBJECT
public:
    static ClCamSetting* getInstance();

    AbsCamSetting* activeBackEnd() const { return m_pclSetting; }

    // Factory key for a camera record: "std_cam", "doc_cgi", "doc_uvc", "q27_cam", or empty for none.
    static QString backEndKey(int nType, int nLink);

public slots:
    void setup() override;
    void teardown() override;
    int read(AbsCamSetting::eSETTING_ID id, const QVariant& value) override;
    int write(AbsCamSetting::eSETTING_ID id, const QVariant& value) override;

    // The current camera or its state changed: tears down the back end in use and, for a connected camera,
    // picks and sets up the one that fits its type and link.
    void visualPresenterChanged();

signals:
    // visualPresenterChanged() has picked or dropped its back end: activeBackEnd() is the current camera's.
    void backEndChanged();

private:
    ClCamSetting() = default;
    // The back end that fits the current camera; null for none or for a camera not connected.
    static AbsCamSetting* backEndOfCurrentCamera();

    AbsCamSetting* m_pclSetting = nullptr;
};

#endif // CLCAMSETTING_H
