#ifndef CLTOOLTIP_H
#define CLTOOLTIP_H

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QRegion>
#include <QString>
#include <QTimer>

#include <memory>

class QLabel;
class QQuickItem;
class QWidget;
class QWindow;

// The tooltip of the picture buttons of the dial and the small menu windows. Those windows are hardly larger
// than their buttons and are cut to round or narrow shapes, so a tooltip drawn inside them would be cut off: it
// shows in a window of its own, whole, beside the window of its button and inside that button's screen.
// GUI thread only.
class ClToolTip : public QObject
{
    Q_OBJECT

public:
    static constexpr int kDelayMs = 800;
    // After a tip hides, the next one shows without the delay for so long (the pointer moves along the buttons).
    static constexpr int kWarmMs = 1500;
    static constexpr int kGap = 4;

    explicit ClToolTip(QObject* parent = nullptr);
    ~ClToolTip() override;

    // How far from the drawn part of its button a tip may go.
    static constexpr int kNear = 36;

    // Where a tip of this size goes for a button (all in screen coordinates; the button as the pixels it draws):
    // beside the button, within kNear of it, inside the screen. The place that covers the least of the other
    // windows (the menus and panels beside the button's window) comes first; then the one that covers less of the
    // button's own window (its shape as shown); then the nearer one. Where no place within kNear fits: outside the
    // button's window, on the side nearest the button, then on the other sides; over the button as the last
    // resort.
    static QRect placeTip(const QSize& tip, const QRegion& button, const QRegion& window, const QRect& screen,
                          const QRegion& others = QRegion());
    // What the other windows of the program show on the screen, but for the one given and those that cover the
    // whole screen (the board under them all).
    static QRegion otherWindows(const QWindow* window, const QRect& screen);

    // Shows the text for the area of the item after the delay; a request for another item replaces this one.
    void request(QQuickItem* area, const QString& text);
    // Hides the tip when it belongs to the item (a later request for another item stands); also done when the
    // item or its window goes.
    void withdraw(QQuickItem* area);

    // The shown tip window, or null.
    QWidget* shownTip() const;

private:
    void showNow();
    void hideNow();

    std::unique_ptr<QLabel> m_label;
    QPointer<QQuickItem> m_area;
    QPointer<QWindow> m_window;
    QMetaObject::Connection m_windowHidden;
    QMetaObject::Connection m_areaGone;
    QString m_text;
    QTimer m_delay;
    QTimer m_warm;
};

#endif // CLTOOLTIP_H
