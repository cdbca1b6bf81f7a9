#ifndef CLDOCCGISETTING_H
#define CLDOCCGISETTING_H

#include "AbsCamSetting.h"
#include "JsonRpcReply.h"
#include "JsonRpcRequest.h"

#include <QPointer>
#include <memory>

class ClCamSetting;
class QNetworkAccessManager;
class QNetworkReply;
class QTimer;

// Settings back end of network document cameras: one JSON-RPC 2.0 request at a time, posted to
// "http://<camera>/cgi-bin", answered within the time-out or reported as failed.
class ClDocCgiSetting : public AbsCamSetting
{
    Q_OBJECT
public:
    static constexpr int kDefaultTimeoutMs = 10000;
    // Largest reply body read; a camera sending more is cut off and the request fails.
    static constexpr qint64 kMaxReplyBytes = 1 << 20;

    static ClDocCgiSetting* getInstance();
    ~ClDocCgiSetting() override;

    // Request text for the identifier and value; fills the record.
    QString makeCmdData(_tag_req_cmd* req, AbsCamSetting::eSETTING_ID id, const QVariant& value);

    // Time a request may take; takes effect at the next setup.
    void setTimeoutMs(int ms) { m_nTimeoutMs = ms; }
    int timeoutMs() const { return m_nTimeoutMs; }

    bool isBusy() const { return m_pPending != nullptr; }

signals:
    // The request out has been answered, failed or been dropped, and no other has gone since: isBusy() is false.
    void idle();

public slots:
    void setup() override;
    void teardown() override;
    int read(AbsCamSetting::eSETTING_ID id, const QVariant& value) override;
    int write(AbsCamSetting::eSETTING_ID id, const QVariant& value) override;
    virtual bool isDisconnect();

    void slotProcResult(TAG_RES_CMD* pRes);
    void slotPostTimeout();
    void slotPostFin(QNetworkReply* pclReply);

private:
    ClDocCgiSetting();
    void dropPending();

    ClCamSetting* m_pclProxy;
    std::unique_ptr<_tag_req_cmd> m_pPending;
    QNetworkAccessManager* m_pclManager = nullptr;
    QPointer<QNetworkReply> m_pclReply;
    QString m_qstrAddress;
    QTimer* m_pclTimer = nullptr;
    qint32 m_nCounter = 0;
    int m_nTimeoutMs = kDefaultTimeoutMs;
};

#endif // CLDOCCGISETTING_H
