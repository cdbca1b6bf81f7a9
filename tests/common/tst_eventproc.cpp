/*
 * Tests the event dispatcher ClEventProc with recording receivers. RecWidget and RecObject append
 * one line per delivered custom event to g_log, formatted by describe, so each test compares the
 * whole delivery order across receivers at once. CountedShortcut and CountedPointer bump
 * g_nDeleted in their destructors to prove the dispatcher deletes what it is handed. CountingProc
 * counts eventFilter calls per object, which shows when the filter is installed or removed. init
 * clears both globals before each test.
 */
#include "ClEventProc.h"
#include "ClInput.h"
#include "ClInputEventMac.h"
#include "ClShortcutEvent.h"

#include <QApplication>
#include <QWidget>
#include <QWindow>
#include <QtTest>

namespace {

QStringList g_log; // deliveries in order, across receivers

// Anything of ours that is not a shortcut is treated as a pointer event, so callers must pass only
// events isOurs accepts; a pointer line gives the button mask, the state number and the position.
QString describe(const QString& who, QEvent* e)
{
    if (int(e->type()) == eTAVO_EVENT_SHORTCUT)
        return QString("%1 key %2").arg(who).arg(static_cast<ClShortcutEvent*>(e)->m_eShortcut);
    auto* p = static_cast<ClInputEventMac*>(e);
    return QString("%1 ptr %2 %3 at %4,%5")
        .arg(who)
        .arg(p->m_usButton)
        .arg(int(p->m_eState))
        .arg(p->m_clPos.x())
        .arg(p->m_clPos.y());
}

bool isOurs(QEvent* e)
{
    // The two custom types, 1001 for pointer and 1002 for shortcut events per buttonQueries; every
    // other event passes the recorders unlogged.
    return int(e->type()) == eTAVO_EVENT_SHORTCUT || int(e->type()) == eTAVO_EVENT_INPUT;
}

class RecWidget : public QWidget
{
public:
    explicit RecWidget(const QString& name) : m_name(name)
    {
        resize(200, 150);
        setMouseTracking(true); // moves without a button reach the widget
    }
    bool event(QEvent* e) override
    {
        if (isOurs(e))
            g_log << describe(m_name, e);
        // Passes every event on, so recording never changes what the widget does.
        return QWidget::event(e);
    }
    QString m_name;
};

class RecObject : public QObject
{
public:
    explicit RecObject(const QString& name) : m_name(name) {}
    bool event(QEvent* e) override
    {
        if (isOurs(e))
            g_log << describe(m_name, e);
        return QObject::event(e);
    }
    QString m_name;
};

int g_nDeleted = 0;
class CountedShortcut : public ClShortcutEvent
{
public:
    // Takes an int so tests can use any shortcut number; 7 and 8 show up in the log as key 7 and
    // key 8.
    explicit CountedShortcut(int n) : ClShortcutEvent(static_cast<ClShortcutEvent::eShortcut>(n)) {}
    ~CountedShortcut() override { ++g_nDeleted; }
};
class CountedPointer : public ClInputEventMac
{
public:
    // Every instance is a press of button mask 1 at (1, 2), logged as "ptr 1 0 at 1,2".
    CountedPointer() : ClInputEventMac(QPoint(1, 2), 1, eSTATE_PRESS) {}
    ~CountedPointer() override { ++g_nDeleted; }
};

// Counts the filter's calls per watched object.
class CountingProc : public ClEventProc
{
public:
    QMap<QObject*, int> calls;
    bool eventFilter(QObject* o, QEvent* e) override
    {
        ++calls[o];
        return ClEventProc::eventFilter(o, e);
    }
};

int inputThreads()
{
    // Counts ClInput objects parented to the application, which is how the input thread's lifetime
    // is observed.
    return qApp->findChildren<ClInput*>().size();
}

} // namespace

// The dispatcher: delivery by kind and order, deletion, the event filter and the switch to mouse events.
class TstEventProc : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        g_log.clear();
        g_nDeleted = 0;
    }

    // clang-format off
    void buttonQueries_data()
    {
        QTest::addColumn<int>("mask");
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("press");   // answers for button types 0, 1, 2, 3
        QTest::addColumn<QString>("release");
        // Mask bit 1 answers for button type 0, bit 2 for type 1 and bit 4 for type 2; state 0 is
        // press, 1 move and 2 release, and type 3 matches none of these masks.
        QTest::newRow("release 1") << 1 << 2 << "0000" << "1000";
        QTest::newRow("press 1") << 1 << 0 << "1000" << "0000";
        QTest::newRow("press 2 and 3") << 6 << 0 << "0110" << "0000";
        QTest::newRow("move") << 7 << 1 << "0000" << "0000";
        QTest::newRow("release 3") << 4 << 2 << "0000" << "0010";
    }
    // clang-format on

    void buttonQueries()
    {
        QFETCH(int, mask);
        QFETCH(int, state);
        QFETCH(QString, press);
        QFETCH(QString, release);
        ClInputEventMac e(QPoint(), ushort(mask), static_cast<ClInputEventMac::eMouseState>(state));
        // Pointer events carry type 1001 and shortcut events 1002.
        QCOMPARE(int(e.type()), 1001);
        QString p, r;
        for (int b = 0; b < 4; ++b) {
            p += e.isBtnPress(static_cast<ClInputEvent::eButtonType>(b)) ? '1' : '0';
            r += e.isBtnRelease(static_cast<ClInputEvent::eButtonType>(b)) ? '1' : '0';
        }
        QCOMPARE(p, press);
        QCOMPARE(r, release);
        QCOMPARE(int(ClShortcutEvent(static_cast<ClShortcutEvent::eShortcut>(3)).type()), 1002);
    }

    void shortcutToEveryReceiverInOrder()
    {
        ClEventProc proc;
        RecObject a("a");
        RecWidget b("b");
        RecObject c("c");
        proc.addObject(&a, eTAVO_EVENT_SHORTCUT);
        proc.addObject(&c, eTAVO_EVENT_INPUT);
        proc.addObject(&b, eTAVO_EVENT_SHORTCUT);
        // A null receiver is accepted and skipped at delivery; c is registered for input only, so
        // it gets no shortcut.
        proc.addObject(nullptr, eTAVO_EVENT_SHORTCUT);
        // slotEventProc takes ownership and deletes each event after delivery, hence the count of
        // 2.
        proc.slotEventProc(new CountedShortcut(7));
        proc.slotEventProc(new CountedShortcut(8));
        QCOMPARE(g_log, QStringList({"a key 7", "b key 7", "a key 8", "b key 8"}));
        QCOMPARE(g_nDeleted, 2);
    }

    void pointerToTheActiveWidget()
    {
        ClEventProc proc;
        QWindow window; // not a widget
        RecObject plain("plain");
        RecWidget hidden("hidden");
        RecWidget active("active");
        // Pointer events go only to a registered widget that is the active window; a QWindow, a
        // plain QObject and a hidden widget never qualify.
        proc.addObject(&window, eTAVO_EVENT_INPUT);
        proc.addObject(&plain, eTAVO_EVENT_INPUT);
        proc.addObject(&hidden, eTAVO_EVENT_INPUT);
        proc.addObject(&active, eTAVO_EVENT_SHORTCUT);
        // No registered widget is active: nobody gets it, and it is deleted all the same.
        proc.slotEventProc(new CountedPointer);
        QCOMPARE(g_log, QStringList());
        QCOMPARE(g_nDeleted, 1);
        active.show();
        active.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&active));
        proc.slotEventProc(new CountedPointer);
        QCOMPARE(g_log, QStringList()); // registered for shortcuts only
        // Registering again for input adds that kind; second is registered but not active, so
        // exactly one delivery follows.
        proc.addObject(&active, eTAVO_EVENT_INPUT);
        RecWidget second("second");
        proc.addObject(&second, eTAVO_EVENT_INPUT);
        proc.slotEventProc(new CountedPointer);
        QCOMPARE(g_log, QStringList({"active ptr 1 0 at 1,2"}));
        QCOMPARE(g_nDeleted, 3);
        // Other event types are only deleted.
        proc.slotEventProc(new QEvent(QEvent::User));
        QCOMPARE(g_log.size(), 1);
    }

    void filterInstalledOnce()
    {
        CountingProc proc;
        RecObject o("o");
        // Two registrations for one object install the filter only once, so a probe reaches
        // eventFilter once.
        proc.addObject(&o, eTAVO_EVENT_INPUT);
        proc.addObject(&o, eTAVO_EVENT_SHORTCUT);
        QVERIFY(proc.hasObject(&o));
        QEvent probe(QEvent::User);
        QCoreApplication::sendEvent(&o, &probe);
        QCOMPARE(proc.calls.value(&o), 1);
        // Removing one of two kinds keeps the filter in place.
        proc.removeObject(&o, eTAVO_EVENT_INPUT);
        QCoreApplication::sendEvent(&o, &probe);
        QCOMPARE(proc.calls.value(&o), 2);        // still filtered
        proc.removeObject(&o, eTAVO_EVENT_INPUT); // not registered for it any more: nothing changes
        QVERIFY(proc.hasObject(&o));
        proc.removeObject(&o, eTAVO_EVENT_SHORTCUT);
        QVERIFY(!proc.hasObject(&o));
        QCoreApplication::sendEvent(&o, &probe);
        QCOMPARE(proc.calls.value(&o), 2); // filter gone
    }

    void clearRemovesEveryFilter()
    {
        CountingProc proc;
        RecObject a("a");
        RecObject b("b");
        proc.addObject(&a, eTAVO_EVENT_INPUT);
        proc.addObject(&b, eTAVO_EVENT_SHORTCUT);
        proc.addObject(&a, eTAVO_EVENT_SHORTCUT);
        // Drops every registration and filter at once, including a's two kinds.
        proc.clearObject();
        QVERIFY(!proc.hasObject(&a));
        QVERIFY(!proc.hasObject(&b));
        QEvent probe(QEvent::User);
        QCoreApplication::sendEvent(&a, &probe);
        QCoreApplication::sendEvent(&b, &probe);
        QVERIFY(proc.calls.isEmpty());
    }

    void mouseEventsOnlyWhenSwitchedOn()
    {
        ClEventProc proc;
        RecWidget w("w");
        proc.addObject(&w, eTAVO_EVENT_INPUT);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // Until setUseMouseEvent(true), real mouse events are not turned into pointer events.
        QTest::mouseClick(&w, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
        QCOMPARE(g_log, QStringList());

        proc.setUseMouseEvent(true);
        // Pointer positions are global screen coordinates, so the expected text uses the widget's
        // mapped point.
        const QPoint global = w.mapToGlobal(QPoint(20, 30));
        QTest::mousePress(&w, Qt::RightButton, Qt::NoModifier, QPoint(20, 30));
        QTest::mouseRelease(&w, Qt::RightButton, Qt::NoModifier, QPoint(20, 30));
        QTest::mousePress(&w, Qt::MiddleButton, Qt::NoModifier, QPoint(20, 30));
        QTest::mouseRelease(&w, Qt::MiddleButton, Qt::NoModifier, QPoint(20, 30));
        // From the global position 100.4, 200.6 the log shows 100,201, so fractions are rounded,
        // not truncated; a move with no button gives mask 0 and state 1.
        QMouseEvent move(QEvent::MouseMove, QPointF(5, 6), QPointF(100.4, 200.6), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QCoreApplication::sendEvent(&w, &move);
        const QString at = QString("at %1,%2").arg(global.x()).arg(global.y());
        QCOMPARE(g_log,
                 QStringList({"w ptr 2 0 " + at, "w ptr 2 2 " + at, "w ptr 4 0 " + at, "w ptr 4 2 " + at,
                              "w ptr 0 1 at 100,201"}));

        // A window whose first registration is for shortcuts gets no pointer events from its mouse.
        g_log.clear();
        RecWidget k("k");
        proc.addObject(&k, eTAVO_EVENT_SHORTCUT);
        proc.addObject(&k, eTAVO_EVENT_INPUT);
        QCoreApplication::sendEvent(&k, &move);
        QCOMPARE(g_log, QStringList());
    }

    void inputThreadFollowsTheMouseSwitch()
    {
        // No dispatcher exists yet, so there is no input thread.
        QCOMPARE(inputThreads(), 0);
        {
            ClEventProc proc;
            // Constructing a dispatcher starts one running input thread, which ClInput::current
            // reports.
            QCOMPARE(inputThreads(), 1);
            ClInput* first = qApp->findChild<ClInput*>();
            QCOMPARE(ClInput::current(), first);
            QVERIFY(first->isRunning());
            // Switching to mouse events deletes the thread; switching on again does nothing, and
            // switching back off starts a new one, again only once.
            proc.setUseMouseEvent(true);
            QCOMPARE(inputThreads(), 0);
            QCOMPARE(ClInput::current(), nullptr); // the deleted thread object no longer receives anything
            proc.setUseMouseEvent(true);
            QCOMPARE(inputThreads(), 0);
            proc.setUseMouseEvent(false);
            QCOMPARE(inputThreads(), 1);
            QCOMPARE(ClInput::current(), qApp->findChild<ClInput*>());
            proc.setUseMouseEvent(false);
            QCOMPARE(inputThreads(), 1);
        }
        // Destroying the dispatcher removes its thread.
        QCOMPARE(inputThreads(), 0);
    }

    void singleInstance()
    {
        // getInstance hands back the same dispatcher each time, and initialize leaves exactly one
        // input thread.
        ClEventProc* p = ClEventProc::getInstance();
        QCOMPARE(ClEventProc::getInstance(), p);
        QVERIFY(p->initialize());
        QCOMPARE(inputThreads(), 1);
    }
};

QTEST_MAIN(TstEventProc)
#include "tst_eventproc.moc"
