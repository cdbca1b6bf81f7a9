#ifndef VIEWERSTEPS_H
#define VIEWERSTEPS_H

// What the tests of the whole viewer share: the warnings that fail them, and presses of the pointer (xdotool) on
// the test's own X server.
#include <QPoint>
#include <QProcess>
#include <QQuickItem>
#include <QStringList>
#include <QTest>

// The QML, connection and page warnings among those given.
inline QStringList qmlOrConnectWarnings(const QStringList& all)
{
    QStringList kept;
    for (const QString& w : all) {
        if (w.contains(QLatin1String("QObject::connect")) || w.contains(QLatin1String(".qml"))
            || w.contains(QLatin1String("qrc:")) || w.contains(QLatin1String("Uncaught")))
            kept << w;
    }
    return kept;
}

// xdotool with the arguments given, as the X server delivers its input to the window on top.
inline void xdotool(const QStringList& args)
{
    QCOMPARE(QProcess::execute(QStringLiteral("xdotool"), args), 0);
}

// A press of the pointer at a point of the screen.
inline void pressAt(const QPoint& at)
{
    xdotool({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()), QStringLiteral("click"),
             QStringLiteral("1")});
}

// The menu button of a window's QML with that btn_name; null when there is none.
inline QQuickItem* buttonNamed(QObject* root, const QString& name)
{
    for (QQuickItem* item : root->findChildren<QQuickItem*>()) {
        if (item->property("btn_name").toString() == name)
            return item;
    }
    return nullptr;
}

inline QPoint centreOf(const QQuickItem* item)
{
    return item->mapToGlobal(QPointF(item->width() / 2, item->height() / 2)).toPoint();
}

#endif // VIEWERSTEPS_H
