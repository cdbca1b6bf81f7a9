#ifndef LIVETESTTOOLS_H
#define LIVETESTTOOLS_H

#include <QColor>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <functional>

// Fails the running test on a "QObject::connect" warning; keeps every message for look-ups.
class LiveMessageCatcher
{
public:
    static void install()
    {
        lines().clear();
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
            lines() << text;
            if (type == QtWarningMsg && text.contains(QLatin1String("QObject::connect")))
                QTest::qFail(qPrintable(text), __FILE__, __LINE__);
        });
    }
    static QStringList& lines()
    {
        static QStringList l_lines;
        return l_lines;
    }
    static bool seen(const QString& text)
    {
        for (const QString& line : lines())
            if (line.contains(text))
                return true;
        return false;
    }
};

// What a signal emitted on a worker thread carried, recorded on this thread (QSignalSpy records on the emitting
// thread, unguarded).
template <typename T>
class QueuedList : public QObject
{
public:
    template <typename Sender, typename Signal>
    QueuedList(Sender* sender, Signal signal)
    {
        QObject::connect(
            sender, signal, this, [this](T value) { values << value; }, Qt::QueuedConnection);
    }
    int count() const { return values.size(); }
    QList<T> values;
};

// How often an argument-less signal emitted on a worker thread arrived on this thread.
class QueuedCounter : public QObject
{
public:
    template <typename Sender, typename Signal>
    QueuedCounter(Sender* sender, Signal signal)
    {
        QObject::connect(
            sender, signal, this, [this] { ++calls; }, Qt::QueuedConnection);
    }
    int count() const { return calls; }

private:
    int calls = 0;
};

// Bytes waiting in the receive queues of this network namespace's TCP and UDP sockets: data no reader has taken
// yet; -1 when unreadable.
inline qint64 socketQueueBytes()
{
    qint64 bytes = 0;
    for (const char* table : {"/proc/net/tcp", "/proc/net/tcp6", "/proc/net/udp", "/proc/net/udp6"}) {
        QFile file(QString::fromLatin1(table));
        if (!file.open(QIODevice::ReadOnly))
            return -1;
        file.readLine(); // the column names
        while (!file.atEnd()) {
            // "sl local rem st tx_queue:rx_queue ..."
            const QList<QByteArray> fields = file.readLine().simplified().split(' ');
            if (fields.size() > 4)
                bytes += fields.at(4).split(':').value(1).toLongLong(nullptr, 16);
        }
    }
    return bytes;
}

// The simulated camera's colour bars (GStreamer's "smpte" pattern) filling the picture: the yellow, cyan, magenta
// and blue bars of its upper part, each channel clearly high or low. Empty when they show, else what was found.
inline QString colourBarsMissing(const QImage& picture)
{
    if (picture.isNull())
        return QStringLiteral("no picture");
    // The bars' centres across seven bars, a third of the way down; each channel 'H' (> 160) or 'L' (< 90).
    struct Bar
    {
        int index;
        const char* expected;
    };
    const Bar bars[] = {{1, "HHL"}, {2, "LHH"}, {4, "HLH"}, {6, "LLH"}};
    QString found;
    bool all = true;
    for (const auto& b : bars) {
        const QColor c = picture.pixelColor(picture.width() * (2 * b.index + 1) / 14, picture.height() / 3);
        QString got;
        for (int v : {c.red(), c.green(), c.blue()})
            got += v > 160 ? QLatin1Char('H') : v < 90 ? QLatin1Char('L') : QLatin1Char('-');
        all = all && got == QLatin1String(b.expected);
        found += QStringLiteral(" (%1,%2,%3)").arg(c.red()).arg(c.green()).arg(c.blue());
    }
    return all ? QString() : QStringLiteral("bars' colours") + found;
}

// Runs the ffmpeg program; true when it succeeded.
inline bool runFfmpeg(const QStringList& args)
{
    QProcess ffmpeg;
    ffmpeg.setProcessChannelMode(QProcess::MergedChannels);
    ffmpeg.start(QStringLiteral("ffmpeg"), QStringList{"-hide_banner", "-loglevel", "error", "-y"} + args);
    return ffmpeg.waitForFinished(60000) && ffmpeg.exitStatus() == QProcess::NormalExit && ffmpeg.exitCode() == 0;
}

// A video file of two picture sizes one after the other (MPEG-4 part 2 in MPEG-TS, key frames every 15, no
// B-frames), frames each.
inline bool makeTwoSizeFile(const QString& dir, const QString& out, const QSize& first, const QSize& second, int frames)
{
    auto part = [&](const QSize& size, const QString& name) {
        return runFfmpeg({"-f", "lavfi", "-i",
                          QStringLiteral("testsrc=size=%1x%2:rate=30").arg(size.width()).arg(size.height()),
                          "-frames:v", QString::number(frames), "-c:v", "mpeg4", "-g", "15", "-bf", "0", "-q:v", "5",
                          "-f", "mpegts", dir + "/" + name});
    };
    if (!part(first, "a.ts") || !part(second, "b.ts"))
        return false;
    QFile target(out);
    if (!target.open(QIODevice::WriteOnly))
        return false;
    for (const char* name : {"a.ts", "b.ts"}) {
        QFile in(dir + "/" + name);
        if (!in.open(QIODevice::ReadOnly))
            return false;
        target.write(in.readAll());
    }
    return true;
}

// A private PulseAudio with a null sink "out", in a runtime folder of its own; XDG_RUNTIME_DIR points there.
class PrivatePulse
{
public:
    ~PrivatePulse()
    {
        if (m_proc.state() != QProcess::NotRunning) {
            m_proc.terminate();
            if (!m_proc.waitForFinished(3000)) {
                m_proc.kill();
                m_proc.waitForFinished(2000);
            }
        }
    }

    bool start()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("pulseaudio")).isEmpty() || !m_dir.isValid())
            return false;
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_dir.path()));
        qputenv("PULSE_RUNTIME_PATH", QFile::encodeName(m_dir.path() + "/pulse"));
        m_proc.setProcessChannelMode(QProcess::ForwardedChannels);
        m_proc.start(QStringLiteral("pulseaudio"),
                     {"-n", "--daemonize=no", "--exit-idle-time=-1", "--disallow-exit", "--use-pid-file=no", "-L",
                      "module-native-protocol-unix auth-anonymous=1", "-L", "module-null-sink sink_name=out", "-L",
                      "module-always-sink"});
        if (!m_proc.waitForStarted(5000))
            return false;
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < 10000) {
            QProcess pactl;
            pactl.start(QStringLiteral("pactl"), {"info"});
            if (pactl.waitForFinished(3000) && pactl.exitCode() == 0)
                return true;
            QThread::msleep(100);
        }
        return false;
    }

    // Peak amplitude of what the sink plays (signed 16-bit mono at 8000 Hz), listened to until it rises above
    // minPeak or timeoutMs pass: the recorder may take a while to connect on a loaded machine.
    static int recordPeak(int minPeak, int timeoutMs = 20000)
    {
        QProcess rec;
        rec.start(QStringLiteral("parec"),
                  {"-d", "out.monitor", "--raw", "--format=s16le", "--rate=8000", "--channels=1"});
        if (!rec.waitForStarted(10000))
            return -1;
        QByteArray data;
        int peak = 0;
        int done = 0;
        QElapsedTimer timer;
        timer.start();
        while (peak <= minPeak && timer.elapsed() < timeoutMs) {
            QTest::qWait(50);
            data += rec.readAllStandardOutput();
            const auto* samples = reinterpret_cast<const qint16*>(data.constData());
            for (; done < data.size() / 2; ++done)
                peak = qMax(peak, qAbs(static_cast<int>(samples[done])));
        }
        rec.terminate();
        rec.waitForFinished(10000);
        return peak;
    }

private:
    QTemporaryDir m_dir;
    QProcess m_proc;
};

#endif // LIVETESTTOOLS_H
