#ifndef JSONRPCEXCHANGE_H
#define JSONRPCEXCHANGE_H

#include <QByteArray>
#include <QJsonObject>

class AbsCamSetting;
struct _tag_req_cmd;
struct _tag_res_cmd;

// What the JSON-RPC back ends do with a camera's reply once it has arrived, and how they report a result.
namespace JsonRpcExchange {

// The reply object of a reply text, read up to its first NUL byte. False when the text is not a JSON object
// (not JSON at all, cut short, or another JSON value).
bool replyObject(const QByteArray& body, QJsonObject* out);

// How a reply without a "result" array and without a non-empty "error" object ends.
enum class eNoOutcome { Success, Failure };

// Reads a reply object into the result record: the sequence number from "id", then element 0 of the
// "result" array (code 0, or -3 when it does not have the identifier's form) or the "error" object (its
// "CODE" and "MESSAGE"; -3 when it holds neither).
void readReply(const QJsonObject& reply, const _tag_req_cmd* req, _tag_res_cmd* res, eNoOutcome noOutcome);

// Emits the result record on the back end's signals, by its setting identifier. Identifiers that report
// nothing (no request form, zoom and brightness set) are dropped.
void report(AbsCamSetting* from, const _tag_res_cmd& res);

} // namespace JsonRpcExchange

#endif // JSONRPCEXCHANGE_H
