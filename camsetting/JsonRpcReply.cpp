/*
 * Parses the first element of a reply's "result" array into the result record, in the form that
 * JsonRpcTable gives for the record's setting identifier. parseJsonResult puts an empty request in
 * place of a null one and sets code -4 when dispatch fails. For the query, version, zoom and
 * brightness forms, dispatch makes the sub-record through attach and drops it again when its
 * parser fails. The numeric forms run readNumbers over a field table, which reads every field for
 * "ALL" or the one field the query names. parseJsonError reads both error and status objects.
 */
#include "JsonRpcReply.h"

#include "JsonRpcRequest.h"
#include "JsonRpcTable.h"

#include <QDebug>
#include <QJsonArray>
#include <cmath>

namespace {

constexpr int kResultFormError = -4;

bool numberAt(const QJsonObject& obj, const char* key, qint32* out)
{
    const QJsonValue v = obj.value(QLatin1String(key));
    if (!v.isDouble())
        return false;
    *out = v.toInt();
    return true;
}

bool stringAt(const QJsonObject& obj, const char* key, QString* out)
{
    const QJsonValue v = obj.value(QLatin1String(key));
    if (!v.isString())
        return false;
    *out = v.toString();
    return true;
}

// Reads all keys for "ALL", or the one key the query named; anything else fails.
template <typename Field>
bool readNumbers(const QString& query, const QJsonObject& obj, const Field* fields, int count)
{
    if (query == QLatin1String("ALL")) {
        bool ok = true;
        // Every field is read even after one fails, because read comes before && ok. "ALL" thus
        // fills all it can, yet fails if any field is missing.
        for (int i = 0; i < count; ++i)
            ok = fields[i].read(obj) && ok;
        return ok;
    }
    for (int i = 0; i < count; ++i) {
        if (query == QLatin1String(fields[i].key))
            return fields[i].read(obj);
    }
    // A query that names no field, such as "LIST" for brightness, fails.
    return false;
}

struct IntField
{
    const char* key;
    qint32* target;
    bool read(const QJsonObject& obj) const { return numberAt(obj, key, target); }
};

struct ZoomField
{
    const char* key;
    qint32* target;
    double* real;
    bool read(const QJsonObject& obj) const
    {
        // MAGNIFICATION keeps a double, truncated toward zero: 2.7 becomes 2.0 and -1.5 becomes
        // -1.0.
        if (!real)
            return numberAt(obj, key, target);
        const QJsonValue v = obj.value(QLatin1String(key));
        if (!v.isDouble())
            return false;
        *real = std::trunc(v.toDouble());
        return true;
    }
};

// Takes the first of the four modes that is present as an object. If its state cannot be read, the
// function returns without a record rather than trying the next mode.
void parseModeState(const QJsonObject& obj, _tag_res_cmd* res)
{
    for (const char* name : {"COLOR", "SCENE", "PRIORITY", "ANTIFLICKER"}) {
        const QJsonValue v = obj.value(QLatin1String(name));
        if (!v.isObject())
            continue;
        const QJsonObject mode = v.toObject();
        const QString key = QLatin1String(name);
        QString state;
        const QJsonValue enable = mode.value(QLatin1String("enable"));
        // ANTIFLICKER reports its enable flag as "true" or "false". PRIORITY with enable false
        // reports "Disable", so {"PRIORITY": {"enable": false}} gives ("PRIORITY", "Disable").
        // Otherwise the "selection" text is the state.
        if (key == QLatin1String("ANTIFLICKER")) {
            if (!enable.isBool())
                return;
            state = QLatin1String(enable.toBool() ? "true" : "false");
        } else if (key == QLatin1String("PRIORITY") && enable.isBool() && !enable.toBool()) {
            state = QStringLiteral("Disable");
        } else if (!stringAt(mode, "selection", &state)) {
            return;
        }
        res->pGet.reset(new _tag_res_get{key, state});
        return;
    }
}

bool parseExtState(const QJsonObject& obj, _tag_res_cmd* res)
{
    QJsonObject taken;
    const char* flagKey;
    // NOISE is tried before MAXFRATE. The flag is "auto" for NOISE and "enable" for MAXFRATE, and
    // a missing flag reads as false.
    if (obj.value(QLatin1String("NOISE")).isObject()) {
        taken = obj.value(QLatin1String("NOISE")).toObject();
        flagKey = "auto";
    } else if (obj.value(QLatin1String("MAXFRATE")).isObject()) {
        taken = obj.value(QLatin1String("MAXFRATE")).toObject();
        flagKey = "enable";
    } else {
        return false;
    }
    res->pExtState.reset(new _tag_ext_state);
    res->pExtState->flag = taken.value(QLatin1String(flagKey)).toBool(false);
    const QJsonValue params = taken.value(QLatin1String("params"));
    // Without a "params" array the limits stay -1. With one, min comes from element 0, max from
    // element 1 and pos from element 2; an element that is absent gives 0.
    if (params.isArray()) {
        const QJsonArray arr = params.toArray();
        res->pExtState->min = arr.at(0).toObject().value(QLatin1String("min")).toInt();
        res->pExtState->max = arr.at(1).toObject().value(QLatin1String("max")).toInt();
        res->pExtState->pos = arr.at(2).toObject().value(QLatin1String("pos")).toInt();
    }
    return true;
}

bool parseUvcVersion(const QJsonObject& obj, _tag_res_cmd* res)
{
    res->pVersion.reset(new _tag_res_version);
    // CX3 does not affect the result; only MICON does, and the version record stays even when
    // MICON is missing.
    stringAt(obj, "CX3", &res->pVersion->mainFpga);
    return stringAt(obj, "MICON", &res->pVersion->micon);
}

template <typename Record>
bool attach(std::unique_ptr<Record>& slot, bool (*parse)(const QJsonObject&, Record*), const QJsonObject& obj)
{
    slot.reset(new Record);
    if (parse(obj, slot.get()))
        return true;
    // On a failed parse the sub-record is released, so report finds no record for it.
    slot.reset();
    return false;
}

template <typename Record>
bool attach(std::unique_ptr<Record>& slot, bool (*parse)(const _tag_req_cmd*, const QJsonObject&, Record*),
            const _tag_req_cmd* req, const QJsonObject& obj)
{
    slot.reset(new Record);
    if (parse(req, obj, slot.get()))
        return true;
    slot.reset();
    return false;
}

bool dispatch(const _tag_req_cmd* req, const QJsonObject& obj, _tag_res_cmd* res)
{
    using R = JsonRpcTable::eReply;
    const JsonRpcTable::stEntry* entry = JsonRpcTable::find(res->nId);
    switch (entry ? entry->reply : R::None) {
    case R::None:
        return false;
    case R::Query:
        return attach(res->pGet, &parseGetResults, req, obj);
    case R::Version:
        return attach(res->pVersion, &parseVersionResults, obj);
    case R::Zoom:
        return attach(res->pZoom, &parseZoomResults, req, obj);
    case R::Brightness:
        return attach(res->pBrightness, &parseBrightnessResults, req, obj);
    case R::Integer:
        return parseIntegerResults(obj, res->nInteger);
    case R::ModeState:
        // Mode state always counts as read, even when no mode gave a record and pGet stays empty.
        parseModeState(obj, res);
        return true;
    case R::ExtState:
        return parseExtState(obj, res);
    case R::UvcVersion:
        return parseUvcVersion(obj, res);
    case R::Status:
        return parseJsonError(obj, res);
    }
    return false;
}

} // namespace

bool parseJsonResult(const _tag_req_cmd* req, QJsonObject result, _tag_res_cmd* res)
{
    if (!res)
        return false;
    // The default request has empty params, so the parsers that match on the query fail rather
    // than read through a null pointer.
    static const _tag_req_cmd l_empty;
    const bool ok = dispatch(req ? req : &l_empty, result, res);
    if (!ok)
        res->pError->code = kResultFormError;
    return ok;
}

bool parseJsonError(QJsonObject error, _tag_res_cmd* res)
{
    bool taken = false;
    const QJsonValue code = error.value(QLatin1String("CODE"));
    if (code.isDouble()) {
        res->pError->code = code.toInt();
        taken = true;
    }
    // MESSAGE is read whether or not CODE was, because stringAt comes before the ||; an object
    // carrying both fills both.
    taken = stringAt(error, "MESSAGE", &res->pError->message) || taken;
    return taken;
}

bool parseGetResults(const _tag_req_cmd* req, const QJsonObject& obj, _tag_res_get* out)
{
    const QString& query = req->params;
    bool ok = false;
    // ALL needs both texts. Because of the &&, CURRENT is not read when LIST is missing.
    if (query == QLatin1String("ALL"))
        ok = stringAt(obj, "LIST", &out->first) && stringAt(obj, "CURRENT", &out->second);
    else if (query == QLatin1String("LIST"))
        ok = stringAt(obj, "LIST", &out->first);
    else if (query == QLatin1String("CURRENT"))
        ok = stringAt(obj, "CURRENT", &out->second);
    if (!ok)
        writeDebugLog(2, QStringLiteral("The parameter [result] of GET response is invalid"));
    return ok;
}

bool parseVersionResults(const QJsonObject& obj, _tag_res_version* out)
{
    // Every key is read even after one fails, and all five must be strings for success.
    bool ok = stringAt(obj, "MICON", &out->micon);
    ok = stringAt(obj, "MAINFPGA", &out->mainFpga) && ok;
    ok = stringAt(obj, "HEADFPGA", &out->headFpga) && ok;
    ok = stringAt(obj, "KERNEL", &out->kernel) && ok;
    ok = stringAt(obj, "BUILDTIME", &out->buildTime) && ok;
    if (!ok)
        writeDebugLog(2, QStringLiteral("The parameter [result] of VERSION response is invalid"));
    return ok;
}

bool parseZoomResults(const _tag_req_cmd* req, const QJsonObject& obj, _tag_zoom* out)
{
    const ZoomField fields[] = {
        {"CURRENT", &out->current, nullptr}, {"MAX", &out->max, nullptr},
        {"MIN", &out->min, nullptr},         {"DEFAULT", &out->def, nullptr},
        {"STEP", &out->step, nullptr},       {"MAGNIFICATION", nullptr, &out->magnification},
        {"SPEED", &out->speed, nullptr},
    };
    // The count must match the seven entries of the table above.
    const bool ok = readNumbers(req->params, obj, fields, 7);
    if (!ok)
        writeDebugLog(2, QStringLiteral("The parameter [result] of ZOOM response is invalid"));
    return ok;
}

bool parseBrightnessResults(const _tag_req_cmd* req, const QJsonObject& obj, _tag_brightness_focus* out)
{
    const bool ok = parseCommonResData(req, obj, out);
    if (!ok)
        writeDebugLog(2, QStringLiteral("The parameter [result] of BRIGHTNESS response is invalid"));
    return ok;
}

bool parseCommonResData(const _tag_req_cmd* req, const QJsonObject& obj, _tag_brightness_focus* out)
{
    const IntField fields[] = {
        {"CURRENT", &out->current}, {"MAX", &out->max},   {"MIN", &out->min},
        {"DEFAULT", &out->def},     {"STEP", &out->step},
    };
    return readNumbers(req->params, obj, fields, 5);
}

bool parseIntegerResults(const QJsonObject& obj, int& out)
{
    qint32 value;
    if (!numberAt(obj, "CURRENT", &value)) {
        writeDebugLog(2, QStringLiteral("The parameter [result] of INTEGER response is invalid"));
        return false;
    }
    out = value;
    return true;
}

void writeDebugLog(int kind, const QString& text, int)
{
    Q_UNUSED(kind)
    qDebug().noquote() << "\n########## ERROR ##########";
    qDebug() << text;
}
