// What the desktop adds around the portal's screenshot question, against the stand-in portal on a private bus: the
// permission store's kept answers (read, taken back for applications outside a sandbox only) and GNOME Shell's
// question objects (shown, gone, no shell, a shell too slow to answer); no answer once its context is gone.
#include "ClPortalDesktop.h"
#include "ClPortalRequest.h"
#include "FakePortal.h"

#include <QDBusConnection>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QtTest>

#include <memory>

namespace {

constexpr int kCallMs = 10000;
const QString kElsewhere = QStringLiteral("/org/freedesktop/portal/desktop/request/1_1/elsewhere");

// A private bus, the stand-in portal on it (unless none is wanted) and the desktop on a connection of its own.
struct Rig
{
    PrivateBus bus;
    std::unique_ptr<FakePortal> portal;
    QString connection;
    std::unique_ptr<ClPortalDesktop> desktop;

    explicit Rig(bool withPortal = true)
    {
        static int l_count = 0;
        connection = QStringLiteral("desktop%1").arg(++l_count);
        if (bus.address().isEmpty())
            return;
        if (withPortal)
            portal = std::make_unique<FakePortal>(bus.address());
        desktop = std::make_unique<ClPortalDesktop>(QDBusConnection::connectToBus(bus.address(), connection), kCallMs);
    }
    ~Rig()
    {
        desktop.reset();
        portal.reset();
        QDBusConnection::disconnectFromBus(connection);
    }
    bool ok() const { return !bus.address().isEmpty() && (!portal || portal->isServing()); }
    QDBusConnection viewerBus() const { return QDBusConnection(connection); }
};

// One answer of the desktop, once.
template <typename T>
struct Answer
{
    int count = 0;
    T value{};
};

} // namespace

class TstPortalDesktop : public QObject
{
    Q_OBJECT

private slots:
    // The answer kept for applications outside a sandbox (""), whatever another application's is; nothing when
    // nothing is kept or no store is on the bus.
    void keptAnswerRead_data()
    {
        QTest::addColumn<bool>("store");
        QTest::addColumn<QStringList>("own");   // kept for "" (empty: none)
        QTest::addColumn<QStringList>("other"); // kept for another application
        QTest::addColumn<QStringList>("read");
        QTest::newRow("no store") << false << QStringList() << QStringList() << QStringList();
        QTest::newRow("nothing kept") << true << QStringList() << QStringList() << QStringList();
        QTest::newRow("yes") << true << QStringList{"yes"} << QStringList() << QStringList{"yes"};
        QTest::newRow("no, another's no") << true << QStringList{"no"} << QStringList{"no"} << QStringList{"no"};
        QTest::newRow("only another's no") << true << QStringList() << QStringList{"no"} << QStringList();
    }

    void keptAnswerRead()
    {
        QFETCH(bool, store);
        QFETCH(QStringList, own);
        QFETCH(QStringList, other);
        QFETCH(QStringList, read);
        Rig rig(store);
        QVERIFY(rig.ok());
        if (!own.isEmpty())
            rig.portal->setStoredPermission("screenshot", "screenshot", "", own);
        if (!other.isEmpty())
            rig.portal->setStoredPermission("screenshot", "screenshot", "org.example.Other", other);
        Answer<QStringList> answer;
        rig.desktop->readShotAnswer(this, [&](const QStringList& stored) {
            ++answer.count;
            answer.value = stored;
        });
        QTRY_COMPARE_WITH_TIMEOUT(answer.count, 1, kCallMs);
        QCOMPARE(answer.value, read);
    }

    // Only the answer of applications outside a sandbox is taken back; where nothing can be taken back the
    // failure is logged and the caller goes on.
    void keptAnswerForgotten()
    {
        Rig rig;
        QVERIFY(rig.ok());
        rig.portal->setStoredPermission("screenshot", "screenshot", "", {"no"});
        rig.portal->setStoredPermission("screenshot", "screenshot", "org.example.Other", {"no"});
        int done = 0;
        rig.desktop->forgetShotAnswer(this, [&] { ++done; });
        QTRY_COMPARE_WITH_TIMEOUT(done, 1, kCallMs);
        QCOMPARE(rig.portal->storedPermission("screenshot", "screenshot", ""), QStringList());
        QCOMPARE(rig.portal->storedPermission("screenshot", "screenshot", "org.example.Other"), QStringList{"no"});

        Rig bare(false);
        QVERIFY(bare.ok());
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression("^Screen capture: the kept refusal cannot be taken back"));
        bare.desktop->forgetShotAnswer(this, [&] { ++done; });
        QTRY_COMPARE_WITH_TIMEOUT(done, 2, kCallMs);
    }

    // The shell's question is on the screen while its request object has the desktop's Request interface; a shell
    // that does not answer within the look's bound is taken to show it, and the look ends at that bound. Without
    // the shell on the bus the look says so.
    void questionLookedFor_data()
    {
        QTest::addColumn<QString>("shell"); // "none", "serving", "asking", "asking slowly"
        QTest::addColumn<bool>("ownRequest");
        QTest::addColumn<int>("seen");
        QTest::newRow("no shell") << "none" << true << int(ClPortalDesktop::eNO_SHELL);
        QTest::newRow("shell without a question") << "serving" << true << int(ClPortalDesktop::eQUESTION_GONE);
        QTest::newRow("question up") << "asking" << true << int(ClPortalDesktop::eQUESTION_SHOWN);
        QTest::newRow("another request's path") << "asking" << false << int(ClPortalDesktop::eQUESTION_GONE);
        QTest::newRow("shell too slow") << "asking slowly" << true << int(ClPortalDesktop::eQUESTION_SHOWN);
    }

    void questionLookedFor()
    {
        QFETCH(QString, shell);
        QFETCH(bool, ownRequest);
        QFETCH(int, seen);
        constexpr int kLookMs = 300;
        constexpr int kSlowMs = 8000;
        Rig rig;
        QVERIFY(rig.ok());
        if (shell == QLatin1String("serving"))
            rig.portal->serveShell();
        else if (shell.startsWith(QLatin1String("asking")))
            rig.portal->showShellQuestions();
        if (shell == QLatin1String("asking slowly"))
            rig.portal->setShellDelay(kSlowMs);
        // A screenshot nobody answers: the shell's question stays up at its request's path.
        rig.portal->setAnswer("Screenshot", -1);
        ClPortalRequest request(rig.viewerBus());
        request.start("org.freedesktop.portal.Screenshot", "Screenshot", {QString()}, {}, kCallMs, -1);
        QTRY_COMPARE_WITH_TIMEOUT(rig.portal->count("Screenshot"), 1, kCallMs);

        Answer<int> answer;
        QElapsedTimer clock;
        clock.start();
        rig.desktop->lookForQuestion(ownRequest ? request.path() : kElsewhere, kLookMs, this,
                                     [&](ClPortalDesktop::eQuestion look) {
                                         ++answer.count;
                                         answer.value = look;
                                     });
        QTRY_COMPARE_WITH_TIMEOUT(answer.count, 1, kCallMs);
        QCOMPARE(answer.value, seen);
        QCOMPARE(rig.portal->count("Introspect"), shell == QLatin1String("none") ? 0 : 1);
        if (shell == QLatin1String("asking slowly"))
            QVERIFY2(clock.elapsed() < kSlowMs / 2, qPrintable(QString::number(clock.elapsed())));
    }

    // An answer that comes after its context has gone reaches nobody.
    void noAnswerAfterTheContextIsGone()
    {
        Rig rig;
        QVERIFY(rig.ok());
        rig.portal->serveShell();
        rig.portal->setStoredPermission("screenshot", "screenshot", "", {"no"});
        int gone = 0;
        int kept = 0;
        auto context = std::make_unique<QObject>();
        rig.desktop->lookForQuestion(kElsewhere, kCallMs, context.get(), [&](ClPortalDesktop::eQuestion) { ++gone; });
        rig.desktop->readShotAnswer(context.get(), [&](const QStringList&) { ++gone; });
        rig.desktop->forgetShotAnswer(context.get(), [&] { ++gone; });
        context.reset();
        // Asked after the others on the same connection: answered after them.
        rig.desktop->lookForQuestion(kElsewhere, kCallMs, this, [&](ClPortalDesktop::eQuestion) { ++kept; });
        QTRY_COMPARE_WITH_TIMEOUT(kept, 1, kCallMs);
        QCOMPARE(rig.portal->count("Introspect"), 2);
        QCOMPARE(gone, 0);
    }
};

QTEST_GUILESS_MAIN(TstPortalDesktop)
#include "tst_portaldesktop.moc"
