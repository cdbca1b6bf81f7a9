#ifndef CLSIDEMENU_H
#define CLSIDEMENU_H

#include "ClCustomBackground.h"
#include "TvCmd.h"

#include <QQuickItem>
#include <QVariant>

#include <array>

// The QML item "MenuSide": the pictures of the side menu's four favourite-background buttons (slots 0 to 3,
// from "favoriteBG.fvl") and of the last opened picture (slot 4).
class ClSideMenu : public QQuickItem
{
    Q_OBJECT
public:
    static constexpr int kSlots = 5;

    explicit ClSideMenu(QQuickItem* parent = nullptr);

    static int registerQmlType();

    // Refreshes the slots and signals each one's pictures; true.
    Q_INVOKABLE bool initialize();
    // Refreshes the slots whose file changed or went away.
    void getBGPath();
    const ClCustomBackground& slotAt(int index) const { return m_slots.at(size_t(index)); }

signals:
    // Slot number, normal and pressed picture (QImage), file path.
    void sigBackgroundImage(QVariant slot, QVariant normal, QVariant pressed, QVariant path);

public slots:
    void slotRecvCmd(TV_CMD cmd);

private:
    void refresh(int index, const QString& path);

    std::array<ClCustomBackground, kSlots> m_slots;
};

#endif // CLSIDEMENU_H
