#ifndef CLUSBMODELTABLE_H
#define CLUSBMODELTABLE_H

#include <QList>
#include <QString>

#include <functional>
#include <initializer_list>

class ClDeviceInfo;
class QObject;

// The presenter class of a camera model.
enum class UsbPresenterKind {
    None, // listed by the enumeration, no presenter
    Q3t,
    V20k,
    V60k,
    V500,
    GG7,
    Q3zx,
    Q27,
};

// One supported vendor-USB camera model.
struct UsbCameraModel
{
    int key;          // vendor id in the upper 16 bits, product id in the lower
    const char* name; // the model's name; what a fixed-name presenter reports as number 107
    UsbPresenterKind presenter;
    int protocol; // protocol version of the camera's own commands; 0 without a presenter
};

// Builds a presenter for a key; null for a key it does not serve.
using UsbPresenterFactory = std::function<ClDeviceInfo*(int key, QObject* parent)>;

// The supported vendor-USB camera models, in the driver's enumeration order; the supported keys, the presenter of
// a key (made by ClUsbPresenterFactory) and the keys each presenter opens all come from here. Plain data.
class ClUsbModelTable
{
public:
    static const QList<UsbCameraModel>& models();
    // The model of a key; null for an unsupported key.
    static const UsbCameraModel* find(int key);
    static QList<int> supportedKeys();
    // The keys whose model has one of these presenters.
    static QList<int> keysOf(std::initializer_list<UsbPresenterKind> kinds);
    // The name of the first model with this presenter; empty for none.
    static QString nameOf(UsbPresenterKind presenter);
};

#endif // CLUSBMODELTABLE_H
