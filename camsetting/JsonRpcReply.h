#ifndef JSONRPCREPLY_H
#define JSONRPCREPLY_H

#include <QJsonObject>
#include <QString>
#include <memory>

// Reply half of the JSON-RPC 2.0 codec: turns a reply's result element or error object into a result record.

struct _tag_req_cmd;

struct _tag_res_error
{
    qint32 code = -1; // 0 success, -1 no reply, -3 unreadable reply, -4 wrong result form, else the camera's
    QString message;
};

// Query texts: "LIST" and "CURRENT"; for a mode state the mode's name and its state.
struct _tag_res_get
{
    QString first;
    QString second;
};

// "MICON", "MAINFPGA", "HEADFPGA", "KERNEL", "BUILDTIME"; the UVC form puts "CX3" in the second.
struct _tag_res_version
{
    QString micon;
    QString mainFpga;
    QString headFpga;
    QString kernel;
    QString buildTime;
};

struct _tag_zoom
{
    qint32 current = -1;
    qint32 max = -1;
    qint32 min = -1;
    qint32 def = -1;
    qint32 step = -1;
    double magnification = -1.0;
    qint32 speed = -1;
};

struct _tag_brightness_focus
{
    qint32 current = -1;
    qint32 max = -1;
    qint32 min = -1;
    qint32 def = -1;
    qint32 step = -1;
};

struct _tag_ext_state
{
    bool flag = false;
    qint32 max = -1;
    qint32 min = -1;
    qint32 pos = -1;
};

// Outcome of one request: made when the request ends (reply, network failure or time-out).
struct _tag_res_cmd
{
    explicit _tag_res_cmd(qint32 id) : nId(id), pError(new _tag_res_error) {}

    qint32 nId;
    qint32 nSeq = -1;
    std::unique_ptr<_tag_res_error> pError;
    std::unique_ptr<_tag_res_get> pGet;
    std::unique_ptr<_tag_res_version> pVersion;
    qint32 nInteger = -1;
    std::unique_ptr<_tag_zoom> pZoom;
    std::unique_ptr<_tag_brightness_focus> pBrightness;
    std::unique_ptr<_tag_ext_state> pExtState;
};
typedef _tag_res_cmd TAG_RES_CMD;

// Element 0 of a result, parsed by the record's setting identifier. False, with code -4, when it does not
// have the identifier's form.
bool parseJsonResult(const _tag_req_cmd* req, QJsonObject result, _tag_res_cmd* res);
// An error (or status) object: "CODE" to the code, "MESSAGE" to the message. True when either was taken.
bool parseJsonError(QJsonObject error, _tag_res_cmd* res);

bool parseGetResults(const _tag_req_cmd* req, const QJsonObject& obj, _tag_res_get* out);
bool parseVersionResults(const QJsonObject& obj, _tag_res_version* out);
bool parseZoomResults(const _tag_req_cmd* req, const QJsonObject& obj, _tag_zoom* out);
bool parseBrightnessResults(const _tag_req_cmd* req, const QJsonObject& obj, _tag_brightness_focus* out);
bool parseCommonResData(const _tag_req_cmd* req, const QJsonObject& obj, _tag_brightness_focus* out);
bool parseIntegerResults(const QJsonObject& obj, int& out);

// Failure log of the parsers (kind 2): a banner line, then the text quoted.
void writeDebugLog(int kind, const QString& text, int unused = 0);

#endif // JSONRPCREPLY_H
