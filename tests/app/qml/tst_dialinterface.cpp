// The dial's root as the hub window reaches it: signals and functions connected by their signature text.
#include "QmlTypes.h"
#include "ViewerResources.h"

#include "ClSetting.h"
#include "QmlTestSetup.h"

#include <QQuickItem>
#include <QQuickView>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

void initViewerQmlUnits();

// Keeps the text of each sigReqSendCmd it receives, as "cmd:param" in arrival order, so the test
// can check both which commands came and how many.
class CommandSink : public QObject
{
    Q_OBJECT
public:
    QStringList words;
public slots:
    // An empty parameter still leaves the colon, so a bare "marker" command reads "marker:".
    void slotCmd(QVariant cmd, QVariant param) { words << cmd.toString() + ':' + param.toString(); }
};

class TstDialInterface : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // The settings store lives in m_config's directory, which stays until the test object is
        // destroyed, so every row writes to the same private store.
        qmlwarningguard::prepareViewerQml(m_config.path());
        initViewerQmlUnits();
    }

    void cleanupTestCase() { qmlwarningguard::failOnWarnings(); }

    // clang-format off
    void signaturesOfTheRoot_data()
    {
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("skin");
        QTest::newRow("default") << "qrc:qml/DialMenu.qml" << "";
        QTest::newRow("skin") << "qrc:qml/DialMenuSkin.qml" << "skin";
    }
    // clang-format on

    void signaturesOfTheRoot()
    {
        QFETCH(QString, unit);
        QFETCH(QString, skin);
        // Written before setSource, so the skin value is in place when the unit is created; the
        // default row writes an empty value.
        ClSetting().setValue(QStringLiteral("env/dial_skin"), skin);
        QQuickView view;
        view.setSource(QUrl(unit));
        QCOMPARE(view.status(), QQuickView::Ready);
        QObject* root = view.rootObject();
        QVERIFY(root);
        const QMetaObject* meta = root->metaObject();
        // Looked up by exact normalized signature text, as connections made by SIGNAL and SLOT
        // strings need; a missing one gives -1.
        for (const char* sig :
             {"sigReqSendCmd(QVariant,QVariant)", "sigStateChange()", "sigSelectMenuSub()", "sigReleased()"})
            QVERIFY2(meta->indexOfSignal(sig) >= 0, sig);
        for (const char* fn : {"slotChangeState(QVariant)", "changePenMarker(QVariant)", "slotRecStateChange()",
                               "slotObjectSelect(QVariant)", "slotFocusInDraw()"})
            QVERIFY2(meta->indexOfMethod(fn) >= 0, fn);

        CommandSink sink;
        QVERIFY(connect(root, SIGNAL(sigReqSendCmd(QVariant, QVariant)), &sink, SLOT(slotCmd(QVariant, QVariant))));
        QSignalSpy spy(root, SIGNAL(sigReqSendCmd(QVariant, QVariant)));
        // The skin starts folded on the pen; the default layout opens on the pen's colours.
        QTRY_COMPARE(root->property("cheangedState").toString(), QString());
        QMetaObject::invokeMethod(root, "slotChangeState", Q_ARG(QVariant, QStringLiteral("state_menu_eraser")));
        QTRY_COMPARE(root->property("cheangedState").toString(), QString());
        // Cleared here so only the commands sent by changePenMarker are counted below.
        sink.words.clear();
        QMetaObject::invokeMethod(root, "changePenMarker", Q_ARG(QVariant, QStringLiteral("marker")));
        QTRY_COMPARE(root->property("cheangedState").toString(), QString());
        QCOMPARE(root->property("state").toString(), QString("state_menu_marker_color"));
        QCOMPARE(sink.words.value(0), QString("marker:"));
        QCOMPARE(sink.words.size(), 2);
        QMetaObject::invokeMethod(root, "slotFocusInDraw");
        QCOMPARE(root->property("state").toString(), QString("state_invisible_marker"));
        QMetaObject::invokeMethod(root, "slotObjectSelect", Q_ARG(QVariant, true));
        QCOMPARE(root->property("isObjectSelect").toBool(), true);
        // The spy has counted since it was connected, including emissions before the words were
        // cleared, so it checks at least two.
        QVERIFY(spy.count() >= 2);
    }

private:
    QTemporaryDir m_config;
};

QTEST_MAIN(TstDialInterface)

#include "tst_dialinterface.moc"
