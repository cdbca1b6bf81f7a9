#ifndef CLSATELLITEWINDOWS_H
#define CLSATELLITEWINDOWS_H

#include "AbsDialParts.h"

#include <QPointer>
#include <QQuickView>
#include <QString>
#include <QUrl>

#include <array>

class ClSelector;
class ClWindowKeeper;

// The hub's other windows: each made as its kind's class with its QML source and handed to the window keeper, and
// wired to the drawing window (the board) and its QML root, to each other and to the dial, the hub, whose signals and
// slots carry what passes between them: by tables of signatures where an end is QML or a window the parts make, by
// type where both ends' classes are known. The board with its screen capture and camera
// selector, the bottom-centre window, the whiteboard bar and the status icon are made first; the menus and panels
// by the delayed set-up; the recording settings and the PC-mode menu on first use. They live as long as this
// object, the board last. GUI thread only.
class ClSatelliteWindows
{
public:
    using eWindow = AbsDialParts::eWindow;

    // parts, keeper and pDial: not owned; they outlive this.
    ClSatelliteWindows(AbsDialParts* parts, ClWindowKeeper* keeper, QQuickView* pDial);
    ~ClSatelliteWindows();
    ClSatelliteWindows(const ClSatelliteWindows&) = delete;
    ClSatelliteWindows& operator=(const ClSatelliteWindows&) = delete;
    // Every window, the board last; the owner's parts their signals reach are still alive.
    void destroyAll();

    // The board, the bottom-centre window, the whiteboard bar and the status icon; a camera's change reaches the
    // selector first, the settings proxy second and the hub last.
    void makeBoard();
    // The dial's QML root, the board and the hub.
    void wireDial();
    void makeSideMenu();
    void makeBottomMenu();
    void makeCamControl();
    void makeCamSetting();
    void makeRecSetting();
    // Its source by the dial's skin.
    void makePcMenu();

    // The skin ("env/dial_skin") the dial and the PC-mode menu are drawn in.
    void setDialSkin(const QString& strSkin) { m_strDialSkin = strSkin; }
    QString dialSkin() const { return m_strDialSkin; }
    // A QML source named "qrc:qml/X.qml" as the absolute resource URL "qrc:/qml/X.qml": units resolve the
    // folders they import (and the types beside them) from it.
    static QUrl qmlUrl(const QString& strSource);

    // The window of the kind; null before it is made.
    QQuickView* view(eWindow eKind) const { return m_views[eKind]; }
    QQuickView* board() const { return view(AbsDialParts::eWIN_DRAWING); }
    QQuickView* dial() const { return m_pDial; }
    QObject* capture() const { return m_pCapture; }
    ClSelector* selector() const { return m_pSelector; }

private:
    QQuickView* make(eWindow eKind, const char* source);
    void wireBoard();
    void wireBoardWindow();
    void wireBars();
    void wireCapture();
    void wireCameraChange();
    void wireSideWindow(QQuickView* pSide);
    void wireCameraBringUp(QObject* panelRoot);

    AbsDialParts* m_pParts;
    ClWindowKeeper* m_pKeeper;
    QQuickView* m_pDial;
    std::array<QPointer<QQuickView>, AbsDialParts::eWIN_PC_MENU + 1> m_views;
    QObject* m_pCapture = nullptr;
    ClSelector* m_pSelector = nullptr;
    QString m_strDialSkin;
};

#endif // CLSATELLITEWINDOWS_H
