#ifndef CLDOCUVCSETTING_H
#define CLDOCUVCSETTING_H

#include "ClQueuedCamSetting.h"
#include "ClUvcTypes.h"
#include "JsonRpcReply.h"
#include "JsonRpcRequest.h"
#include "TvCmd.h"

#include <QList>
#include <QMetaObject>
#include <QSize>
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>

class ClUvcDriver;

// Settings back end of the maker's UVC document cameras. JSON requests are queued for a pool worker that
// carries them through the camera's extension unit; presenter codes go synchronously to the UVC driver; lens
// commands of cameras that take no JSON for them are emitted as command messages and acknowledged at once.
// The driver is not owned. Whoever deletes it first hands a null driver to setUvcInstance, which returns
// only once no request in flight uses the old one.
class ClDocUvcSetting : public ClQueuedCamSetting
{
    Q_OBJECT
public:
    static constexpr int kTimeoutMs = 10000;
    static constexpr int kRetryDelayMs = 1000;

    static ClDocUvcSetting* getInstance();
    ~ClDocUvcSetting() override;

    // Request text for the identifier and value; fills the record.
    QString makeCmdData(_tag_req_cmd* req, AbsCamSetting::eSETTING_ID id, const QVariant& value);

    // Forgets the driver held (waiting for a request in flight that uses it), then keeps the given driver
    // and product when the product is a model of ClUvcModelTable. GUI thread.
    void setUvcInstance(ClUvcDriver* driver, quint16 product);
    // The held driver's product id as a signed 16-bit number; 0 without a driver.
    int getProductNum() const;
    QList<stMEDIACONFIG> getStreamConfigList() const;
    // The driver's stream size; an invalid size without a driver.
    QSize getStreamResolution() const;

    // Presenter codes, synchronous on the caller's thread; both return 0. read fills the 64-bit value and,
    // when given, the range; the flag is handed to the driver unchanged.
    virtual int read(int code, qint64* value, bool* flag, stCOMMANDCONFIG* range);
    virtual int write(int code, int value, int unused1, int unused2);

    // The lens command message of a write that is not queued (empty for identifiers without one).
    static TV_CMD lensCommand(int nId, const QVariant& value);

    // Pause before the second attempt of an extension-unit transfer.
    void setRetryDelayMs(int ms) { m_nRetryDelayMs = ms; }

signals:
    void sigSendCmd(TV_CMD cmd);

public slots:
    void setup() override;
    void teardown() override;
    int read(AbsCamSetting::eSETTING_ID id, const QVariant& value) override;
    int write(AbsCamSetting::eSETTING_ID id, const QVariant& value) override;

    void slotPostTimeout() override;
    void slotProcResult(TAG_RES_CMD* pReqCmd);

protected:
    void processRequest(const stCmdReq& req) override;

private:
    ClDocUvcSetting();

    // Sets the pending request unless one is pending already.
    bool putPending(std::unique_ptr<_tag_req_cmd> req);
    std::unique_ptr<_tag_req_cmd> takePending();
    // Carries the request text and returns the reply text (empty when none); false when the request ends
    // without a reply to report now.
    bool exchange(quint16 product, const stCmdReq& req, const QString& text, QString* reply);
    bool sendRequest(const QString& text);
    bool fetchReply(QString* reply);
    // Sleeps the retry delay; wakes early when the driver is detached.
    void retryPause();
    void reportReply(const QString& reply);
    void detachDriver();

    std::unique_ptr<_tag_req_cmd> m_pPending; // under queueLock()
    std::mutex m_driverLock;                  // guards storing the driver, for the pause's wake-up
    std::condition_variable m_driverGone;
    std::atomic<ClUvcDriver*> m_pDriver{nullptr};
    std::atomic<quint16> m_nProduct{0};
    QMetaObject::Connection m_driverDestroyed;
    std::atomic<int> m_nRetryDelayMs{kRetryDelayMs};
};

#endif // CLDOCUVCSETTING_H
