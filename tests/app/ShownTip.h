#ifndef SHOWNTIP_H
#define SHOWNTIP_H

// The tooltip a view's button shows now, whichever way it is drawn: in a window of its own or inside the view.
#include <QApplication>
#include <QLabel>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QRect>
#include <QString>
#include <QWidget>

#include <optional>

struct stTip
{
    QString text;
    QRect rect;  // where it is drawn, in screen coordinates
    QRect shown; // the part of it that the screen shows
};

// The tooltip on the screen now: a tooltip window of its own, or one drawn inside the view, of which only the
// part inside the view shows.
inline std::optional<stTip> shownTip(QQuickView& view)
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->isVisible() && w->windowType() == Qt::ToolTip) {
            const auto* label = qobject_cast<QLabel*>(w);
            return stTip{label ? label->text() : QString(), w->frameGeometry(), w->frameGeometry()};
        }
    }
    auto* popup = view.engine()->property("_q_QQuickToolTip").value<QObject*>();
    if (!popup || !popup->property("visible").toBool())
        return std::nullopt;
    auto* content = popup->property("contentItem").value<QQuickItem*>();
    QQuickItem* box = content ? content->parentItem() : nullptr;
    if (!box)
        return std::nullopt;
    const QRectF scene = box->mapRectToScene(QRectF(0, 0, box->width(), box->height()));
    const QRect rect(view.mapToGlobal(scene.topLeft().toPoint()), scene.size().toSize());
    return stTip{popup->property("text").toString(), rect, rect & view.geometry()};
}

#endif // SHOWNTIP_H
