#ifndef RECRIG_H
#define RECRIG_H

#include "ClComponentRec.h"
#include "ClPowerNotifier.h"
#include "FakeHub.h"

// The recording component wired both ways to a fake hub, with a sleep notifier of its own.
struct RecRig
{
    ClPowerNotifier power;
    FakeHub hub;
    ClComponentRec rec{nullptr, &power};

    RecRig()
    {
        QObject::connect(&hub, &FakeHub::sigSendCmd, &rec, &ClComponentRec::slotRecvCmd);
        QObject::connect(&rec, &ClComponentRec::sigSendCmd, &hub, &FakeHub::slotRecvCmd);
    }
    // A command from the hub.
    void send(const TV_CMD& c) { emit hub.sigSendCmd(c); }
    void send(const char* id, const QVariant& param1 = QVariant())
    {
        TV_CMD c = TvCmd::make(id);
        if (param1.isValid())
            c.insert(TvCmdKey::PARAM1, param1);
        send(c);
    }
    // The path of the last started message.
    QString startedPath() const
    {
        const QList<TV_CMD> s = hub.received(TvCmdId::REC_STARTED);
        return s.isEmpty() ? QString() : s.last().value(TvCmdKey::PARAM1).toString();
    }
    // The reasons of the stopped messages, in order.
    QList<int> stopReasons() const
    {
        QList<int> out;
        for (const TV_CMD& c : hub.received(TvCmdId::REC_STOPPED))
            out << c.value(TvCmdKey::PARAM1).toInt();
        return out;
    }
};

#endif // RECRIG_H
