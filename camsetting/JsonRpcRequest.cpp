#include "JsonRpcRequest.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace {

QString member(const char* key, const QString& text)
{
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

struct Form
{
    const char* method;
    bool kept;
};

// Method and whether the value's text is kept on the record; null method: no form.
Form formOf(int nId)
{
    switch (nId) {
    case 0: case 1: return {"FRAMERATE", true};
    case 2: return {"VERSION", false};
    case 22: case 23: return {"QUALITY", true};
    case 30: case 31: return {"ZOOM", true};
    case 32: return {"ZOOM", false};
    case 33: case 34: return {"BRIGHTNESS", true};
    case 35: return {"BRIGHTNESS", false};
    case 37: return {"FOCUS", true};
    case 38: case 39: return {"ROTATE", false};
    case 42: return {"RESOLUTION", true};
    case 43: return {"RESOLUTION", false};
    case 46: case 47: case 48: case 55: return {"MODESET", false};
    case 49: case 50: return {"EXTSET", false};
    case 51: return {"MODESTATE", false};
    case 52: return {"EXTSTATE", false};
    case 53: return {"DEFAULTSETTING", false};
    case 54: return {"VERSION", false};
    default: return {nullptr, false};
    }
}

QString paramsOf(_tag_req_cmd* req, int nId, const QVariant& value)
{
    const QString text = value.toString();
    const int number = value.toInt();
    switch (nId) {
    case 0: case 22: case 31: case 34: return buildGetParams(text);
    case 1: case 23: return buildSetParams(text);
    case 2: case 38: return buildEmptyParams();
    case 30: case 33: case 37: return buildActionParams(text);
    case 32: case 35: return buildSetParams(number);
    case 39: return buildDegreeParams(number);
    case 42: case 43:
        req->pResolution.reset(new _tag_resolution{text, QStringLiteral("RTSP")});
        return buildResolutionParams(req->pResolution.get());
    case 46: return compact({{"COLOR", text}});
    case 47: return compact({{"SCENE", text}});
    case 48: return compact({{"PRIORITY", text}});
    case 49:
        return number == -1 ? compact({{"NOISE", QJsonObject{{"auto", true}}}})
                            : compact({{"NOISE", QJsonObject{{"auto", false}, {"pos", number}}}});
    case 50:
        return number == -1 ? compact({{"MAXFRATE", QJsonObject{{"enable", false}}}})
                            : compact({{"MAXFRATE", QJsonObject{{"enable", true}, {"pos", number}}}});
    case 51: case 52: return quoted(text);
    case 55: return compact({{"ANTIFLICKER", text == QLatin1String("true")}});
    default: return QString();
    }
}

} // namespace

QString jsonEscape(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '"': out += QLatin1String("\\\""); break;
        case '\\': out += QLatin1String("\\\\"); break;
        case '\b': out += QLatin1String("\\b"); break;
        case '\f': out += QLatin1String("\\f"); break;
        case '\n': out += QLatin1String("\\n"); break;
        case '\r': out += QLatin1String("\\r"); break;
        case '\t': out += QLatin1String("\\t"); break;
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
    switch (nId) {
    case 0: case 1: case 2: case 22: case 23: case 30: case 33: case 37: case 38: case 39: case 42: case 43:
        return true;
    case 31: case 32: case 34: case 35:
        return target == eJsonRpcTarget::Network;
    default:
        return nId >= 46 && nId <= 55 && target == eJsonRpcTarget::Uvc;
    }
}

QString makeCmdData(_tag_req_cmd* req, AbsCamSetting::eSETTING_ID id, const QVariant& value, eJsonRpcTarget target)
{
    const int nId = int(id);
    if (!hasRequestForm(nId, target))
        return buildJsonData(req->nSeq, QString(), QString());
    const Form form = formOf(nId);
    req->nId = nId;
    req->method = QString::fromLatin1(form.method);
    if (form.kept)
        req->params = value.toString();
    return buildJsonData(req->nSeq, req->method, paramsOf(req, nId, value));
}
