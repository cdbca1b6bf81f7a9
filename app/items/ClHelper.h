#ifndef CLHELPER_H
#define CLHELPER_H

#include "ClFileOpener.h"
#include "ClScreenMessage.h"
#include "ClToolTip.h"
#include "TextFloor.h"

#include <QImage>
#include <QQuickItem>
#include <QRect>
#include <QString>
#include <QVariant>

// The QML singleton "Helper": the screen scale of the window's layouts (designed for 1920 x 1080), the content
// folders as URLs, the favourite backgrounds, the whiteboard page's address, and moving, deleting and opening
// content files. One object per QML engine; never placed in a scene. GUI thread only.
class ClHelper : public QQuickItem
{
    Q_OBJECT
    Q_PROPERTY(double scaleX READ scaleX WRITE setScaleX NOTIFY changed)
    Q_PROPERTY(double scaleY READ scaleY WRITE setScaleY NOTIFY changed)
    // The name of the content folder below the content root (OvsPaths.h).
    Q_PROPERTY(QString contentFolder READ contentFolder CONSTANT)
    // The smallest pixel size of a text (kTextFloorPx).
    Q_PROPERTY(int textFloor READ textFloor CONSTANT)

public:
    static constexpr double kDesignWidth = 1920.0;
    static constexpr double kDesignHeight = 1080.0;

    explicit ClHelper(QQuickItem* parent = nullptr);

    // Registers the QML singleton "Helper" (module "tavo.Helper" 1.0): each engine gets a new object.
    static int registerQmlType();

    double scaleX() const { return m_dScaleX; }
    double scaleY() const { return m_dScaleY; }
    static QString contentFolder();
    int textFloor() const { return kTextFloorPx; }
    // QML writes store the value and notify nothing.
    void setScaleX(double d) { m_dScaleX = d; }
    void setScaleY(double d) { m_dScaleY = d; }

    // The two factors for a screen geometry.
    static QPointF scaleFor(const QRect& screen);
    // A local path from a "file:" URL text or a plain path.
    static QString localPathOf(const QString& text);
    // Moves a file or folder to the user's freedesktop trash; false when it is still where it was.
    static bool moveToTrash(const QString& path);

    Q_INVOKABLE void initDefaultPath();
    Q_INVOKABLE QString getDefaultPath();
    Q_INVOKABLE QString getFavoritePath();
    Q_INVOKABLE QString getBackgroundPath();
    Q_INVOKABLE void setFavoriteBackground(QString str, int index);
    Q_INVOKABLE QString getFavoriteBackground(int index);
    // Moves a file; an existing target is kept. An empty text when it moved, else the path that did not move.
    Q_INVOKABLE QString qmlFileMove(QString strSrc, QString strDst);
    // Asks, then moves each file to the trash; false when the user declined or a file could not be moved.
    Q_INVOKABLE bool qmlFileRemove(QList<QVariant> strPath);
    Q_INVOKABLE void slotScreenInfo();
    // Opens a recording in the desktop's player without waiting: mp4Opened once the player has started; when none
    // can open it, a message box tells the teacher.
    Q_INVOKABLE void slotMP4Play(QVariant strPath);
    Q_INVOKABLE QString getHtmlPath();
    // The tooltip of a button of a small window, shown beside the window (see ClToolTip): the text for the item's
    // area after the delay; hidden again when that item withdraws it.
    Q_INVOKABLE void showToolTip(QQuickItem* area, QString text);
    Q_INVOKABLE void hideToolTip(QQuickItem* area);
    // Whether a picture of an item (an ItemGrabResult's image) holds anything drawn: a pixel not wholly
    // transparent.
    Q_INVOKABLE static bool isDrawn(const QImage& picture);

signals:
    void changed();
    void mp4Opened(QString strPath);

private:
    static QString folderUrl(const QString& path);
    void tellNotPlayed(const QString& strPath);

    double m_dScaleX = 1.0;
    double m_dScaleY = 1.0;
    ClToolTip m_toolTip;
    ClFileOpener m_player;
    ClScreenMessage m_notPlayed;
};

#endif // CLHELPER_H
