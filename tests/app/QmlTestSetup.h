#ifndef QMLTESTSETUP_H
#define QMLTESTSETUP_H

// For QML test runs: counts every warning (QML warnings and "QObject::connect" failures among them) while the
// tests run, fails the test function that raised one and ends the run as failed when any was seen; prepares the
// viewer's QML types and pictures.
//
// QtTest puts in its own message handler when its log starts and hands nothing on to the one before it, so the
// count has to stand in front of QtTest's handler: a Qt test installs it in initTestCase (the log has started
// by then); a QML test run calls inFrontOfQuickTest from its setup object's qmlEngineAvailable, which starts the
// log there, before the first test case would. A warning a test declares with ignoreMessage or ignoreWarning
// is counted all the same: these runs declare none.
#include "ClSetting.h"
#include "QmlTypes.h"
#include "SettingsSandbox.h"
#include "ViewerResources.h"

#include <QCoreApplication>
#include <QFile>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QString>
#include <QTest>
#include <QThread>
#include <QtGlobal>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace qmlwarningguard {

inline std::atomic<int>& count()
{
    static std::atomic<int> l_warnings{0};
    return l_warnings;
}

// The handler each message goes on to: QtTest's while its log runs.
inline std::atomic<QtMessageHandler>& next()
{
    static std::atomic<QtMessageHandler> l_handler{nullptr};
    return l_handler;
}

inline void handler(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    // QtTest's handler, once its log has ended, hands messages back to the one it replaced: this one, when the
    // count was in place before the log started. They are printed here then.
    static thread_local bool tl_passing = false;
    if (tl_passing) {
        std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, text)));
        return;
    }
    // The X server's answers to focus requests without a window manager are the platform's, not ours; so are the
    // offscreen platform's notes on what it cannot do (raise a tooltip's window).
    const bool platform = (context.category && std::strncmp(context.category, "qt.qpa.", 7) == 0)
        || text.startsWith(QLatin1String("This plugin does not support"));
    const bool counted = (type == QtWarningMsg || type == QtCriticalMsg || type == QtFatalMsg) && !platform;
    if (counted)
        ++count();
    tl_passing = true;
    next().load()(type, context, text);
    tl_passing = false;
    // On the tests' own thread, inside a test function, the function fails as well, named in the log.
    const QCoreApplication* app = QCoreApplication::instance();
    if (counted && type != QtFatalMsg && app && QThread::currentThread() == app->thread()
        && QTest::currentTestFunction()) {
        const QByteArray what = "A warning was raised: " + text.toLocal8Bit();
        QTest::qFail(what.constData(), context.file ? context.file : "(no file)", context.line);
    }
}

// Puts the count in front of the handler now in place; again after another handler took its place.
inline void install()
{
    const QtMessageHandler current = qInstallMessageHandler(handler);
    if (current != handler)
        next() = current;
}

// Call from a QML test run's qmlEngineAvailable: starts QtTest's log as the first test case would (no more once
// it runs), so that its handler is in place, and puts the count in front of it.
inline void inFrontOfQuickTest(QQmlEngine* engine)
{
    static bool l_started = false;
    if (!l_started) {
        QQmlComponent component(engine);
        component.setData("import QtTest 1.0\nTestResult {}", QUrl());
        const std::unique_ptr<QObject> result(component.create());
        if (!result || !QMetaObject::invokeMethod(result.get(), "startLogging")) {
            std::fprintf(stderr, "FAIL: QtTest's log could not be started ahead of the tests: %s\n",
                         qPrintable(component.errorString()));
            std::fflush(stderr);
            std::_Exit(1);
        }
        l_started = true;
    }
    install();
}

// Call from the setup object's cleanupTestCase (or the test's own).
inline void failOnWarnings()
{
    // Checks that no handler went in front of the count while the tests ran.
    const QtMessageHandler current = qInstallMessageHandler(handler);
    qInstallMessageHandler(current);
    const char* fault = nullptr;
    if (current != handler)
        fault = "the warning count was not in front of the message handler: warnings went past it";
    else if (count().load() > 0)
        fault = "warning(s) while the QML tests ran";
    if (fault) {
        std::fflush(stdout);
        std::fprintf(stderr, "FAIL: %d %s\n", count().load(), fault);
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
