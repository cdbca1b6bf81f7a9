/*
 * Tests how request texts are built. buildJsonData produces the envelope with its exact spacing
 * and key order. makeCmdData turns each setting id, value and target (network or UVC) into a
 * method and params text, and records nId, method, params and pResolution in the request. Ids
 * without a form for a target give an empty method, empty params and nId -1. Other tests check
 * that any text is escaped into valid JSON and that JsonRpcTable has an entry for every named
 * identifier.
 */
#include "JsonRpcRequest.h"

#include <QJsonDocument>
#include <QtTest>

// Request texts per identifier and back end, exactly as they go to the camera.
class TstJsonRpcRequest : public QObject
{
    Q_OBJECT
private slots:
    void envelope()
    {
        // The layout is fixed, with ": " after each key and the keys in the order id, jsonrpc,
        // method, params. An empty params text gives "[]", and buildResolutionParams(nullptr)
        // gives "{}".
        QCOMPARE(
            buildJsonData(7, "ZOOM", buildActionParams("TELE")),
            QString("{\"id\": 7, \"jsonrpc\": \"2.0\", \"method\": \"ZOOM\", \"params\": [{\"ACTION\": \"TELE\"}]}"));
        QCOMPARE(buildJsonData(1, "X", QString()),
                 QString("{\"id\": 1, \"jsonrpc\": \"2.0\", \"method\": \"X\", \"params\": []}"));
        QCOMPARE(buildResolutionParams(nullptr), QString("{}"));
    }

    // clang-format off
    void requestText_data()
    {
        // The columns are the target flag, the setting id, the value passed in, the expected
        // method and params text between the brackets, the expected nId, and the expected params
        // kept in the record.
        QTest::addColumn<bool>("uvc");
        QTest::addColumn<int>("id");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("params");
        QTest::addColumn<int>("recordId");
        QTest::addColumn<QString>("kept");

        auto net = [](const char* name, int id, QVariant v, const char* m, const char* p, int rid, const char* kept) {
            QTest::newRow(name) << false << id << v << QString(m) << QString(p) << rid << QString(kept);
        };
        auto uvc = [](const char* name, int id, QVariant v, const char* m, const char* p, int rid, const char* kept) {
            QTest::newRow(name) << true << id << v << QString(m) << QString(p) << rid << QString(kept);
        };
        // Only GET, SET and ACTION forms with text keep the value in req.params. Numeric and
        // object forms keep an empty string.
        net("net 0 framerate get", 0, "CURRENT", "FRAMERATE", "{\"GET\": \"CURRENT\"}", 0, "CURRENT");
        net("net 1 framerate set", 1, "15", "FRAMERATE", "{\"SET\": \"15\"}", 1, "15");
        net("net 2 version", 2, QVariant(), "VERSION", "{}", 2, "");
        net("net 22 quality get", 22, "LIST", "QUALITY", "{\"GET\": \"LIST\"}", 22, "LIST");
        net("net 23 quality set", 23, "HIGH", "QUALITY", "{\"SET\": \"HIGH\"}", 23, "HIGH");
        net("net 30 zoom action", 30, "TELE", "ZOOM", "{\"ACTION\": \"TELE\"}", 30, "TELE");
        net("net 31 zoom get", 31, "ALL", "ZOOM", "{\"GET\": \"ALL\"}", 31, "ALL");
        net("net 32 zoom set", 32, 2048, "ZOOM", "{\"SET\": 2048}", 32, "");
        // A value that is not a number is sent as 0, and a negative number is sent unquoted.
        net("net 32 no number", 32, "abc", "ZOOM", "{\"SET\": 0}", 32, "");
        net("net 33 iris action", 33, "OPEN", "BRIGHTNESS", "{\"ACTION\": \"OPEN\"}", 33, "OPEN");
        net("net 34 brightness get", 34, "ALL", "BRIGHTNESS", "{\"GET\": \"ALL\"}", 34, "ALL");
        net("net 35 brightness set", 35, -3, "BRIGHTNESS", "{\"SET\": -3}", 35, "");
        net("net 37 focus", 37, "AF", "FOCUS", "{\"ACTION\": \"AF\"}", 37, "AF");
        net("net 38 rotate get", 38, QVariant(), "ROTATE", "{}", 38, "");
        net("net 39 rotate set", 39, 180, "ROTATE", "{\"DEGREE\": 180}", 39, "");
        net("net 42 list", 42, "LIST", "RESOLUTION", "{\"GET\": \"LIST\", \"TYPE\": \"RTSP\"}", 42, "LIST");
        net("net 42 current", 42, "CURRENT", "RESOLUTION", "{\"GET\": \"CURRENT\", \"TYPE\": \"RTSP\"}", 42, "CURRENT");
        // For 42, only the exact words LIST and CURRENT make a GET. Any other text, even "list",
        // becomes a SET.
        net("net 42 lower case is a set", 42, "list", "RESOLUTION", "{\"SET\": \"list\", \"TYPE\": \"RTSP\"}", 42, "list");
        net("net 43 set", 43, "1280x720", "RESOLUTION", "{\"SET\": \"1280x720\", \"TYPE\": \"RTSP\"}", 43, "");
        // An empty value drops the SET key, while TYPE "RTSP" stays.
        net("net 43 empty", 43, "", "RESOLUTION", "{\"TYPE\": \"RTSP\"}", 43, "");
        // An invalid QVariant for a framerate get is sent as an empty string.
        net("net 0 empty text", 0, QVariant(), "FRAMERATE", "{\"GET\": \"\"}", 0, "");
        // MODESET objects are written with no space after the colon, unlike the GET, SET and
        // ACTION forms.
        net("net 46 colour", 46, "Gray", "MODESET", "{\"COLOR\":\"Gray\"}", 46, "");
        net("net 47 scene", 47, "Document", "MODESET", "{\"SCENE\":\"Document\"}", 47, "");
        net("net 48 priority", 48, "Speed Priority", "MODESET", "{\"PRIORITY\":\"Speed Priority\"}", 48, "");
        // Without a form, method and params are empty and nId is -1. The envelope still carries
        // method "" and params [].
        net("net 49 has no form", 49, 3, "", "", -1, "");
        net("net 54 has no form", 54, QVariant(), "", "", -1, "");
        net("net 3 reserved", 3, "x", "", "", -1, "");
        net("net 56 out of range", 56, "x", "", "", -1, "");
        // Texts are escaped, the layout stays.
        net("net escaped set", 1, "a\"b\\c", "FRAMERATE", "{\"SET\": \"a\\\"b\\\\c\"}", 1, "a\"b\\c");
        net("net escaped control", 37, "A\nF\x01", "FOCUS", "{\"ACTION\": \"A\\nF\\u0001\"}", 37, "A\nF\x01");
        net("net escaped resolution", 43, "19\"20", "RESOLUTION", "{\"SET\": \"19\\\"20\", \"TYPE\": \"RTSP\"}", 43, "");

        uvc("uvc 0", 0, "CURRENT", "FRAMERATE", "{\"GET\": \"CURRENT\"}", 0, "CURRENT");
        uvc("uvc 1", 1, "30", "FRAMERATE", "{\"SET\": \"30\"}", 1, "30");
        uvc("uvc 2 version", 2, QVariant(), "VERSION", "{}", 2, "");
        uvc("uvc 22 quality get", 22, "LIST", "QUALITY", "{\"GET\": \"LIST\"}", 22, "LIST");
        uvc("uvc 23 quality set", 23, "HIGH", "QUALITY", "{\"SET\": \"HIGH\"}", 23, "HIGH");
        uvc("uvc 30 zoom action", 30, "TELE", "ZOOM", "{\"ACTION\": \"TELE\"}", 30, "TELE");
        uvc("uvc 33 iris action", 33, "OPEN", "BRIGHTNESS", "{\"ACTION\": \"OPEN\"}", 33, "OPEN");
        uvc("uvc 37 focus", 37, "AF", "FOCUS", "{\"ACTION\": \"AF\"}", 37, "AF");
        uvc("uvc 38 rotate get", 38, QVariant(), "ROTATE", "{}", 38, "");
        uvc("uvc 39 rotate set", 39, 180, "ROTATE", "{\"DEGREE\": 180}", 39, "");
        uvc("uvc 42 list", 42, "LIST", "RESOLUTION", "{\"GET\": \"LIST\", \"TYPE\": \"RTSP\"}", 42, "LIST");
        uvc("uvc 43 set", 43, "1280x720", "RESOLUTION", "{\"SET\": \"1280x720\", \"TYPE\": \"RTSP\"}", 43, "");
        // The UVC target has no form for the zoom and brightness gets or sets that the network
        // target does have.
        uvc("uvc 31 has no form", 31, "ALL", "", "", -1, "");
        uvc("uvc 32 has no form", 32, 100, "", "", -1, "");
        uvc("uvc 34 has no form", 34, "ALL", "", "", -1, "");
        uvc("uvc 35 has no form", 35, 3, "", "", -1, "");
        uvc("uvc 46 colour", 46, "Normal", "MODESET", "{\"COLOR\":\"Normal\"}", 46, "");
        uvc("uvc 47 scene", 47, "Document", "MODESET", "{\"SCENE\":\"Document\"}", 47, "");
        uvc("uvc 48 priority", 48, "Speed", "MODESET", "{\"PRIORITY\":\"Speed\"}", 48, "");
        // For NOISE, -1 means auto true and any other number means auto false with that pos. A
        // non-number becomes pos 0.
        uvc("uvc 49 auto", 49, -1, "EXTSET", "{\"NOISE\":{\"auto\":true}}", 49, "");
        uvc("uvc 49 pos", 49, 3, "EXTSET", "{\"NOISE\":{\"auto\":false,\"pos\":3}}", 49, "");
        uvc("uvc 49 no number", 49, "x", "EXTSET", "{\"NOISE\":{\"auto\":false,\"pos\":0}}", 49, "");
        // For MAXFRATE, -1 turns enable off, and a number turns it on with that pos.
        uvc("uvc 50 off", 50, -1, "EXTSET", "{\"MAXFRATE\":{\"enable\":false}}", 50, "");
        uvc("uvc 50 pos", 50, 5, "EXTSET", "{\"MAXFRATE\":{\"enable\":true,\"pos\":5}}", 50, "");
        // Mode and ext state requests send the value as a bare JSON string, not as an object.
        uvc("uvc 51 mode state", 51, "color", "MODESTATE", "\"color\"", 51, "");
        uvc("uvc 52 ext state", 52, "NOISE", "EXTSTATE", "\"NOISE\"", 52, "");
        // Defaults and UVC version send no params, which gives "[]".
        uvc("uvc 53 defaults", 53, QVariant(), "DEFAULTSETTING", "", 53, "");
        uvc("uvc 54 version", 54, QVariant(), "VERSION", "", 54, "");
        // Only the exact text "true" gives true, so "True" gives false.
        uvc("uvc 55 true", 55, "true", "MODESET", "{\"ANTIFLICKER\":true}", 55, "");
        uvc("uvc 55 capital", 55, "True", "MODESET", "{\"ANTIFLICKER\":false}", 55, "");
        uvc("uvc escaped object", 46, "a\"b", "MODESET", "{\"COLOR\":\"a\\\"b\"}", 46, "");
        uvc("uvc escaped string", 51, "a\"b", "MODESTATE", "\"a\\\"b\"", 51, "");
    }
    // clang-format on

    void requestText()
    {
        QFETCH(bool, uvc);
        QFETCH(int, id);
        QFETCH(QVariant, value);
        QFETCH(QString, method);
        QFETCH(QString, params);
        QFETCH(int, recordId);
        QFETCH(QString, kept);

        _tag_req_cmd req;
        // The request's nSeq becomes the envelope id.
        req.nSeq = 12;
        const QString text = makeCmdData(&req, AbsCamSetting::eSETTING_ID(id), value,
                                         uvc ? eJsonRpcTarget::Uvc : eJsonRpcTarget::Network);
        QCOMPARE(text,
                 QStringLiteral("{\"id\": 12, \"jsonrpc\": \"2.0\", \"method\": \"%1\", \"params\": [%2]}")
                     .arg(method, params));
        QCOMPARE(req.nId, recordId);
        QCOMPARE(req.method, method);
        QCOMPARE(req.params, kept);
        // Only ids 42 and 43 attach a resolution record, which holds the value as text and the
        // type "RTSP".
        QCOMPARE(bool(req.pResolution), recordId == 42 || recordId == 43);
        if (req.pResolution) {
            QCOMPARE(req.pResolution->value, value.toString());
            QCOMPARE(req.pResolution->type, QString("RTSP"));
        }
        QVERIFY(QJsonDocument::fromJson(text.toUtf8()).isObject());
    }

    // Whatever the text, every request is valid JSON that carries the text unchanged.
    void everyRequestIsValidJson()
    {
        // The text mixes a quote, backslash, slash, tab, CR, LF, DEL and byte 0x1f.
        const QString nasty = QStringLiteral("q\"b\\s/\t\r\n\x7f\x1f end");
        for (auto target : {eJsonRpcTarget::Network, eJsonRpcTarget::Uvc}) {
            // Ids 0 to 57 cover named ids, gaps and out-of-range values. Each one must still give
            // parseable JSON with the sequence as its id.
            for (int id = 0; id <= 57; ++id) {
                _tag_req_cmd req;
                req.nSeq = id + 1;
                const QString text = makeCmdData(&req, AbsCamSetting::eSETTING_ID(id), nasty, target);
                QJsonParseError err;
                const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8(), &err);
                QVERIFY2(err.error == QJsonParseError::NoError, qPrintable(text));
                QCOMPARE(doc.object().value("id").toInt(), id + 1);
                // For text-carrying ids that have a form on this target, the first params value
                // must round-trip unchanged. hasRequestForm skips the UVC ids that lack a form.
                if (QList<int>{0, 1, 22, 23, 30, 31, 33, 34, 37}.contains(id) && hasRequestForm(id, target)) {
                    const QJsonObject p = doc.object().value("params").toArray().at(0).toObject();
                    QCOMPARE(p.begin().value().toString(), nasty);
                }
            }
        }
    }

    // Every named identifier has one entry, and every entry a method and at least one target.
    void tableCoversEveryNamedIdentifier()
    {
        // The keys come from the enum's meta-object. Each one must find an entry with the same id,
        // a non-empty method, and at least one target.
        const QMetaEnum ids = QMetaEnum::fromType<AbsCamSetting::eSETTING_ID>();
        for (int i = 0; i < ids.keyCount(); ++i) {
            const JsonRpcTable::stEntry* entry = JsonRpcTable::find(ids.value(i));
            QVERIFY2(entry, ids.key(i));
            QCOMPARE(int(entry->id), ids.value(i));
            QVERIFY(entry->method && *entry->method);
            QVERIFY(entry->takes(eJsonRpcTarget::Network) || entry->takes(eJsonRpcTarget::Uvc));
        }
        // Gaps between named ids, -1 and 56 have no entry.
        for (int id : {-1, 3, 21, 36, 40, 41, 44, 45, 56})
            QVERIFY(!JsonRpcTable::find(id));
    }
};

QTEST_GUILESS_MAIN(TstJsonRpcRequest)
#include "tst_jsonrpcrequest.moc"
