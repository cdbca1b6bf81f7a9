#ifndef CLTABABST_H
#define CLTABABST_H

#include <QObject>

// One tab of the settings tool as the main dialog drives it.
class ClTabAbst : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    // The tab's OK work; a tab that has finished emits sigEnd before it returns. False stops the OK sequence.
    virtual bool procPushedOK() = 0;
    // The tab holds edits that are not stored yet.
    virtual bool isChanged() = 0;
    // Restores the tab's defaults; a tab without any has nothing to do.
    virtual bool procPushedDefault() { return false; }

public slots:
    // The tab's page has become the current page.
    virtual void slotClickedTab() {}

signals:
    void sigReqSendDaemon(const char* pchPacket, uint ulLength);
    void sigEnd(ClTabAbst* pclOwn);
};

#endif // CLTABABST_H
