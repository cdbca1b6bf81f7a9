#ifndef CLDOCUVCSETTING_H
#define CLDOCUVCSETTING_H

#include "ClUvcTypes.h"

#include <QObject>

class ClUvcDriver;

// Settings back end of the maker's UVC document cameras: holds the UVC driver of the open camera (not owned)
// and runs presenter codes on it, synchronously on the caller's thread.
class ClDocUvcSetting : public QObject
{
    Q_OBJECT
public:
    static ClDocUvcSetting* getInstance();

    // Forgets the driver it held, then keeps the given one for products 31 to 34. A null driver and 0 forget.
    void setUvcInstance(void* driver, quint16 product);
    // The held driver's product id as a signed 16-bit number; 0 without a driver.
    int getProductNum() const;

    // Presenter code on the held driver: value in and out, automatic flag, range record. Always 0.
    virtual int read(int code, long* value, bool* flag, stCOMMANDCONFIG* range);
    // Presenter code with a value; the two last ints are not used. Always 0.
    virtual int write(int code, int value, int unused1, int unused2);

private:
    ClDocUvcSetting() = default;

    ClUvcDriver* m_pDriver = nullptr;
    quint16 m_usProduct = 0;
};

#endif // CLDOCUVCSETTING_H
