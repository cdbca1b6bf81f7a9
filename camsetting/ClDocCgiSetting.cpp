#include "ClDocCgiSetting.h"

#include "CamLogLine.h"
#include "ClCamSetting.h"
#include "ClCurrentCamera.h"
#include "JsonRpcExchange.h"

#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

namespace {

// The camera could not be reached or did not answer (an HTTP status, or a reply given up here, is an answer).
bool isNetworkFailure(QNetworkReply::NetworkError error)
{
    return error > QNetworkReply::NoError && error < QNetworkReply::ProxyConnectionRefusedError
        && error != QNetworkReply::OperationCanceledError;
}

} // namespace

ClDocCgiSetting* ClDocCgiSetting::getInstance()
{
    static ClDocCgiSetting l_instance;
    return &l_instance;
}

ClDocCgiSetting::ClDocCgiSetting() : m_pclProxy(ClCamSetting::getInstance())
{
    qRegisterMetaType<QNetworkReply*>("QNetworkReply*");
}

ClDocCgiSetting::~ClDocCgiSetting()
{
    dropPending();
    delete m_pclTimer;
    delete m_pclManager;
}

QString ClDocCgiSetting::makeCmdData(_tag_req_cmd* req, AbsCamSetting::eSETTING_ID id, const QVariant& value)
{
    return ::makeCmdData(req, id, value, eJsonRpcTarget::Network);
}

bool ClDocCgiSetting::isDisconnect()
{
    return m_qstrAddress.isNull();
}

void ClDocCgiSetting::setup()
{
    stSettingCameraInfo info;
    if (!ClCurrentCamera::current(&info)) {
        CAM_LOG(QStringLiteral("\n######### Error: Not found any camera device!!!"));
        return;
    }
    if (info.nConnect != ClCurrentCamera::CONNECTED) {
        CAM_LOG(QStringLiteral("\n######### Error: Camera has not connected yet!!!"));
        return;
    }
    // A second setup without teardown starts over cleanly.
    if (m_pclManager)
        teardown();
    m_qstrAddress = QHostAddress(info.nIpv4).toString();
    m_pclManager = new QNetworkAccessManager;
    connect(m_pclManager, &QNetworkAccessManager::finished, this, &ClDocCgiSetting::slotPostFin);
    m_pclTimer = new QTimer;
    m_pclTimer->setInterval(m_nTimeoutMs);
    connect(m_pclTimer, &QTimer::timeout, this, &ClDocCgiSetting::slotPostTimeout);
    forwardResultsTo(m_pclProxy);
}

void ClDocCgiSetting::teardown()
{
    stopForwardingTo(m_pclProxy);
    // A request still in flight is forgotten: it is never reported and blocks nothing later.
    dropPending();
    // A listener may tear down from inside a result, that is inside the manager's or the timer's own
    // signal: both go once control is back in the event loop, and nothing of theirs reaches us before.
    for (QObject* obj : {static_cast<QObject*>(m_pclTimer), static_cast<QObject*>(m_pclManager)}) {
        if (obj) {
            obj->disconnect(this);
            obj->deleteLater();
        }
    }
    m_pclTimer = nullptr;
    m_pclManager = nullptr;
    m_qstrAddress = QString();
    emit idle();
}

// Aborts and forgets the outstanding reply and the pending request, without a report.
void ClDocCgiSetting::dropPending()
{
    m_pPending.reset();
    if (m_pclTimer)
        m_pclTimer->stop();
    QNetworkReply* reply = m_pclReply;
    m_pclReply = nullptr;
    if (reply) {
        reply->abort();
        reply->deleteLater();
    }
}

int ClDocCgiSetting::write(AbsCamSetting::eSETTING_ID id, const QVariant& value)
{
    return read(id, value);
}

int ClDocCgiSetting::read(AbsCamSetting::eSETTING_ID id, const QVariant& value)
{
    // A setting the network camera has no request for would go out with an empty method.
    if (!hasRequestForm(int(id), eJsonRpcTarget::Network)) {
        CAM_LOG(QStringLiteral("No network camera request for setting %1").arg(int(id)));
        return -1;
    }
    if (m_pPending) {
        qDebug() << "cgi command vanish!";
        return -1;
    }
    if (!m_pclManager || isDisconnect())
        return -1;
    std::unique_ptr<_tag_req_cmd> req(new _tag_req_cmd);
    req->nSeq = ++m_nCounter;
    const QString text = makeCmdData(req.get(), id, value);
    CAM_LOG(text);

    QNetworkRequest request(QUrl(QStringLiteral("http://") + m_qstrAddress + QStringLiteral("/cgi-bin")));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    if (m_pclReply) {
        qDebug() << "cgi request vanish!!";
        return -1;
    }
    m_pPending = std::move(req);
    m_pclReply = m_pclManager->post(request, text.toUtf8());
    m_pclReply->ignoreSslErrors();
    // Aborting finishes the reply with an error: the request is reported as failed.
    QNetworkReply* reply = m_pclReply;
    // No more is held than the largest reply read: a camera sending more fills the buffer and is cut off.
    reply->setReadBufferSize(kMaxReplyBytes + 1);
    connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 received, qint64 total) {
        if (received > kMaxReplyBytes || total > kMaxReplyBytes)
            reply->abort();
    });
    m_pclTimer->start();
    return 0;
}

void ClDocCgiSetting::slotPostFin(QNetworkReply* pclReply)
{
    if (!pclReply)
        return;
    pclReply->deleteLater();
    // Only the outstanding reply answers the pending request; a reply that was given up is discarded.
    if (pclReply != m_pclReply || !m_pPending)
        return;
    m_pclReply = nullptr;
    m_pclTimer->stop();

    std::unique_ptr<_tag_res_cmd> res(new _tag_res_cmd(m_pPending->nId));
    const QByteArray body = pclReply->readAll();
    const QNetworkReply::NetworkError error = pclReply->error();
    CAM_LOG(QString::fromUtf8(body.constData(), int(qstrnlen(body.constData(), uint(body.size())))));
    // A reply that is no JSON object is a failure, never a success; so is one too large, whole before its size
    // was seen.
    if (error == QNetworkReply::NoError && body.size() > kMaxReplyBytes)
        CAM_LOG(
            QStringLiteral("HTTP reply from %1 refused: more than %2 bytes").arg(m_qstrAddress).arg(kMaxReplyBytes));
    else if (error == QNetworkReply::NoError)
        JsonRpcExchange::readBody(body, m_pPending.get(), res.get(), JsonRpcExchange::eDefault::Success);
    else
        CAM_LOG(
            QStringLiteral("HTTP request to %1 failed: %2").arg(m_qstrAddress, camLogText(pclReply->errorString())));
    m_pPending.reset();
    slotProcResult(res.release());
    if (isNetworkFailure(error))
        ClCurrentCamera::unanswered();
    // A listener of the result may have sent the next request already.
    if (!m_pPending)
        emit idle();
}

// The pending request is given up and reported as failed.
void ClDocCgiSetting::slotPostTimeout()
{
    const bool bPending = m_pPending != nullptr;
    const qint32 nId = bPending ? m_pPending->nId : -1;
    dropPending();
    if (!bPending)
        return;
    slotProcResult(new _tag_res_cmd(nId));
    ClCurrentCamera::unanswered();
    if (!m_pPending)
        emit idle();
}

void ClDocCgiSetting::slotProcResult(TAG_RES_CMD* pRes)
{
    std::unique_ptr<_tag_res_cmd> res(pRes);
    if (res)
        JsonRpcExchange::report(this, *res);
}
