/*
 * Test doubles for the hub tests. A message handler collects every warning-level or higher
 * message, except two known noisy prefixes, and still hands each message on. A fake recorder
 * answers recording start and stop commands, with switches that refuse a start, withhold the stop
 * answer or delay it. A factory makes named fake views and either the fake recorder or a real one
 * with audio switched off.
 */
#include "HubFakes.h"

#include "ClComponentRec.h"
#include "ClH264Encoder.h"

#include <QQmlContext>
#include <QTimer>

namespace {
QStringList g_warnings;
QtMessageHandler g_previous = nullptr;

void keepWarnings(QtMsgType type, const QMessageLogContext& context, const QString& msg)
{
    // Debug and info messages are dropped, as are messages starting with either of these two
    // prefixes; everything else from warning up is kept for take().
    if (type != QtDebugMsg && type != QtInfoMsg && !msg.startsWith(QLatin1String("Attempted flush to non-raster"))
        && !msg.startsWith(QLatin1String("This plugin does not support")))
        g_warnings << msg;
    // Each message, kept or not, still reaches the handler that was active before install(), so
    // normal output is unchanged.
    g_previous(type, context, msg);
}
} // namespace

void WarningWatch::install()
{
    g_previous = qInstallMessageHandler(keepWarnings);
}

QStringList WarningWatch::take()
{
    // Returns every warning kept since the last call and leaves the list empty, so each call sees
    // only new warnings.
    return std::exchange(g_warnings, {});
}

void FakeRecorder::slotRecvCmd(TV_CMD cmd)
{
    // Every command is logged, including ones that get no answer.
    received << cmd;
    if (TvCmd::is(cmd, TvCmdId::REC_START)) {
        // A refused start replies REC_STOPPED with PARAM1 1 and a space fault on "/content", and
        // never sets recording.
        if (refuseStart) {
            TV_CMD refused = TvCmd::make(TvCmdId::REC_STOPPED);
            refused.insert(TvCmdKey::PARAM1, 1);
            TvCmd::setSaveFault(refused, TV_MSG::eSAVE_FAULT_SPACE, QStringLiteral("/content"));
            emit sigSendCmd(refused);
            return;
        }
        recording = true;
        emit sigSendCmd(TvCmd::make(TvCmdId::REC_STARTED));
    } else if (TvCmd::is(cmd, TvCmdId::REC_STOP) && answerStop && recording) {
        recording = false;
        // A positive stopDelayMs sends REC_STOPPED later from the event loop; zero or less answers
        // at once.
        if (stopDelayMs > 0)
            QTimer::singleShot(stopDelayMs, this, [this] { emit sigSendCmd(TvCmd::make(TvCmdId::REC_STOPPED)); });
        else
            emit sigSendCmd(TvCmd::make(TvCmdId::REC_STOPPED));
    }
}

QQuickView* FakeParts::createWindow(eWindow eKind)
{
    // Indexed by eWindow, so this order has to match the enum; each view is named after its entry
    // plus "Win".
    static const char* const l_names[] = {"drawing", "bottomCenter", "wbBar",      "statusIcon", "side",
                                          "bottom",  "camControl",   "camSetting", "recSetting", "pcMenu"};
    auto* view = new FakeView(QString::fromLatin1(l_names[eKind]) + "Win", m_log);
    view->rootContext()->setContextProperty(QStringLiteral("rigLog"), m_log);
    view->resize(200, 100);
    views << view;
    return view;
}

QObject* FakeParts::createRecorder()
{
    // The fake is also kept in recorder so tests can inspect it; the real recorder is not stored
    // there.
    if (!realRecorder)
        return recorder = new FakeRecorder;
    auto* rec = new ClComponentRec(this);
    rec->encoder()->setIsAudio(false);
    return rec;
}
