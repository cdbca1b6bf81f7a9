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
// (not JSON at all, cut short, another JSON value, or an object that repeats a key at any depth).
bool replyObject(const QByteArray& body, QJsonObject* out);

// What a reply that was read counts as unless its "result" or an error "CODE" says otherwise: the network
// back end takes it as a success (an error object with only a "MESSAGE", or with neither a "result" array
// nor a non-empty "error" object, is then success); the extension-unit back end as a failure.
enum class eDefault { Success, Failure };

// Reads a reply object into the result record: the sequence number from "id", then element 0 of the
// "result" array (code 0, or -3 when it does not have the identifier's form) or the "error" object (its
// "CODE" and "MESSAGE"; -3 when it holds neither).
void readReply(const QJsonObject& reply, const _tag_req_cmd* req, _tag_res_cmd* res, eDefault outcome);

// Reads a reply body into the result record: readReply on its object; sequence number 0 (that of a reply
// without an id) and code -3 when the body is no JSON object (see replyObject).
void readBody(const QByteArray& body, const _tag_req_cmd* req, _tag_res_cmd* res, eDefault outcome);

// Emits the result record on the back end's signals, by its setting identifier. Identifiers that report
// nothing (no request form, zoom and brightness set) are dropped.
void report(AbsCamSetting* from, const _tag_res_cmd& res);

} // namespace JsonRpcExchange

#endif // JSONRPCEXCHANGE_H
