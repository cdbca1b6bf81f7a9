#ifndef QMLTESTSETUP_H
#define QMLTESTSETUP_H

// For QML test runs: counts every warning (QML warnings and "QObject::connect" failures among them) while the
// tests run, and ends the run as failed when any was seen; prepares the viewer's QML types and pictures.
#include "ClSetting.h"
#include "QmlTypes.h"
#include "SettingsSandbox.h"
#include "ViewerResources.h"

#include <QFile>
#include <QString>
#include <QtGlobal>

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace qmlwarningguard {

inline std::atomic<int>& count()
{
    static std::atomic<int> l_warnings{0};
    return l_warnings;
}

inline QtMessageHandler& previous()
{
    static QtMessageHandler l_handler = nullptr;
    return l_handler;
}

inline void handler(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type == QtWarningMsg || type == QtCriticalMsg || type == QtFatalMsg)
        ++count();
    previous()(type, context, text);
}

inline void install()
{
    previous() = qInstallMessageHandler(handler);
}

// Call from the setup object's cleanupTestCase.
inline void failOnWarnings()
{
    if (count().load() > 0) {
        std::fprintf(stderr, "FAIL: %d warning(s) while the QML tests ran\n", count().load());
        std::fflush(stderr);
        std::_Exit(1);
    }
}

// Settings in the given private folder under the tool set's names, the warning guard, every tavo type and the
// viewer's pictures.
inline void prepareViewerQml(const QString& configDir)
{
    useSettingsSandbox(configDir);
    install();
    registerQmlTypes();
    initViewerResources();
}

} // namespace qmlwarningguard

#endif // QMLTESTSETUP_H
