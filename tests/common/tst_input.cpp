/*
 * Drives ClInput from a FakeHidSource whose state it shares with the test. startInput() waits
 * until the input thread has opened the source or been refused, and FakeHidSource::send() then
 * pushes a report from a scripted device. ClInput emits sigEvent from its thread, queued to a
 * ClEventProc that hands shortcut and pointer events to a Receiver widget, which logs them as
 * text. The tests compare those logs and QCursor::pos() with the values the reports imply. They
 * also check that destroying ClInput stops its thread quickly, closes the source and clears
 * ClInput::current().
 */
#include "ClEventProc.h"
#include "ClHidrawSource.h"
#include "ClInput.h"
#include "ClInputEventMac.h"
#include "ClShortcutEvent.h"
#include "FakeHidSource.h"
#include "HidDescriptors.h"

#include <QApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QWidget>
#include <QtTest>

namespace {

// Logs each shortcut or pointer event it receives as one line, then passes every event on to
// QWidget.
class Receiver : public QWidget
{
public:
    QStringList log;
    bool event(QEvent* e) override
    {
        if (int(e->type()) == eTAVO_EVENT_SHORTCUT) {
            log << QString("key %1").arg(static_cast<ClShortcutEvent*>(e)->m_eShortcut);
        } else if (int(e->type()) == eTAVO_EVENT_INPUT) {
            auto* p = static_cast<ClInputEventMac*>(e);
            log << QString("ptr %1 %2 at %3,%4")
                       .arg(p->m_usButton)
                       .arg(int(p->m_eState))
                       .arg(p->m_clPos.x())
                       .arg(p->m_clPos.y());
        }
        return QWidget::event(e);
    }
};

} // namespace

// The input thread over scripted devices: reports in, events out on the GUI thread, the cursor moved there,
// and the thread's start and stop.
class TstInput : public QObject
{
    Q_OBJECT
private:
    using Shared = FakeHidSource::Shared;

    static std::unique_ptr<ClInput> startInput(const std::shared_ptr<Shared>& shared)
    {
        // The ClInput owns the source; the test keeps only the shared state, which it uses to
        // script the source.
        auto input = std::make_unique<ClInput>(std::make_unique<FakeHidSource>(shared));
        // Either flag counts as started, so a refusing source can use this helper too. On timeout
        // the test goes on after a warning and lets its own checks fail.
        const bool bStarted = QTest::qWaitFor(
            [&] {
                std::lock_guard<std::mutex> lock(shared->mutex);
                return shared->bOpened || shared->bRefuse;
            },
            30000);
        if (!bStarted)
            qWarning("input: the source was not opened within 30 s");
        return input;
    }

private slots:
    void shortcutsArriveInOrder()
    {
        ClEventProc proc;
        Receiver r;
        proc.addObject(&r, eTAVO_EVENT_SHORTCUT);
        auto shared = std::make_shared<Shared>();
        auto input = startInput(shared);
        // The connection is queued because sigEvent is emitted on the input thread, while the
        // receiver must get the events on the GUI thread.
        connect(input.get(), SIGNAL(sigEvent(QEvent*)), &proc, SLOT(slotEventProc(QEvent*)), Qt::QueuedConnection);
        auto dev = FakeHidSource::device(0x09a1, 0x0400, HidDescriptors::shortcut());
        QStringList expected;
        for (int i = 0; i < 40; ++i) {
            // Each report has id 0x11, a zero first byte and i as its second byte, matching the
            // fields at bits 0 and 8 of report 17. The receiver is expected to log it as shortcut
            // i.
            QVERIFY(FakeHidSource::send(*shared, dev, QByteArray::fromHex("1100") + char(i)));
            expected << QString("key %1").arg(i);
        }
        QVERIFY(FakeHidSource::send(*shared, dev, QByteArray::fromHex("11"))); // too short: nothing
        // The final comparison runs after a further 50 ms. It expects this id-0x12 report to add
        // nothing to the log and the 40 shortcuts to keep the order in which they were sent.
        QVERIFY(FakeHidSource::send(*shared, dev, QByteArray::fromHex("120001")));
        QTRY_COMPARE(r.log.size(), 40);
        QTest::qWait(50);
        QCOMPARE(r.log, expected);
    }

    void pointerMovesTheCursorOnTheGuiThread()
    {
        ClEventProc proc;
        Receiver w;
        proc.addObject(&w, eTAVO_EVENT_INPUT);
        w.show();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QCursor::setPos(100, 400);
        auto shared = std::make_shared<Shared>();
        auto input = startInput(shared);
        connect(input.get(), SIGNAL(sigEvent(QEvent*)), &proc, SLOT(slotEventProc(QEvent*)), Qt::QueuedConnection);
        QTest::qWait(150); // the screens and pointer are picked up
        auto mouse = FakeHidSource::device(0x046d, 0xc077, HidDescriptors::mouse());
        // Trace: buttons 0, x +5 and y 0xfd, which is -3. The cursor therefore moves from 100,400
        // to 105,397, logged as button 0 with state 1.
        QVERIFY(FakeHidSource::send(*shared, mouse, QByteArray::fromHex("0005fd00")));
        QTRY_COMPARE(w.log, QStringList({"ptr 0 1 at 105,397"}));
        QCOMPARE(QCursor::pos(), QPoint(105, 397));
        // Reports that follow start where the last one left the cursor, even before the GUI thread moved it.
        QVERIFY(FakeHidSource::send(*shared, mouse, QByteArray::fromHex("01010000")));
        QVERIFY(FakeHidSource::send(*shared, mouse, QByteArray::fromHex("00010000")));
        QTRY_COMPARE(w.log.size(), 3);
        // The first report presses button 1 and moves x by 1, logged with state 0 at 106,397. The
        // second releases the button and moves x again, logged with state 2 at 107,397.
        QCOMPARE(w.log.mid(1), QStringList({"ptr 1 0 at 106,397", "ptr 1 2 at 107,397"}));
        QCOMPARE(QCursor::pos(), QPoint(107, 397));
    }

    void devicesNotListenedTo()
    {
        auto shared = std::make_shared<Shared>();
        auto input = startInput(shared);
        const QByteArray keyboard = QByteArray::fromHex("05010906a10105071901290315002501750195038102c0");
        // For the keyboard descriptor, which the input thread does not listen to, send() is
        // expected to return false; for the pen it returns true.
        QVERIFY(!FakeHidSource::send(*shared, FakeHidSource::device(1, 2, keyboard), QByteArray::fromHex("01")));
        QVERIFY(FakeHidSource::send(*shared, FakeHidSource::device(1, 2, HidDescriptors::pen()),
                                    QByteArray::fromHex("02")));
    }

    void noReceiverNoEvents()
    {
        // Without a receiver nothing is allocated (the sanitizer build would see a leak), and the cursor still moves.
        QCursor::setPos(10, 10);
        auto shared = std::make_shared<Shared>();
        auto input = startInput(shared);
        QTest::qWait(150);
        QVERIFY(FakeHidSource::send(*shared, FakeHidSource::device(1, 2, HidDescriptors::mouse()),
                                    QByteArray::fromHex("00020200")));
        // x and y each move by 2 from 10,10.
        QTRY_COMPARE(QCursor::pos(), QPoint(12, 12));
    }

    void stopsPromptlyAndClosesItsSource()
    {
        // A device that sends nothing for 20 s: the stop wakes the thread's wait instead of waiting it out.
        constexpr int kWaitMs = 20000;
        auto shared = std::make_shared<Shared>();
        // The fake source waits this long for a report, so the thread can end in time only if the
        // stop wakes that wait.
        shared->nWaitMs = kWaitMs;
        auto input = startInput(shared);
        QVERIFY(input->isRunning());
        QElapsedTimer t;
        t.start();
        // Destroying ClInput stops and joins its thread. This must take less than half of kWaitMs
        // and must close the source.
        input.reset();
        QVERIFY2(t.elapsed() < kWaitMs / 2, qPrintable(QString::number(t.elapsed())));
        QVERIFY(shared->bClosed);
    }

    void noAccessEndsTheThread()
    {
        auto shared = std::make_shared<Shared>();
        shared->bRefuse = true;
        auto input = startInput(shared);
        QTRY_VERIFY(input->isFinished());
        // A source that refused to open is not closed afterwards.
        QVERIFY(!shared->bClosed);
    }

    void emitterClearedWhenDestroyed()
    {
        QCOMPARE(ClInput::current(), nullptr);
        auto a = std::make_unique<ClInput>(std::make_unique<FakeHidSource>(std::make_shared<Shared>()));
        QCOMPARE(ClInput::current(), a.get());
        auto b = std::make_unique<ClInput>(std::make_unique<FakeHidSource>(std::make_shared<Shared>()));
        // current() keeps the first ClInput made, and a later one does not replace it. Destroying
        // the first one then clears current() to null even while b still exists.
        QCOMPARE(ClInput::current(), a.get()); // the first one made
        a.reset();
        QCOMPARE(ClInput::current(), nullptr);
        b.reset();
        auto c = std::make_unique<ClInput>(std::make_unique<FakeHidSource>(std::make_shared<Shared>()));
        QCOMPARE(ClInput::current(), c.get());
        // A ClInput made without a parent ends up parented to the application object.
        QCOMPARE(c->parent(), qApp);
    }

    void systemDevicesWithoutDevicesOrPermission()
    {
        // The real source on this machine: it runs, reports whatever it may (usually nothing) and stops promptly.
        auto input = std::make_unique<ClInput>();
        QTest::qWait(300);
        QVERIFY(input->isRunning());
        input.reset(); // joined: a thread that does not stop holds the test here

        // readDescriptor() returns an empty array both for a node that is not hidraw and for one
        // that does not exist.
        QCOMPARE(ClHidrawSource::readDescriptor("/dev/null"), QByteArray());
        QCOMPARE(ClHidrawSource::readDescriptor("/dev/hidraw999"), QByteArray());
    }
};

// QTEST_MAIN makes a QApplication, which the widget, window activation and QCursor need.
QTEST_MAIN(TstInput)
#include "tst_input.moc"
