// Time from process start to the viewer's dial on the screen, against a minimal program that shows one
// QQuickView holding a WebEngineView of the same whiteboard page, both started the same way in this run.
// The two take turns, the one that goes first changing every round, so a load on the machine falls on both
// alike; each round gives a ratio, and the median ratio and the spread of the ratios are printed.
// Both run on a session bus of their own, as on a desktop: without one, each connection to the bus would first
// start dbus-launch to look for one.
// Run under an X server (tests/fixtures/x11/pxg-x11 --): bench_startup [runs]
#include "BenchTools.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <vector>

using benchtools::median;

namespace {
constexpr int kTimeoutMs = 60000;

// Starts the program and waits until ready() says so; the time in ms, or -1.
template <typename Ready>
double timeToShown(QProcess& process, const QString& program, const QStringList& args, Ready ready)
{
    QElapsedTimer clock;
    clock.start();
    process.start(program, args);
    if (!process.waitForStarted(kTimeoutMs))
        return -1;
    while (clock.elapsed() < kTimeoutMs && process.state() == QProcess::Running) {
        if (ready())
            return clock.nsecsElapsed() / 1e6;
        process.waitForReadyRead(2);
    }
    return -1;
}

void stop(QProcess& process)
{
    process.terminate();
    if (!process.waitForFinished(15000)) {
        process.kill();
        process.waitForFinished(5000);
    }
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        std::fprintf(stderr, "bench_startup: needs an X display (run it under tests/fixtures/x11/pxg-x11)\n");
        return 2;
    }
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
    const QString root = QString::fromLatin1(PXG_OVS_ROOT);
    const QString viewer = QString::fromLatin1(PXG_VIEWER);
    const QString reference = QCoreApplication::applicationDirPath() + QStringLiteral("/startup_reference");
    const QString page = root + QStringLiteral("/page/J/Main.html");

    // A session bus for every run, left when the bench ends.
    QProcess bus;
    bus.start(QStringLiteral("dbus-daemon"),
              {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address=1")});
    QByteArray busAddress;
    while (bus.waitForReadyRead(kTimeoutMs) && !busAddress.endsWith('\n'))
        busAddress += bus.readAllStandardOutput();
    if (busAddress.trimmed().isEmpty()) {
        std::fprintf(stderr, "bench_startup: dbus-daemon did not start\n");
        return 2;
    }

    // One home for every run, as a user has: GStreamer's plug-in registry and the content folders are made by a
    // first run that is not counted.
    QTemporaryDir home;
    std::vector<double> viewerMs, referenceMs, ratios;
    for (int i = -1; i < runs; ++i) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), home.path());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.path() + QStringLiteral("/config"));
        env.insert(QStringLiteral("TMPDIR"), home.path());
        env.insert(QStringLiteral("TAVO_OVS_ROOT"), root);
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QString::fromUtf8(busAddress.trimmed()));
        // As root the web engine runs only without its sandbox; both programs run alike.
        if (geteuid() == 0)
            env.insert(QStringLiteral("QTWEBENGINE_DISABLE_SANDBOX"), QStringLiteral("1"));

        auto runReference = [&] {
            QProcess ref;
            ref.setProcessEnvironment(env);
            const double ms =
                timeToShown(ref, reference, {page}, [&ref] { return ref.readAllStandardOutput().contains("shown"); });
            stop(ref);
            return ms;
        };
        auto runViewer = [&] {
            QProcess view;
            view.setProcessEnvironment(env);
            for (const QString& old : QDir(home.path()).entryList({QStringLiteral("ovs_log*.txt")}, QDir::Files))
                QFile::remove(home.filePath(old));
            auto shown = [&home] {
                for (const QString& name : QDir(home.path()).entryList({QStringLiteral("ovs_log*.txt")}, QDir::Files)) {
                    QFile file(home.filePath(name));
                    if (file.open(QIODevice::ReadOnly) && file.readAll().contains("the dial is shown"))
                        return true;
                }
                return false;
            };
            const double ms = timeToShown(view, viewer, {}, shown);
            stop(view);
            return ms;
        };
        const bool referenceFirst = (i % 2) == 0;
        double r = -1, v = -1;
        if (referenceFirst) {
            r = runReference();
            v = runViewer();
        } else {
            v = runViewer();
            r = runReference();
        }
        if (r < 0 || v < 0) {
            std::fprintf(stderr, "bench_startup: run %d did not show (reference %.0f ms, viewer %.0f ms)\n", i, r, v);
            stop(bus);
            return 1;
        }
        if (i < 0)
            continue;
        referenceMs.push_back(r);
        viewerMs.push_back(v);
        ratios.push_back(v / r);
        std::printf("run %d (%s first): viewer %.0f ms, reference %.0f ms, ratio %.2f\n", i,
                    referenceFirst ? "reference" : "viewer", v, r, v / r);
    }
    const double ratio = median(ratios);
    const auto range = std::minmax_element(ratios.begin(), ratios.end());
    std::printf("start to dial shown: viewer %.0f ms, reference (QQuickView + WebEngineView) %.0f ms (medians)\n",
                median(viewerMs), median(referenceMs));
    std::printf("ratio %.2f (median of %d rounds; goal <= 1.3), spread %.0f %% ((max - min) / median: %.2f .. %.2f; "
                "trust it under 15 %%)\n",
                ratio, runs, 100.0 * (*range.second - *range.first) / ratio, *range.first, *range.second);
    stop(bus);
    return 0;
}
