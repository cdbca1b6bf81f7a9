#ifndef CLPRESENTERQ3ZX_H
#define CLPRESENTERQ3ZX_H

#include "ClDeviceInfo.h"

// Presenter of the Q-3zx: protocol version 1, commands on the first bulk pipe pair and pictures (whole JPEGs,
// for picture areas 1 to 3) on the second; model name and versions come from the camera.
class ClPresenterQ3zx : public ClDeviceInfo
{
    Q_OBJECT
public:
    ClPresenterQ3zx(int key, QObject* parent);

    int open() override;
    int CommandPresenter(int number, QVariant& parameter) override;
    int setupEndpoint() override;
    int getPicture(QVariant& parameter) override;
    int getModelName(QVariant& parameter) override;
    int getVersion(QVariant& parameter) override;
    int execCaptureInit() override;
    int getCaptureStatus(QVariant& parameter) override;
    virtual int externalInputCmd(QVariant& parameter);

signals:
    void sigFwUpdateProgress(qint32 lParam, qint32 lStatus);

protected:
    // Everything exchanged while a picture (number 100) is taken goes over the picture roles.
    bool isPictureExchange(const ClUsbCmd& block) const override;

private:
    void chooseArea(const QVariant& parameter);

    int currentCommand = 0;
};

#endif // CLPRESENTERQ3ZX_H
