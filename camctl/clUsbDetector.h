#ifndef CLUSBDETECTOR_H
#define CLUSBDETECTOR_H

#include <QWidget>

// A window for native device-change messages: it handles none of them, so sigChangeDevice() is never emitted.
class clUsbDetector : public QWidget
{
    Q_OBJECT
public:
    explicit clUsbDetector(QWidget* parent = nullptr);

signals:
    void sigChangeDevice();

protected:
    bool nativeEvent(const QByteArray& eventType, void* message, long* result) override;
};

#endif // CLUSBDETECTOR_H
