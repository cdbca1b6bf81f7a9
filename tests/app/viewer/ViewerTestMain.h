#ifndef VIEWERTESTMAIN_H
#define VIEWERTESTMAIN_H

// The start of a test program that runs the whole viewer: a home, settings and temporary folder of its own, the
// web engine, the viewer's pictures and compiled QML.
#include "ViewerResources.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <QtWebEngine>

// The compiled QML units (made by the build).
void initViewerQmlUnits();

template <class Test>
int runViewerTest(int argc, char* argv[])
{
    QTemporaryDir home;
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", (home.path() + "/config").toUtf8());
    qputenv("TMPDIR", home.path().toUtf8());
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling, true);
    QtWebEngine::initialize();
    QApplication app(argc, argv);
    initViewerResources();
    initViewerQmlUnits();
    Test test;
    return QTest::qExec(&test, argc, argv);
}

#endif // VIEWERTESTMAIN_H
