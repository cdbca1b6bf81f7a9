/*
 * Builds the JSON-RPC request text for one setting identifier. makeCmdData looks up the identifier
 * and target in JsonRpcTable and fills the request record's identifier and method. For the forms
 * that keep it, it also stores the value text, which reply parsing later uses as the query. It
 * then wraps the params that paramsOf builds in the envelope. Params are either assembled as text,
 * with jsonEscape applied to every string value, or compacted from a QJsonObject for the mode
 * forms.
 */
#include "JsonRpcRequest.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace {

QString member(const char* key, const QString& text)
{
    // member("GET", "LIST") gives {"GET": "LIST"}. The text is escaped; the key is not.
    return QStringLiteral("{\"%1\": \"%2\"}").arg(QLatin1String(key), jsonEscape(text));
}

QString member(const char* key, int number)
{
    return QStringLiteral("{\"%1\": %2}").arg(QLatin1String(key)).arg(number);
}

QString compact(const QJsonObject& obj)
{
    return QString::fromUtf8(QJsonDocument(obj).toJson(QJsonDocument::Compact));
}

QString quoted(const QString& text)
{
    return QLatin1Char('"') + jsonEscape(text) + QLatin1Char('"');
}

QString paramsOf(_tag_req_cmd* req, JsonRpcTable::eParams form, const QVariant& value)
{
    using P = JsonRpcTable::eParams;
    // Both conversions are made up front, and each form uses only the one it needs; a non-numeric
    // text gives number 0.
    const QString text = value.toString();
    const int number = value.toInt();
    switch (form) {
    case P::None:
        return QString();
    case P::Empty:
        return buildEmptyParams();
    case P::Get:
        return buildGetParams(text);
    case P::SetText:
        return buildSetParams(text);
    case P::SetNumber:
        return buildSetParams(number);
    case P::Action:
        return buildActionParams(text);
    case P::Degree:
        return buildDegreeParams(number);
    case P::Resolution:
        // The record is stored on the request with type "RTSP", so value "CURRENT" gives {"GET":
        // "CURRENT", "TYPE": "RTSP"}.
        req->pResolution.reset(new _tag_resolution{text, QStringLiteral("RTSP")});
        return buildResolutionParams(req->pResolution.get());
    case P::Color:
        return compact({{"COLOR", text}});
    case P::Scene:
        return compact({{"SCENE", text}});
    case P::Priority:
        return compact({{"PRIORITY", text}});
    case P::Noise:
        // -1 sends auto true with no position. Any other number sends auto false with that
        // position: 3 gives {"NOISE":{"auto":false,"pos":3}}.
        return number == -1 ? compact({{"NOISE", QJsonObject{{"auto", true}}}})
                            : compact({{"NOISE", QJsonObject{{"auto", false}, {"pos", number}}}});
    case P::MaxFrameRate:
        // The sense is reversed from NOISE: -1 sends enable false, and any other number sends
        // enable true with that position.
        return number == -1 ? compact({{"MAXFRATE", QJsonObject{{"enable", false}}}})
                            : compact({{"MAXFRATE", QJsonObject{{"enable", true}, {"pos", number}}}});
    case P::Quoted:
        return quoted(text);
    case P::AntiFlicker:
        return compact({{"ANTIFLICKER", text == QLatin1String("true")}});
    }
    return QString();
}

} // namespace

QString jsonEscape(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '"':
            out += QLatin1String("\\\"");
            break;
        case '\\':
            out += QLatin1String("\\\\");
            break;
        case '\b':
            out += QLatin1String("\\b");
            break;
        case '\f':
            out += QLatin1String("\\f");
            break;
        case '\n':
            out += QLatin1String("\\n");
            break;
        case '\r':
            out += QLatin1String("\\r");
            break;
        case '\t':
            out += QLatin1String("\\t");
            break;
        default:
            if (c.unicode() < 0x20)
                out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
            else
                out += c;
        }
    }
    return out;
}

QString buildJsonData(int nSeq, const QString& method, const QString& params)
{
    // Params go inside the brackets unescaped, so they must already be JSON. nSeq 7, method m and
    // params {} give {"id": 7, "jsonrpc": "2.0", "method": "m", "params": [{}]}.
    return QStringLiteral("{\"%1\": %2, \"%3\": \"%4\", \"%5\": \"%6\", \"%7\": [%8]}")
        .arg(QStringLiteral("id"), QString::number(nSeq), QStringLiteral("jsonrpc"), QStringLiteral("2.0"),
             QStringLiteral("method"), jsonEscape(method), QStringLiteral("params"), params);
}

QString buildEmptyParams()
{
    return QStringLiteral("{}");
}

QString buildGetParams(const QString& value)
{
    return member("GET", value);
}

QString buildSetParams(const QString& value)
{
    return member("SET", value);
}

QString buildSetParams(int value)
{
    return member("SET", value);
}

QString buildActionParams(const QString& value)
{
    return member("ACTION", value);
}

QString buildDegreeParams(int value)
{
    return member("DEGREE", value);
}

QString buildResolutionParams(const _tag_resolution* res)
{
    if (!res)
        return buildEmptyParams();
    QString out = QStringLiteral("{");
    if (!res->value.isEmpty()) {
        // LIST and CURRENT are queries sent under GET; any other value is a resolution sent under
        // SET.
        const bool query = res->value == QLatin1String("LIST") || res->value == QLatin1String("CURRENT");
        out += QStringLiteral("\"%1\": \"%2\"").arg(QLatin1String(query ? "GET" : "SET"), jsonEscape(res->value));
    }
    if (!res->type.isEmpty()) {
        if (!res->value.isEmpty())
            out += QLatin1String(", ");
        out += QStringLiteral("\"TYPE\": \"%1\"}").arg(jsonEscape(res->type));
    }
    return out;
}

bool hasRequestForm(int nId, eJsonRpcTarget target)
{
    return JsonRpcTable::find(nId, target) != nullptr;
}

QString makeCmdData(_tag_req_cmd* req, AbsCamSetting::eSETTING_ID id, const QVariant& value, eJsonRpcTarget target)
{
    const JsonRpcTable::stEntry* entry = JsonRpcTable::find(int(id), target);
    // Without a form, the record keeps identifier -1 and the envelope has an empty method and
    // "params": [].
    if (!entry)
        return buildJsonData(req->nSeq, QString(), QString());
    req->nId = int(id);
    req->method = QString::fromLatin1(entry->method);
    // The kept text is what the reply parsers later match as the query, such as "ALL" or
    // "CURRENT".
    if (entry->keepsValue)
        req->params = value.toString();
    return buildJsonData(req->nSeq, req->method, paramsOf(req, entry->params, value));
}
