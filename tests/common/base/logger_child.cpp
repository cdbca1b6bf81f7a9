// Runs the logger as the viewer's start-up does, then logs what the command line asks for.
//   logger_child lines <text>...      one message per argument
//   logger_child threads <T> <N>      T threads log N messages each at once
//   logger_child late <text>          logs <text>, and "late" again once the program's statics are being destroyed
// Prints "disabled" or "enabled" on standard output.
#include "ClLogger.h"
#include "ClSetting.h"

#include <QCoreApplication>
#include <QDebug>
#include <cstdio>
#include <thread>
#include <vector>

namespace {

// Made before the log (this file's statics come first), so it goes after it: a message at the program's very end.
struct LateMessage
{
    bool bArmed = false;
    ~LateMessage()
    {
        if (bArmed)
            qDebug("late");
    }
} g_lateMessage;

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    ClSettingSetting::getInstance()->nameSuiteStores();
    ClLogger::getInstance()->setup();
    qInstallMessageHandler(ClLogger::appMessageHandler);

    const QStringList args = app.arguments();
    if (args.size() >= 2 && args[1] == "lines") {
        for (int i = 2; i < args.size(); ++i)
            qDebug().noquote() << args[i];
    } else if (args.size() >= 3 && args[1] == "late") {
        qDebug().noquote() << args[2];
        g_lateMessage.bArmed = true;
    } else if (args.size() >= 4 && args[1] == "threads") {
        const int nThreads = args[2].toInt();
        const int nLines = args[3].toInt();
        const QString payload(300, QLatin1Char('x'));
        std::vector<std::thread> threads;
        for (int t = 0; t < nThreads; ++t) {
            threads.emplace_back([t, nLines, payload] {
                for (int n = 0; n < nLines; ++n)
                    qDebug().noquote() << QString("T%1 L%2 %3 end").arg(t).arg(n).arg(payload);
            });
        }
        for (auto& th : threads)
            th.join();
    }
    std::printf("%s\n", ClLogger::getInstance()->isDisabled() ? "disabled" : "enabled");
    return 0;
}
