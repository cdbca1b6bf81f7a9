/*
 * Tests how camera replies are turned into result records and then into signals. Single result
 * objects go to parseJsonResult, keyed by setting id and the kept request params. Error objects go
 * to parseJsonError. Whole reply bodies go through JsonRpcExchange::readBody and then
 * JsonRpcExchange::report, which emits on a Sink that QSignalSpy watches. The helpers summary and
 * signalText turn a record and the caught signals into one line of text, so each data row states
 * its expected outcome as a string.
 */
#include "AbsCamSetting.h"
#include "JsonRpcExchange.h"
#include "JsonRpcReply.h"
#include "JsonRpcRequest.h"

#include <QJsonDocument>
#include <QSignalSpy>
#include <QtTest>

namespace {

// Catches the result signals of a back end.
class Sink : public AbsCamSetting
{
public:
    // The overrides do nothing and return 0, so the only thing a report can change is which
    // signals the Sink emits.
    void setup() override {}
    void teardown() override {}
    int read(eSETTING_ID, const QVariant&) override { return 0; }
    int write(eSETTING_ID, const QVariant&) override { return 0; }
};

// Starts with the error code and then appends only the parts that are set: non-null pointers, a
// non-empty message, and an nInteger other than -1. Example: a full framerate get with LIST "5,30"
// and CURRENT "30" gives "code=-1 get=5,30|30". pError is dereferenced without a check, so every
// record passed in must carry one.
QString summary(const _tag_res_cmd& r)
{
    QStringList out{QString("code=%1").arg(r.pError->code)};
    if (!r.pError->message.isEmpty())
        out << "msg=" + r.pError->message;
    if (r.pGet)
        out << QString("get=%1|%2").arg(r.pGet->first, r.pGet->second);
    if (r.pVersion)
        out << QString("ver=%1|%2|%3|%4|%5")
                   .arg(r.pVersion->micon, r.pVersion->mainFpga, r.pVersion->headFpga, r.pVersion->kernel,
                        r.pVersion->buildTime);
    // -1 is the unset marker here, so a result of -1 would not show in the summary.
    if (r.nInteger != -1)
        out << QString("int=%1").arg(r.nInteger);
    // The seven fields are current, max, min, def, step, magnification and speed, in that order.
    // Magnification prints as a whole number: a reply of 2.7 shows as 2 and 3.9 as 3.
    if (r.pZoom)
        out << QString("zoom=%1,%2,%3,%4,%5,%6,%7")
                   .arg(r.pZoom->current)
                   .arg(r.pZoom->max)
                   .arg(r.pZoom->min)
                   .arg(r.pZoom->def)
                   .arg(r.pZoom->step)
                   .arg(r.pZoom->magnification)
                   .arg(r.pZoom->speed);
    if (r.pBrightness)
        out << QString("bri=%1,%2,%3,%4,%5")
                   .arg(r.pBrightness->current)
                   .arg(r.pBrightness->max)
                   .arg(r.pBrightness->min)
                   .arg(r.pBrightness->def)
                   .arg(r.pBrightness->step);
    if (r.pExtState)
        out << QString("ext=%1,%2,%3,%4")
                   .arg(r.pExtState->flag)
                   .arg(r.pExtState->min)
                   .arg(r.pExtState->max)
                   .arg(r.pExtState->pos);
    return out.join(' ');
}

// Lists get signals first and set signals second, whatever order they were emitted in, and gives
// "none" when nothing was emitted. Argument 3 of a get signal prints as "invalid", as compact JSON
// for a QJsonObject, or as "type:text".
QString signalText(const QSignalSpy& get, const QSignalSpy& set)
{
    QStringList out;
    for (const auto& a : get) {
        const QVariant v = a.at(3);
        QString value = !v.isValid() ? QString("invalid")
            : v.userType() == QMetaType::QJsonObject
            ? QString::fromUtf8(QJsonDocument(v.toJsonObject()).toJson(QJsonDocument::Compact))
            : QString("%1:%2").arg(v.typeName(), v.toString());
        // Example: "get 5 42 0 QString:1280x720". The first number is the id taken from the body
        // and the second the setting id. The third is 0 in the successful rows and 3 in the failed
        // ones.
        out << QString("get %1 %2 %3 %4").arg(a.at(0).toUInt()).arg(a.at(1).toUInt()).arg(a.at(2).toUInt()).arg(value);
    }
    for (const auto& a : set)
        out << QString("set %1 %2 %3").arg(a.at(0).toUInt()).arg(a.at(1).toUInt()).arg(a.at(2).toUInt());
    return out.isEmpty() ? QString("none") : out.join("; ");
}

} // namespace

// Reply parsing: each result shape, missing fields, error objects and every error code path.
class TstJsonRpcReply : public QObject
{
    Q_OBJECT
private slots:
    // clang-format off
    void parseResult_data()
    {
        // The columns are the setting id, the params kept from the request, the result object
        // text, the expected return value of parseJsonResult, and the expected summary.
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("params");
        QTest::addColumn<QString>("element");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("expect");

        auto row = [](const char* n, int id, const char* p, const char* e, bool ok, const char* x) {
            QTest::newRow(n) << id << QString(p) << QString(e) << ok << QString(x);
        };
        // A successful parse leaves the error code at -1. A get with ALL needs both LIST and
        // CURRENT as strings.
        row("get all", 0, "ALL", "{\"LIST\":\"5,30\",\"CURRENT\":\"30\"}", true, "code=-1 get=5,30|30");
        row("get list", 22, "LIST", "{\"LIST\":\"L,H\"}", true, "code=-1 get=L,H|");
        row("get current", 42, "CURRENT", "{\"CURRENT\":\"1920x1080\"}", true, "code=-1 get=|1920x1080");
        // A number where a string is expected fails with -4, and so does a missing key.
        row("get current is a number", 42, "CURRENT", "{\"CURRENT\":3}", false, "code=-4");
        row("get all misses current", 0, "ALL", "{\"LIST\":\"a\"}", false, "code=-4");
        // Params are matched case-sensitively, so "all" is not treated as ALL.
        row("get lower-case all", 0, "all", "{\"LIST\":\"a\",\"CURRENT\":\"b\"}", false, "code=-4");
        row("version", 2, "", "{\"MICON\":\"1\",\"MAINFPGA\":\"2\",\"HEADFPGA\":\"3\",\"KERNEL\":\"4\",\"BUILDTIME\":\"5\"}", true,
            "code=-1 ver=1|2|3|4|5");
        row("version without kernel", 2, "", "{\"MICON\":\"1\",\"MAINFPGA\":\"2\",\"HEADFPGA\":\"3\",\"BUILDTIME\":\"5\"}", false,
            "code=-4");
        row("zoom all", 31, "ALL", "{\"CURRENT\":5,\"MAX\":4095,\"MIN\":0,\"DEFAULT\":1,\"STEP\":2,\"MAGNIFICATION\":2.7,\"SPEED\":3}",
            true, "code=-1 zoom=5,4095,0,1,2,2,3");
        row("zoom all without speed", 31, "ALL", "{\"CURRENT\":5,\"MAX\":4095,\"MIN\":0,\"DEFAULT\":1,\"STEP\":2,\"MAGNIFICATION\":2}",
            false, "code=-4");
        // A partial zoom get fills only the requested field and leaves the other six at -1.
        row("zoom current only", 31, "CURRENT", "{\"CURRENT\":12}", true, "code=-1 zoom=12,-1,-1,-1,-1,-1,-1");
        row("zoom magnification", 31, "MAGNIFICATION", "{\"MAGNIFICATION\":3.9}", true, "code=-1 zoom=-1,-1,-1,-1,-1,3,-1");
        row("zoom unknown key", 31, "ZOOM", "{\"ZOOM\":1}", false, "code=-4");
        row("zoom string number", 31, "CURRENT", "{\"CURRENT\":\"12\"}", false, "code=-4");
        row("brightness all", 34, "ALL", "{\"CURRENT\":6,\"MAX\":12,\"MIN\":0,\"DEFAULT\":6,\"STEP\":1}", true,
            "code=-1 bri=6,12,0,6,1");
        row("brightness max", 34, "MAX", "{\"MAX\":12}", true, "code=-1 bri=-1,12,-1,-1,-1");
        row("brightness all misses step", 34, "ALL", "{\"CURRENT\":6,\"MAX\":12,\"MIN\":0,\"DEFAULT\":6}", false, "code=-4");
        row("rotate", 38, "", "{\"CURRENT\":90}", true, "code=-1 int=90");
        // A fractional rotate value is not rounded: 2.5 yields 0.
        row("rotate fraction", 38, "", "{\"CURRENT\":2.5}", true, "code=-1 int=0");
        row("rotate missing", 38, "", "{}", false, "code=-4");
        row("mode colour", 51, "", "{\"COLOR\":{\"selection\":\"Normal\"}}", true, "code=-1 get=COLOR|Normal");
        // A numeric selection parses, but no get pair is recorded for it.
        row("mode scene number", 51, "", "{\"SCENE\":{\"selection\":5}}", true, "code=-1");
        // For PRIORITY, enable false reports "Disable" in place of the selection. With enable
        // true, the selection itself is reported.
        row("mode priority off", 51, "", "{\"PRIORITY\":{\"enable\":false,\"selection\":\"Speed\"}}", true,
            "code=-1 get=PRIORITY|Disable");
        row("mode priority on", 51, "", "{\"PRIORITY\":{\"enable\":true,\"selection\":\"Speed\"}}", true,
            "code=-1 get=PRIORITY|Speed");
        row("mode antiflicker", 51, "", "{\"ANTIFLICKER\":{\"enable\":true}}", true, "code=-1 get=ANTIFLICKER|true");
        row("mode empty", 51, "", "{}", true, "code=-1");
        row("ext noise", 52, "", "{\"NOISE\":{\"auto\":true,\"params\":[{\"min\":1},{\"max\":9},{\"pos\":4}]}}", true,
            "code=-1 ext=1,1,9,4");
        // The flag comes from the enable or auto key. Without a params array, min, max and pos
        // stay -1.
        row("ext maxfrate bare", 52, "", "{\"MAXFRATE\":{\"enable\":true}}", true, "code=-1 ext=1,-1,-1,-1");
        // A non-boolean enable gives flag 0. With a short params array, only the entries present
        // are read and the rest become 0.
        row("ext short params", 52, "", "{\"MAXFRATE\":{\"enable\":\"yes\",\"params\":[{\"min\":2}]}}", true,
            "code=-1 ext=0,2,0,0");
        row("ext missing", 52, "", "{\"OTHER\":{}}", false, "code=-4");
        row("defaults", 53, "", "{\"CODE\":0}", false, "code=-4");
        row("uvc version", 54, "", "{\"CX3\":\"c\",\"MICON\":\"m\"}", true, "code=-1 ver=m|c|||");
        // The parse fails, yet the CX3 text already sits in the mainFpga slot, so a failed parse
        // can leave partial data in the record.
        row("uvc version without micon", 54, "", "{\"CX3\":\"c\"}", false, "code=-4 ver=|c|||");
        // Status replies take CODE and MESSAGE, and either one alone is enough. An empty object
        // fails.
        row("status code", 1, "", "{\"CODE\":7,\"MESSAGE\":\"busy\"}", true, "code=7 msg=busy");
        row("status message only", 23, "", "{\"MESSAGE\":\"done\"}", true, "code=-1 msg=done");
        row("status empty", 30, "", "{}", false, "code=-4");
        // Ids that have no reply form, such as -1 and 99, fail with -4.
        row("no form", -1, "", "{\"CODE\":0}", false, "code=-4");
        row("out of range", 99, "", "{\"CODE\":0}", false, "code=-4");
    }
    // clang-format on

    void parseResult()
    {
        QFETCH(int, id);
        QFETCH(QString, params);
        QFETCH(QString, element);
        QFETCH(bool, ok);
        QFETCH(QString, expect);

        _tag_req_cmd req;
        req.nId = id;
        req.params = params;
        _tag_res_cmd res(id);
        // For these ids a failed parse logs two debug lines. ignoreMessage marks them as expected,
        // so they must appear on each failing row with such an id.
        if (!ok && QList<int>{0, 2, 22, 31, 34, 38, 42}.contains(id)) {
            QTest::ignoreMessage(QtDebugMsg, "\n########## ERROR ##########");
            QTest::ignoreMessage(QtDebugMsg,
                                 QRegularExpression("The parameter \\[result\\] of .* response is invalid"));
        }
        // The element is parsed into an object first, and parseJsonResult only ever sees that
        // object.
        QCOMPARE(parseJsonResult(&req, QJsonDocument::fromJson(element.toUtf8()).object(), &res), ok);
        QCOMPARE(summary(res), expect);
    }

    void parseError()
    {
        // A numeric CODE is accepted. A string CODE together with a numeric MESSAGE is rejected
        // outright, which leaves code -1 and no message.
        _tag_res_cmd res(38);
        QVERIFY(parseJsonError(QJsonObject{{"CODE", 5}}, &res));
        QCOMPARE(res.pError->code, 5);
        _tag_res_cmd none(38);
        QVERIFY(!parseJsonError(QJsonObject{{"CODE", "5"}, {"MESSAGE", 1}}, &none));
        QCOMPARE(summary(none), QString("code=-1"));
    }

    // A whole reply body through to the signals, as the network back end reports it.
    // clang-format off
    void replyToSignal_data()
    {
        // The body is raw bytes, so rows can carry NUL bytes, broken JSON and repeated keys that a
        // QString column could not.
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("params");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("expect");

        auto row = [](const char* n, int id, const char* p, QByteArray b, const char* x) {
            QTest::newRow(n) << id << QString(p) << b << QString(x);
        };
        row("resolution current", 42, "CURRENT", "{\"id\":5,\"result\":[{\"CURRENT\":\"1280x720\"}]}",
            "get 5 42 0 QString:1280x720");
        // A resolution get with ALL reports the LIST text, not CURRENT.
        row("resolution list first", 42, "ALL", "{\"id\":5,\"result\":[{\"LIST\":\"a,b\",\"CURRENT\":\"a\"}]}",
            "get 5 42 0 QString:a,b");
        row("framerate list reports current", 0, "LIST", "{\"id\":2,\"result\":[{\"LIST\":\"5,30\"}]}", "get 2 0 0 QString:");
        // Zoom and brightness gets report "current min max". A partial zoom therefore shows "12 -1
        // -1", while the full brightness reply with MIN 1 and MAX 12 shows "6 1 12".
        row("zoom current only", 31, "CURRENT", "{\"id\":3,\"result\":[{\"CURRENT\":12}]}", "get 3 31 0 QString:12 -1 -1");
        row("brightness all", 34, "ALL", "{\"id\":3,\"result\":[{\"CURRENT\":6,\"MAX\":12,\"MIN\":1,\"DEFAULT\":6,\"STEP\":1}]}",
            "get 3 34 0 QString:6 1 12");
        // A zoom get whose body has no result fails with status 3. A framerate get with no
        // outcome, further below, is reported as a success with an invalid value.
        row("zoom without record", 31, "ALL", "{\"id\":3}", "get 3 31 3 invalid");
        // An error object on a rotate get still goes out on the get signal, as status 3 with int
        // -1.
        row("rotate error object", 38, "", "{\"id\":4,\"error\":{\"CODE\":5,\"MESSAGE\":\"no\"}}", "get 4 38 3 int:-1");
        // On a set, an error object with CODE 0 or with only a MESSAGE counts as success. One with
        // neither counts as failure.
        row("error code 0", 39, "", "{\"id\":4,\"error\":{\"CODE\":0}}", "set 4 39 0");
        row("error message only", 39, "", "{\"id\":4,\"error\":{\"MESSAGE\":\"m\"}}", "set 4 39 0");
        row("error neither", 39, "", "{\"id\":4,\"error\":{\"X\":1}}", "set 4 39 3");
        row("version ok", 2, "", "{\"id\":1,\"result\":[{\"MICON\":\"1\",\"MAINFPGA\":\"2\",\"HEADFPGA\":\"3\",\"KERNEL\":\"4\",\"BUILDTIME\":\"5\"}]}",
            "get 1 2 0 QString:1");
        // A version reply that fails to parse is reported on the set signal, not the get signal.
        row("version without kernel", 2, "", "{\"id\":1,\"result\":[{\"MICON\":\"1\",\"MAINFPGA\":\"2\",\"HEADFPGA\":\"3\",\"BUILDTIME\":\"5\"}]}",
            "set 1 2 3");
        // A status CODE of 9 in a set result still reports success.
        row("set status ignored", 1, "15", "{\"id\":6,\"result\":[{\"CODE\":9}]}", "set 6 1 0");
        row("set wrong form", 1, "15", "{\"id\":6,\"result\":[{}]}", "set 6 1 3");
        row("empty result array", 37, "AF", "{\"id\":6,\"result\":[]}", "set 6 37 3");
        // A missing or non-integral id gives sequence 0, but the result is still read and reported
        // as a success.
        row("id missing", 30, "TELE", "{\"result\":[{\"CODE\":0}]}", "set 0 30 0");
        row("id not whole", 30, "TELE", "{\"id\":1.5,\"result\":[{\"CODE\":0}]}", "set 0 30 0");
        row("no outcome", 0, "CURRENT", "{\"id\":8}", "get 8 0 0 invalid");
        // Bytes after the first NUL are ignored, so the trailing garbage does not break the parse.
        row("nul ends the body", 30, "TELE", QByteArray("{\"id\":8,\"result\":[{\"CODE\":0}]}") + QByteArray("\0garbage", 8),
            "set 8 30 0");
        // A body that is no JSON object is a failure, never a success, with the sequence number of a reply
        // without an id: 4294967295 is kept for a time-out.
        row("not json", 30, "TELE", "<html>error</html>", "set 0 30 3");
        // A body cut off mid-way is treated like any other non-object body: sequence 0 and status
        // 3.
        row("truncated", 30, "TELE", "{\"id\":8,\"result\":[{\"CO", "set 0 30 3");
        row("empty body", 0, "CURRENT", "", "get 0 0 3 invalid");
        row("json array", 30, "TELE", "[1,2]", "set 0 30 3");
        // A repeated key is refused before Qt's parser, which would lose memory on it (LeakSanitizer).
        row("repeated result", 34, "MAX", "{\"d\":4,\"result\":[{\"MAX\":12}],\"result\":[{\"MAX\":12}]}",
            "get 0 34 3 invalid");
        row("repeated key inside result", 31, "ALL", "{\"id\":3,\"result\":[{\"CURRENT\":{\"a\":[1],\"a\":[2]}}]}",
            "get 0 31 3 invalid");
        row("repeated id", 30, "TELE", "{\"id\":2,\"id\":3,\"result\":[{\"CODE\":0}]}", "set 0 30 3");
        // Ids 32 and -1 emit no signal at all, even for a successful body.
        row("zoom set not reported", 32, "", "{\"id\":8,\"result\":[{\"CODE\":0}]}", "none");
        row("no form not reported", -1, "", "{\"id\":8,\"result\":[{\"CODE\":0}]}", "none");
        row("uvc mode state", 51, "", "{\"id\":9,\"result\":[{\"COLOR\":{\"selection\":\"Normal\"}}]}",
            "get 9 51 0 QString:Normal");
        // The ext state arrives as a JSON object, and QJsonObject writes its keys sorted, which
        // gives flag, max, min, pos. The flag stays a JSON boolean.
        row("uvc ext state", 52, "", "{\"id\":9,\"result\":[{\"NOISE\":{\"auto\":false,\"params\":[{\"min\":0},{\"max\":5},{\"pos\":2}]}}]}",
            "get 9 52 0 {\"flag\":false,\"max\":5,\"min\":0,\"pos\":2}");
    }
    // clang-format on

    void replyToSignal()
    {
        QFETCH(int, id);
        QFETCH(QString, params);
        QFETCH(QByteArray, body);
        QFETCH(QString, expect);

        _tag_req_cmd req;
        req.nId = id;
        req.params = params;
        _tag_res_cmd res(id);
        // readBody fills the record from the body, and eDefault::Success decides how an outcome
        // without a code is counted. report then emits from that record only.
        JsonRpcExchange::readBody(body, &req, &res, JsonRpcExchange::eDefault::Success);
        Sink sink;
        QSignalSpy get(&sink, &AbsCamSetting::onGetResultRecv);
        QSignalSpy set(&sink, &AbsCamSetting::onSetResultRecv);
        JsonRpcExchange::report(&sink, res);
        QCOMPARE(signalText(get, set), expect);
    }

    // The extension-unit back end counts a reply without a result or error as failed.
    void noOutcomeFailure()
    {
        // With eDefault::Failure, a result that is an object instead of an array gives code -3,
        // yet the sequence 3 is still taken from the id.
        _tag_req_cmd req;
        req.nId = 46;
        _tag_res_cmd res(46);
        JsonRpcExchange::readBody("{\"id\":3,\"result\":{\"CODE\":0}}", &req, &res, JsonRpcExchange::eDefault::Failure);
        QCOMPARE(res.pError->code, -3);
        QCOMPARE(res.nSeq, 3);

        _tag_res_cmd message(46);
        JsonRpcExchange::readBody("{\"id\":4,\"error\":{\"MESSAGE\":\"m\"}}", &req, &message,
                                  JsonRpcExchange::eDefault::Failure);
        // Under Failure, an error with only a MESSAGE leaves code -1, and one with CODE 0 keeps 0.
        QCOMPARE(message.pError->code, -1);
        _tag_res_cmd zero(46);
        JsonRpcExchange::readBody("{\"id\":4,\"error\":{\"CODE\":0}}", &req, &zero, JsonRpcExchange::eDefault::Failure);
        QCOMPARE(zero.pError->code, 0);
    }

    // A record that no body has filled reports sequence 4294967295 with status 3 and an invalid
    // value on the get signal.
    void timeoutRecordReportsNoReply()
    {
        _tag_res_cmd res(0);
        Sink sink;
        QSignalSpy get(&sink, &AbsCamSetting::onGetResultRecv);
        QSignalSpy set(&sink, &AbsCamSetting::onSetResultRecv);
        JsonRpcExchange::report(&sink, res);
        QCOMPARE(signalText(get, set), QString("get 4294967295 0 3 invalid"));
    }
};

// Runs the tests under a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TstJsonRpcReply)
#include "tst_jsonrpcreply.moc"
