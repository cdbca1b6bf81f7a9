#ifndef CLEVENTPROC_H
#define CLEVENTPROC_H

#include "ClInputEvent.h"

#include <QList>
#include <QObject>
#include <QPointer>

class ClInput;

// Hands the application events of the input thread to the objects registered for their kind, on the GUI thread.
// With mouse events in use, pointer events are made from the window system's mouse events instead.
class ClEventProc : public QObject
{
    Q_OBJECT
public:
    struct stObjectData
    {
        QPointer<QObject> pclObject;
        eTavoEventType eType;
    };

    static ClEventProc* getInstance();

    // The single instance is made by getInstance(); tests make their own.
    explicit ClEventProc(QObject* parent = nullptr);
    ~ClEventProc() override;

    virtual bool initialize();

    void addObject(QObject* pObject, eTavoEventType eType);
    bool hasObject(QObject* pObject) const;
    void removeObject(QObject* pObject, eTavoEventType eType);
    void clearObject();
    void setUseMouseEvent(bool bUse);

    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;

public slots:
    void slotEventProc(QEvent* pEvent);

private:
    void makeInput();
    void dropFilterIfUnused(QObject* pObject);

    QList<stObjectData> m_lstObject;
    QPointer<ClInput> m_pclInput;
    bool m_bUseMouseEvent = false;
};

#endif // CLEVENTPROC_H
