#ifndef ABSCAMSETTING_H
#define ABSCAMSETTING_H

#include "UvcLensWords.h"

#include <QObject>
#include <QVariant>

// Base of the settings back ends: carries one picture setting to the camera and reports the camera's answer
// through the two result signals.
class AbsCamSetting : public QObject
{
    Q_OBJECT
public:
    // Setting identifiers shared by every back end, the request codec and the result signals.
    // Values without a name are reserved.
    enum eSETTING_ID {
        ID_FRAMERATE_GET = 0,
        ID_FRAMERATE_SET = 1,
        ID_VERSION = 2,
        ID_QUALITY_GET = 22,
        ID_QUALITY_SET = 23,
        ID_ZOOM_ACTION = 30,
        ID_ZOOM_GET = 31,
        ID_ZOOM_SET = 32,
        ID_BRIGHTNESS_ACTION = 33,
        ID_BRIGHTNESS_GET = 34,
        ID_BRIGHTNESS_SET = 35,
        ID_FOCUS_ACTION = 37,
        ID_ROTATE_GET = 38,
        ID_ROTATE_SET = 39,
        ID_RESOLUTION_GET = 42,
        ID_RESOLUTION_SET = 43,
        ID_COLOR_MODE_SET = 46,
        ID_SCENE_MODE_SET = 47,
        ID_PRIORITY_MODE_SET = 48,
        ID_NOISE_SET = 49,
        ID_MAXFRATE_SET = 50,
        ID_MODESTATE_GET = 51,
        ID_EXTSTATE_GET = 52,
        ID_DEFAULTSETTING = 53,
        ID_VERSION_EXT = 54,
        ID_ANTIFLICKER_SET = 55,
        ID_MAX = 55,
    };
    Q_ENUM(eSETTING_ID)

    // Result values of both signals.
    enum eRESULT : quint32 {
        RESULT_OK = 0,
        RESULT_FAILED = 3,
    };

    // Sequence number of a result that got no reply (-1 as a signed number).
    static constexpr quint32 SEQ_NO_REPLY = 0xFFFFFFFFu;

    // The lens an action identifier moves (zoom, iris, focus); false for any other identifier.
    static bool lensOf(int nId, UvcLensWords::eLens* pKind);

    explicit AbsCamSetting(QObject* parent = nullptr);
    ~AbsCamSetting() override;

public slots:
    virtual void setup() = 0;
    virtual void teardown() = 0;
    virtual int read(AbsCamSetting::eSETTING_ID id, const QVariant& value) = 0;
    virtual int write(AbsCamSetting::eSETTING_ID id, const QVariant& value) = 0;

signals:
    void onGetResultRecv(quint32 seq, quint32 id, quint32 result, const QVariant& value);
    void onSetResultRecv(quint32 seq, quint32 id, quint32 result);

protected:
    // Forwards this object's two result signals to the same signals of the target, signal to signal, after
    // removing any such forwarding made earlier, so that each result reaches the target once.
    void forwardResultsTo(AbsCamSetting* target);
    // Ends the forwarding made by forwardResultsTo.
    void stopForwardingTo(AbsCamSetting* target);
};

#endif // ABSCAMSETTING_H
