// The dial's words: QML reads the table C++ reads, every name the viewer's QML takes from it is a row, and no
// dial word or pen colour is spelt out in the viewer's QML.
#include "DialWords.h"

#include <QDirIterator>
#include <QFile>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QRegularExpression>
#include <QtTest>

namespace {

// The viewer's QML and JavaScript files, by their path under app/qml, with their text.
QMap<QString, QString> viewerQml()
{
    QMap<QString, QString> files;
    const QString top = QStringLiteral(PXG_SOURCE_DIR "/app/qml/");
    QDirIterator it(top, {QStringLiteral("*.qml"), QStringLiteral("*.js")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        if (file.open(QIODevice::ReadOnly))
            files.insert(file.fileName().mid(top.size()), QString::fromUtf8(file.readAll()));
    }
    return files;
}

struct stSameSpelling
{
    const char* file; // under app/qml, or "" for every file
    const char* line; // a pattern of the line
    const char* why;
};

// Lines where a dial word's spelling means something else.
const stSameSpelling kOtherMeanings[] = {
    {"", "\\b\\w*[cC]olor\\s*:", "a colour the window draws itself in, not a pen's"},
    {"qml/DialCore.qml", "\\bgroup: \"", "a dial button's picture family"},
    {"qml/SideMenu.qml", "\\bcmd === \"|btn_name: \"", "the side menu's own words and the hub's words for its states"},
    {"main.qml", "\\bselectItemType\\(\"", "the page's tool names"},
    {"controls/TvRadioTowerBtn.qml", "\\biname\\d: \"", "a choice's label"},
};

bool otherMeaning(const QString& file, const QString& line)
{
    for (const stSameSpelling& same : kOtherMeanings) {
        if ((!*same.file || file == QLatin1String(same.file))
            && line.contains(QRegularExpression(QString::fromLatin1(same.line))))
            return true;
    }
    return false;
}

// Every string literal of the text that is a dial word, as "file:line: literal".
QStringList wordsSpeltOut(const QString& file, const QString& text, const QSet<QString>& words)
{
    QStringList found;
    const QRegularExpression comment(QStringLiteral("(^|\\s)//.*$"));
    const QRegularExpression literal(QStringLiteral("\"([^\"\\\\]*)\"|'([^'\\\\]*)'"));
    const QStringList lines = text.split('\n');
    for (int i = 0; i < lines.size(); ++i) {
        const QString code = QString(lines[i]).remove(comment);
        if (otherMeaning(file, code))
            continue;
        for (auto m = literal.globalMatch(code); m.hasNext();) {
            const QRegularExpressionMatch one = m.next();
            const QString spelt = one.captured(1).isNull() ? one.captured(2) : one.captured(1);
            if (words.contains(spelt))
                found << QStringLiteral("%1:%2: %3").arg(file).arg(i + 1).arg(one.captured(0));
        }
    }
    return found;
}

} // namespace

class TstDialWords : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { DialWords::registerQmlType(); }

    void qmlReadsTheRows()
    {
        QQmlEngine engine;
        QQmlComponent component(&engine);
        component.setData("import QtQml 2.2\nimport tavo.MenuSub 1.0\nQtObject {\n"
                          "property string cap: DialWords.cmd.cap\n"
                          "property string start: DialWords.rec.start\n"
                          "property int pc: DialWords.lists.mode.indexOf(DialWords.mode.pc)\n"
                          "property int modes: DialWords.lists.mode.length\n"
                          "property bool missing: DialWords.cmd.none === undefined }",
                          QUrl());
        QScopedPointer<QObject> object(component.create());
        QVERIFY2(object, qPrintable(component.errorString()));
        QCOMPARE(object->property("cap").toString(), DialWords::text(DialWords::eCMD_CAP));
        QCOMPARE(object->property("start").toString(), QStringLiteral("start"));
        // The mode words in the dial's order: pc last, after pcdraw, which a picture name matches first.
        QCOMPARE(object->property("pc").toInt(), 4);
        QCOMPARE(object->property("modes").toInt(), 5);
        QVERIFY(object->property("missing").toBool());
    }

    void wordsOnceInEachGroup()
    {
        const QVariantMap rows = DialWords::forQml();
        const QVariantMap lists = rows.value(QStringLiteral("lists")).toMap();
        int count = 0;
        for (auto it = lists.begin(); it != lists.end(); ++it) {
            const QStringList words = it.value().toStringList();
            QCOMPARE(int(QSet<QString>(words.begin(), words.end()).size()), int(words.size()));
            if (rows.contains(it.key()))
                count += words.size();
        }
        QCOMPARE(count, int(DialWords::eWORD_COUNT));
        // The pen's words, in the dial's order: the status icons are paired with the colours by place.
        QCOMPARE(lists.value(QStringLiteral("colour")).toStringList(),
                 (QStringList{"red", "yellow", "white", "black", "blue"}));
        QCOMPARE(lists.value(QStringLiteral("width")).toStringList(), (QStringList{"1", "2", "3", "4", "5"}));
        QVERIFY(DialWords::is(QStringLiteral("pcdraw"), DialWords::eMODE_PCDRAW));
        QVERIFY(!DialWords::is(QStringLiteral("pc"), DialWords::eMODE_PCDRAW));
    }

    // A misspelt name reads as undefined in QML without a word of warning: every one used must be a row.
    void everyNameTheViewerUsesIsARow()
    {
        const QVariantMap rows = DialWords::forQml();
        const QRegularExpression use(QStringLiteral("\\bDialWords\\.(\\w+)\\.(\\w+)"));
        int uses = 0;
        const QMap<QString, QString> files = viewerQml();
        for (auto file = files.begin(); file != files.end(); ++file) {
            for (auto m = use.globalMatch(file.value()); m.hasNext();) {
                const QRegularExpressionMatch one = m.next();
                const QVariantMap group = rows.value(one.captured(1)).toMap();
                QVERIFY2(group.contains(one.captured(2)), qPrintable(file.key() + ": " + one.captured(0)));
                ++uses;
            }
        }
        QVERIFY(uses > 30);
    }

    // A word spelt out in QML goes unseen when the table changes: the dial's commands and their words, the pen's
    // colours and widths are read from DialWords.
    void noDialWordSpeltOut()
    {
        const QVariantMap lists = DialWords::forQml().value(QStringLiteral("lists")).toMap();
        QSet<QString> words;
        for (const QVariant& list : lists)
            for (const QString& word : list.toStringList())
                words.insert(word);
        QVERIFY(words.contains(QStringLiteral("blue")) && words.contains(QStringLiteral("pcdraw")));
        // The check itself: a comparison with a mode, a colour sent, a colour the window draws in.
        QCOMPARE(wordsSpeltOut("t.qml", "if (MenuSub.mode === \"wb\") // \"pc\"", words),
                 QStringList{"t.qml:1: \"wb\""});
        QCOMPARE(wordsSpeltOut("t.js", "send('pen', 'red')", words), (QStringList{"t.js:1: 'pen'", "t.js:1: 'red'"}));
        QVERIFY(wordsSpeltOut("t.qml", "color: on ? \"white\" : \"gray\"", words).isEmpty());

        const QMap<QString, QString> files = viewerQml();
        QVERIFY(files.contains(QStringLiteral("qml/DialCore.qml")));
        QStringList found;
        for (auto file = files.begin(); file != files.end(); ++file)
            found << wordsSpeltOut(file.key(), file.value(), words);
        QVERIFY2(found.isEmpty(), qPrintable(found.join('\n')));
    }
};

QTEST_MAIN(TstDialWords)
#include "tst_dialwords.moc"
