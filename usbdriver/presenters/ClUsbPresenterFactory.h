#ifndef CLUSBPRESENTERFACTORY_H
#define CLUSBPRESENTERFACTORY_H

class ClDeviceInfo;
class QObject;

// Makes the presenter the model table names for a key.
class ClUsbPresenterFactory
{
public:
    // The presenter of a key, made with the given Qt parent; null for a key without one.
    static ClDeviceInfo* makePresenter(int key, QObject* parent);
};

#endif // CLUSBPRESENTERFACTORY_H
