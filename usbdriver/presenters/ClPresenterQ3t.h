#ifndef CLPRESENTERQ3T_H
#define CLPRESENTERQ3T_H

#include "ClDeviceInfo.h"

// Presenter of the Q-3t family: protocol version 1 on one bulk pipe pair; pictures arrive without their JPEG
// header, which the presenter puts in front and patches with the announced size.
class ClPresenterQ3t : public ClDeviceInfo
{
    Q_OBJECT
public:
    ClPresenterQ3t(int key, QObject* parent);

    int open() override;
    int CommandPresenter(int number, QVariant& parameter) override;
    int setupEndpoint() override;
    int getPicture(QVariant& parameter) override;
    int getModelName(QVariant& parameter) override;
    int getVersion(QVariant& parameter) override;
    virtual int externalInputCmd(QVariant& parameter);

protected:
    bool isPictureExchange(const ClUsbCmd& block) const override;
};

#endif // CLPRESENTERQ3T_H
