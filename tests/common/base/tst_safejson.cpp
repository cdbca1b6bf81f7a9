/*
 * Checks SafeJson's scan and its parse wrapper against Qt's own JSON parser. One group of texts
 * repeats a key within one object, spelled the same or through escapes, at the top or nested up to
 * 500 levels, and must be refused with the offset of the repeated key. The other group must give
 * the same document and the same validity as QJsonDocument::fromJson, so the wrapper adds no
 * refusal of its own.
 */
#include "SafeJson.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QtTest>

// Outside JSON texts: a repeated key at any depth is refused before Qt's parser sees it (that parser loses
// memory on one, which LeakSanitizer reports in the ASan build); everything else reads as Qt reads it.
class TstSafeJson : public QObject
{
    Q_OBJECT
private:
    // Wraps the text in depth levels of alternating arrays and objects.
    static QByteArray nested(const QByteArray& inner, int depth)
    {
        // For depth 2 and inner X, i=0 gives {"k":X} and i=1 gives [{"k":X}]; odd depths end with
        // an object outermost, even depths with an array.
        QByteArray text = inner;
        for (int i = 0; i < depth; ++i)
            text = (i % 2) ? "[" + text + "]" : "{\"k\":" + text + "}";
        return text;
    }

private slots:
    void repeatedKeysRefused_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("reply example") << QByteArray(R"({"d":4,"result":[{"MAX":12}],"result":[{"MAX":12}]})");
        QTest::newRow("top scalar") << QByteArray(R"({"a":1,"a":2})");
        QTest::newRow("inside result") << QByteArray(R"({"id":1,"result":[{"X":{"a":[1],"a":[2]}}]})");
        QTest::newRow("second element") << QByteArray(R"([{"a":1},{"b":{},"b":{}}])");
        QTest::newRow("after nested close") << QByteArray(R"({"a":{"b":[{"c":1}]},"a":[]})");
        // This row and the next two repeat a key only through JSON escapes, so keys are compared
        // after unescaping, not as raw bytes.
        QTest::newRow("escaped twin") << QByteArray("{\"a\":[1],\"\\u0061\":[2]}");
        QTest::newRow("utf-8 twin") << QByteArray("{\"\xc3\xa9\":[1],\"\\u00e9\":[2]}");
        QTest::newRow("quote in key") << QByteArray("{\"a\\\"b\":{},\"a\\u0022b\":{}}");
        QTest::newRow("empty keys") << QByteArray(R"({"":[],"":[]})");
        // The byte-order mark before the text must not stop the scan.
        QTest::newRow("after byte-order mark") << QByteArray("\xef\xbb\xbf{\"a\":[],\"a\":[]}");
        // The repeat comes before the text breaks off, so the repeated key is reported rather than
        // the truncation.
        QTest::newRow("then cut short") << QByteArray("{\"a\":[1],\"a\":[2],\"b\":");
        for (int depth : {1, 2, 7, 40, 500})
            QTest::newRow(qPrintable(QStringLiteral("depth %1").arg(depth)))
                << nested(R"({"r":[{"M":1}],"r":[{"M":1}]})", depth);
    }

    void repeatedKeysRefused()
    {
        QFETCH(QByteArray, text);
        int at = -1;
        QCOMPARE(SafeJson::scan(text, &at), SafeJson::eScan::DuplicateKey);
        // at must point inside the text at the opening quote of the repeated key.
        QVERIFY(at > 0 && at < text.size() && text.at(at) == '"');
        QJsonParseError err;
        const QJsonDocument doc = SafeJson::parse(text, &err);
        QVERIFY(doc.isNull());
        // The refusal reaches the caller as Qt's IllegalValue at that same offset, with a null
        // document, as other bad JSON would.
        QCOMPARE(err.error, QJsonParseError::IllegalValue);
        QCOMPARE(err.offset, at);
    }

    // Texts without a repeated key give exactly what Qt's parser gives, including its refusals.
    void sameAsQt_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("valid");
        auto row = [](const char* name, const QByteArray& text, bool valid) { QTest::newRow(name) << text << valid; };
        row("reply", R"({"id":5,"jsonrpc":"2.0","result":[{"CURRENT":"1280x720","LIST":"a,b"}]})", true);
        row("same key in sibling objects", R"([{"a":1},{"a":2},{"a":{"a":{"a":[]}}}])", true);
        row("keys differing in case", R"({"a":[1],"A":[2]})", true);
        // A NUL escape and two different lone surrogates make different keys, so key comparison
        // must not stop at a NUL or merge unpaired surrogates.
        row("keys differing after a NUL escape", "{\"a\\u0000\":[1],\"a\":[2]}", true);
        row("different surrogates", "{\"\\ud800\":[1],\"\\ud801\":[2]}", true);
        // Braces, brackets and escaped quotes inside strings must not be taken as structure by the
        // scan.
        row("braces and quotes in strings", "{\"x\":\"}\\\"{][\",\"y\":\"\\\\\",\"z\":[\"\\\"\"]}", true);
        row("blanks everywhere", " \t\r\n{ \"a\" : [ 1 , 2 ] , \"b\" : { } }\n ", true);
        row("byte-order mark", "\xef\xbb\xbf{\"a\":1}", true);
        row("numbers and literals", R"({"a":-1.5e3,"b":true,"c":false,"d":null,"e":0})", true);
        row("deep", nested("1", 200), true);
        row("empty", "", false);
        row("top scalar", "12", false);
        row("cut short", "{\"id\":8,\"result\":[{\"CO", false);
        row("garbage after", R"({"a":1} x)", false);
        row("missing colon", R"({"a" 1})", false);
        row("key not a string", R"({a:1})", false);
        row("trailing comma", R"({"a":1,})", false);
        row("wrong close", "{\"a\":[1}}", false);
        row("bad literal", R"({"a":tru})", false);
        row("html", "<html>error</html>", false);
        row("invalid utf-8 key", "{\"\xff\":1}", false);
    }

    void sameAsQt()
    {
        QFETCH(QByteArray, text);
        QFETCH(bool, valid);
        // Any result but DuplicateKey passes, as these rows include texts that are not JSON at
        // all.
        QVERIFY(SafeJson::scan(text) != SafeJson::eScan::DuplicateKey);
        QJsonParseError ours;
        QJsonParseError qts;
        const QJsonDocument doc = SafeJson::parse(text, &ours);
        const QJsonDocument expected = QJsonDocument::fromJson(text, &qts);
        // Both the verdict and the document must match Qt; invalid rows compare as equal null
        // documents.
        QCOMPARE(ours.error == QJsonParseError::NoError, valid);
        QCOMPARE(qts.error == QJsonParseError::NoError, valid);
        QCOMPARE(doc, expected);
    }
};

QTEST_GUILESS_MAIN(TstSafeJson)
#include "tst_safejson.moc"
