// The dial's words: QML reads the table C++ reads, and every name the viewer's QML takes from it is a row.
#include "DialWords.h"

#include <QDirIterator>
#include <QFile>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QRegularExpression>
#include <QtTest>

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
        QDirIterator it(QStringLiteral(PXG_SOURCE_DIR "/app/qml"), {QStringLiteral("*.qml"), QStringLiteral("*.js")},
                        QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile file(it.next());
            QVERIFY(file.open(QIODevice::ReadOnly));
            const QString text = QString::fromUtf8(file.readAll());
            for (auto m = use.globalMatch(text); m.hasNext();) {
                const QRegularExpressionMatch one = m.next();
                const QVariantMap group = rows.value(one.captured(1)).toMap();
                QVERIFY2(group.contains(one.captured(2)), qPrintable(file.fileName() + ": " + one.captured(0)));
                ++uses;
            }
        }
        QVERIFY(uses > 30);
    }
};

QTEST_MAIN(TstDialWords)
#include "tst_dialwords.moc"
