// The dial's words and states: QML reads the tables C++ reads, every name the viewer's QML takes from them is a
// row, no dial word or pen colour is spelt out in the viewer's QML, and no dial state name is written anywhere in
// the program's QML, JavaScript or C++ but in its table.
#include "DialStates.h"
#include "DialWords.h"

#include <QDirIterator>
#include <QFile>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QRegularExpression>
#include <QtTest>

namespace {

// The files of a folder of the sources with the given name patterns, by their path under it, with their text.
QMap<QString, QString> sourceFiles(const QString& folder, const QStringList& patterns)
{
    QMap<QString, QString> files;
    const QString top = QStringLiteral(PXG_SOURCE_DIR "/") + folder;
    QDirIterator it(top, patterns, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        if (file.open(QIODevice::ReadOnly))
            files.insert(file.fileName().mid(top.size()), QString::fromUtf8(file.readAll()));
    }
    return files;
}

// The viewer's QML and JavaScript files, by their path under app/qml, with their text.
QMap<QString, QString> viewerQml()
{
    return sourceFiles(QStringLiteral("app/qml/"), {QStringLiteral("*.qml"), QStringLiteral("*.js")});
}

// The program's QML, JavaScript and C++ files, by their path under app.
QMap<QString, QString> programFiles()
{
    return sourceFiles(
        QStringLiteral("app/"),
        {QStringLiteral("*.qml"), QStringLiteral("*.js"), QStringLiteral("*.cpp"), QStringLiteral("*.h")});
}

// Every dial state name in the text, or the beginning of one ("state_menu_", a group's names), as
// "file:line: name", comments too: a name is written nowhere but in the table.
QStringList stateNamesWritten(const QString& file, const QString& text)
{
    QStringList groups;
    const QVariantMap rows = DialStates::forQml();
    for (auto it = rows.begin(); it != rows.end(); ++it) {
        if (it.key() != QLatin1String("lists"))
            groups << it.key();
    }
    const QRegularExpression name(QStringLiteral("\\bstate_(%1)_\\w*").arg(groups.join('|')));
    QStringList found;
    const QStringList lines = text.split('\n');
    for (int i = 0; i < lines.size(); ++i) {
        for (auto m = name.globalMatch(lines[i]); m.hasNext();)
            found << QStringLiteral("%1:%2: %3").arg(file).arg(i + 1).arg(m.next().captured(0));
    }
    return found;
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

// Each <table>.<group>.<word> in the viewer's QML names a row of the table; more than `atLeast` such uses.
void checkEveryUseIsARow(const QString& table, const QVariantMap& rows, int atLeast)
{
    const QRegularExpression use("\\b" + table + "\\.(\\w+)\\.(\\w+)");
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
    QVERIFY(uses > atLeast);
}

} // namespace

class TstDialWords : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        DialWords::registerQmlType();
        DialStates::registerQmlType();
    }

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

    // The states by group and word, the lists by group in the table's order; the names as the dial's QML states
    // have them.
    void qmlReadsTheStates()
    {
        QQmlEngine engine;
        QQmlComponent component(&engine);
        component.setData("import QtQml 2.2\nimport tavo.MenuSub 1.0\nQtObject {\n"
                          "property string penColour: DialStates.menu.pen_color\n"
                          "property string folded: DialStates.invisible.hand\n"
                          "property var invisible: DialStates.lists.invisible\n"
                          "property var all: DialStates.lists.all\n"
                          "property bool missing: DialStates.menu.pen === undefined }",
                          QUrl());
        QScopedPointer<QObject> object(component.create());
        QVERIFY2(object, qPrintable(component.errorString()));
        QCOMPARE(object->property("penColour").toString(), QStringLiteral("state_menu_pen_color"));
        QCOMPARE(object->property("penColour").toString(), DialStates::text(DialStates::eMENU_PEN_COLOR));
        QCOMPARE(object->property("folded").toString(), DialStates::text(DialStates::eINVISIBLE_HAND));
        QCOMPARE(object->property("invisible").toStringList(),
                 (QStringList{"state_invisible_pen", "state_invisible_marker", "state_invisible_mode",
                              "state_invisible_eraser", "state_invisible_hand"}));
        const QStringList all = object->property("all").toStringList();
        QCOMPARE(all.size(), int(DialStates::eSTATE_COUNT));
        QCOMPARE(int(QSet<QString>(all.begin(), all.end()).size()), all.size());
        for (int i = 0; i < DialStates::eSTATE_COUNT; ++i)
            QCOMPARE(all.at(i), DialStates::text(DialStates::eState(i)));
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
    void everyNameTheViewerUsesIsARow() { checkEveryUseIsARow(QStringLiteral("DialWords"), DialWords::forQml(), 30); }

    // The same for the states: DialStates.<group>.<word> is a row, DialStates.lists.<group> a list.
    void everyStateTheViewerUsesIsARow()
    {
        checkEveryUseIsARow(QStringLiteral("DialStates"), DialStates::forQml(), 40);
    }

    // A state name written out goes unseen when the table changes, and a misspelt one leaves the dial in a state
    // no layout shows: the hub, the drawing window and the dial's QML take every name from DialStates.
    void noDialStateNameOutsideItsTable()
    {
        // The check itself: a name in a string, a key, a comment, the beginning of the names of a group; not a
        // word that only holds "state_".
        QCOMPARE(stateNamesWritten("t.qml", "root.state = \"state_menu_mode\" // state_visible_pen"),
                 (QStringList{"t.qml:1: state_menu_mode", "t.qml:1: state_visible_pen"}));
        QCOMPARE(stateNamesWritten("t.js", "x\n    state_menu_hand: [\"menu_hand\"],"),
                 QStringList{"t.js:2: state_menu_hand"});
        QCOMPARE(stateNamesWritten("t.qml", "visible: root.state.indexOf('state_invisible_') !== 0"),
                 QStringList{"t.qml:1: state_invisible_"});
        QVERIFY(
            stateNamesWritten("t.cpp", "pw_stream_state_as_string(state); e.state_changed = f; state_menu").isEmpty());

        const QMap<QString, QString> files = programFiles();
        const QString table = QStringLiteral("items/DialStates.cpp");
        QVERIFY(files.contains(table) && files.contains(QStringLiteral("qml/qml/DialLogic.js"))
                && files.contains(QStringLiteral("hub/ClModeSwitch.cpp")));
        // Each name once in its table, every name there.
        QStringList inTable;
        for (const QString& one : stateNamesWritten(table, files.value(table)))
            inTable << one.section(QStringLiteral(": "), 1);
        QStringList names;
        for (int i = 0; i < DialStates::eSTATE_COUNT; ++i)
            names << DialStates::text(DialStates::eState(i));
        QCOMPARE(inTable, names);
        QStringList found;
        for (auto file = files.begin(); file != files.end(); ++file) {
            if (file.key() != table)
                found << stateNamesWritten(file.key(), file.value());
        }
        QVERIFY2(found.isEmpty(), qPrintable("dial state names outside DialStates.cpp:\n" + found.join('\n')));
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
