#ifndef JSONRPCREQUEST_H
#define JSONRPCREQUEST_H

#include "AbsCamSetting.h"
#include "JsonRpcTable.h"

#include <QString>
#include <QVariant>
#include <memory>

// Request half of the JSON-RPC 2.0 codec spoken to the maker's network and UVC cameras.

// Payload of a resolution request: "LIST", "CURRENT" or the resolution to set, and the stream type.
struct _tag_resolution
{
    QString value;
    QString type;
};

// One request in flight. The back end sets the sequence number; makeCmdData fills the rest.
struct _tag_req_cmd
{
    qint32 nId = -1;  // setting identifier; -1 when the identifier has no request form
    qint32 nSeq = -1; // sent as the envelope's "id"
    QString method;
    QString params;                               // the caller's value as text, for the forms that keep it
    std::unique_ptr<_tag_resolution> pResolution; // identifiers 42 and 43
};

// Text of a JSON string's contents: quote, backslash and control characters escaped.
QString jsonEscape(const QString& text);

// The envelope: {"id": <seq>, "jsonrpc": "2.0", "method": "<method>", "params": [<params>]}.
QString buildJsonData(int nSeq, const QString& method, const QString& params);
QString buildEmptyParams();
QString buildGetParams(const QString& value);
QString buildSetParams(const QString& value);
QString buildSetParams(int value);
QString buildActionParams(const QString& value);
QString buildDegreeParams(int value);
QString buildResolutionParams(const _tag_resolution* res);

// True when the target has a request form for the identifier.
bool hasRequestForm(int nId, eJsonRpcTarget target);

// Fills the record for the identifier and value and returns the complete request text. An identifier
// without a form leaves the record's identifier at -1 and yields the envelope with an empty method.
QString makeCmdData(_tag_req_cmd* req, AbsCamSetting::eSETTING_ID id, const QVariant& value, eJsonRpcTarget target);

#endif // JSONRPCREQUEST_H
