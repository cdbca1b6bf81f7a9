/*
 * Turns a camera's reply text into a result record and emits that record on a back end's signals.
 * readBody cuts the text at its first NUL, parses it through SafeJson and passes the object to
 * readReply. readReply takes the "id", then hands element 0 of a "result" array to parseJsonResult
 * or reads the "error" object with parseJsonError; the eDefault value settles the code when
 * neither does. report looks the setting identifier up in JsonRpcTable to choose which signal
 * carries which part of the record.
 */
#include "JsonRpcExchange.h"

#include "AbsCamSetting.h"
#include "JsonRpcReply.h"
#include "JsonRpcRequest.h"
#include "JsonRpcTable.h"
#include "SafeJson.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <cstring>

namespace JsonRpcExchange {

namespace {

constexpr int kUnreadable = -3;

QVariant numbersText(qint32 current, qint32 min, qint32 max)
{
    // current 5, min 0 and max 10 give the text "5 0 10".
    return QString::asprintf("%d %d %d", current, min, max);
}

QVariant extStateValue(const _tag_ext_state& st)
{
    return QJsonObject{{"flag", st.flag}, {"min", st.min}, {"max", st.max}, {"pos", st.pos}};
}

} // namespace

bool replyObject(const QByteArray& body, QJsonObject* out)
{
    // qstrnlen stops at the first NUL within the body's size, so a body holding an object followed
    // by a NUL and trailing bytes is parsed as the object alone.
    const int len = int(qstrnlen(body.constData(), uint(body.size())));
    QJsonParseError err;
    const QJsonDocument doc = SafeJson::parse(QByteArray::fromRawData(body.constData(), len), &err);
    if (err.error != QJsonParseError::NoError || !doc.isObject()) {
        *out = QJsonObject();
        return false;
    }
    *out = doc.object();
    return true;
}

void readReply(const QJsonObject& reply, const _tag_req_cmd* req, _tag_res_cmd* res, eDefault outcome)
{
    res->nSeq = reply.value(QLatin1String("id")).toInt(0);
    // Under Success the code is 0 up front, so a reply without result or error counts as done.
    // Under Failure, only the branches below set a code.
    if (outcome == eDefault::Success)
        res->pError->code = 0;
    const QJsonValue result = reply.value(QLatin1String("result"));
    if (result.isArray()) {
        // Only element 0 is read. A -4 that parseJsonResult sets on failure is replaced here by
        // -3.
        const bool ok = parseJsonResult(req, result.toArray().at(0).toObject(), res);
        res->pError->code = ok ? 0 : kUnreadable;
        return;
    }
    const QJsonObject error = reply.value(QLatin1String("error")).toObject();
    if (error.isEmpty()) {
        if (outcome == eDefault::Failure)
            res->pError->code = kUnreadable;
        return;
    }
    // An error object with neither a numeric "CODE" nor a string "MESSAGE" counts as unreadable;
    // one with a message only keeps the code already set.
    if (!parseJsonError(error, res))
        res->pError->code = kUnreadable;
}

void readBody(const QByteArray& body, const _tag_req_cmd* req, _tag_res_cmd* res, eDefault outcome)
{
    QJsonObject reply;
    if (replyObject(body, &reply)) {
        readReply(reply, req, res, outcome);
        return;
    }
    // A reply came, so it has the sequence number of a reply without an id; -1 is kept for no reply at all.
    res->nSeq = 0;
    res->pError->code = kUnreadable;
}

void report(AbsCamSetting* from, const _tag_res_cmd& res)
{
    using S = JsonRpcTable::eReport;
    const JsonRpcTable::stEntry* entry = JsonRpcTable::find(res.nId);
    const quint32 seq = quint32(res.nSeq);
    const quint32 id = quint32(res.nId);
    // Any non-zero code, including -1 for no reply, is reported as failure.
    const quint32 result =
        res.pError && res.pError->code == 0 ? AbsCamSetting::RESULT_OK : AbsCamSetting::RESULT_FAILED;
    switch (entry ? entry->report : S::None) {
    case S::None:
        break;
    case S::Current:
        emit from->onGetResultRecv(seq, id, result, res.pGet ? QVariant(res.pGet->second) : QVariant());
        break;
    case S::ListOrCurrent:
        if (res.pGet)
            emit from->onGetResultRecv(seq, id, result, res.pGet->first.isEmpty() ? res.pGet->second : res.pGet->first);
        else
            emit from->onGetResultRecv(seq, id, result, QVariant());
        break;
    case S::Version:
        if (res.pVersion)
            emit from->onGetResultRecv(seq, id, result, res.pVersion->micon);
        else
            emit from->onSetResultRecv(seq, id, result);
        break;
    case S::Numbers:
        if (res.pZoom)
            emit from->onGetResultRecv(seq, id, result,
                                       numbersText(res.pZoom->current, res.pZoom->min, res.pZoom->max));
        else if (res.pBrightness)
            emit from->onGetResultRecv(
                seq, id, result, numbersText(res.pBrightness->current, res.pBrightness->min, res.pBrightness->max));
        else
            emit from->onGetResultRecv(seq, id, AbsCamSetting::RESULT_FAILED, QVariant());
        break;
    case S::Integer:
        emit from->onGetResultRecv(seq, id, result, int(res.nInteger));
        break;
    case S::ExtState:
        emit from->onGetResultRecv(seq, id, result, res.pExtState ? extStateValue(*res.pExtState) : QVariant());
        break;
    case S::Set:
        emit from->onSetResultRecv(seq, id, result);
        break;
    }
}

} // namespace JsonRpcExchange
