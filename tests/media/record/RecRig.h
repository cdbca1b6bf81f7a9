#ifndef RECRIG_H
#define RECRIG_H

#include "ClComponentRec.h"
#include "ClH264Encoder.h"
#include "ClPowerNotifier.h"
#include "FakeHub.h"

#include <QDeadlineTimer>
#include <QtTest>

// The recording component wired both ways to a fake hub, which is its picture source too, with a sleep notifier of
// its own.
struct RecRig
{
    ClPowerNotifier power;
    FakeHub hub;
    ClComponentRec rec{&hub, nullptr, &power};

    RecRig()
    {
        QObject::connect(&hub, &FakeHub::sigSendCmd, &rec, &ClComponentRec::slotRecvCmd);
        QObject::connect(&rec, &ClComponentRec::sigSendCmd, &hub, &FakeHub::slotRecvCmd);
    }
    // A command from the hub.
    void send(const TV_CMD& c) { emit hub.sigSendCmd(c); }
    void send(const char* id, const QVariant& param1 = QVariant())
    {
        if (qstrcmp(id, TvCmdId::REC_START) == 0) {
            m_startAt = hub.received().size();
            // The stopped message of a recording this start ends comes first.
            m_stopsBefore = rec.encoder()->isEncoding() ? 1 : 0;
        }
        TV_CMD c = TvCmd::make(id);
        if (param1.isValid())
            c.insert(TvCmdKey::PARAM1, param1);
        send(c);
    }
    // The path of the started message of the last start (the name its file got); empty when that recording ended
    // without one. Waits for either, 10 s at most.
    QString startedPath() const
    {
        QDeadlineTimer deadline(10000);
        for (;;) {
            const QList<TV_CMD> since = hub.received().mid(m_startAt);
            for (const TV_CMD& c : since) {
                if (TvCmd::is(c, TvCmdId::REC_STARTED))
                    return c.value(TvCmdKey::PARAM1).toString();
            }
            int iStops = 0;
            for (const TV_CMD& c : since)
                iStops += TvCmd::is(c, TvCmdId::REC_STOPPED) ? 1 : 0;
            if (iStops > m_stopsBefore)
                return QString();
            if (deadline.hasExpired())
                return QString();
            QTest::qWait(5);
        }
    }
    // The reasons of the stopped messages, in order.
    QList<int> stopReasons() const
    {
        QList<int> out;
        for (const TV_CMD& c : hub.received(TvCmdId::REC_STOPPED))
            out << c.value(TvCmdKey::PARAM1).toInt();
        return out;
    }

private:
    // Commands the hub had received when the last start was sent.
    int m_startAt = 0;
    int m_stopsBefore = 0;
};

#endif // RECRIG_H
