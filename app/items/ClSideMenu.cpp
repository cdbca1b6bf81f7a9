/*
 * Keeps five background slots, the four favourites and the last opened file, and emits each slot's
 * normal and pressed pictures to QML on initialize or a reload command.
 */
#include "ClSideMenu.h"

#include "CmnFunction.h"

#include <QFileInfo>
#include <QImage>
#include <QQmlEngine>

ClSideMenu::ClSideMenu(QQuickItem* parent) : QQuickItem(parent)
{
    setOpacity(1);
    for (int i = 0; i < kSlots; ++i)
        m_slots[size_t(i)].setIndexNumber(i);
}

int ClSideMenu::registerQmlType()
{
    return qmlRegisterType<ClSideMenu>("tavo.MenuSide", 1, 0, "MenuSide");
}

void ClSideMenu::refresh(int index, const QString& path)
{
    ClCustomBackground& slot = m_slots[size_t(index)];
    // The load is skipped only when the path is non-empty, unchanged and the file still exists; an
    // empty path is always handed to the slot.
    if (!path.isEmpty() && slot.filePath() == path && QFileInfo::exists(path))
        return;
    slot.setSourceFilePath(path);
}

void ClSideMenu::getBGPath()
{
    const QList<QString> list = readFavoriteBGList(true);
    // list.value(i) gives an empty string past the end, so with fewer than four favourites the
    // remaining slots get an empty path.
    for (int i = 0; i < 4; ++i)
        refresh(i, list.value(i));
    refresh(4, getLastOpenedFile());
}

bool ClSideMenu::initialize()
{
    getBGPath();
    for (int i = 0; i < kSlots; ++i) {
        const ClCustomBackground& slot = m_slots[size_t(i)];
        emit sigBackgroundImage(i, slot.normalPicture().toImage(), slot.pressedPicture().toImage(), slot.filePath());
    }
    return true;
}

void ClSideMenu::slotRecvCmd(TV_CMD cmd)
{
    if (TvCmd::is(cmd, TvCmdId::BG_RELOAD) || TvCmd::is(cmd, TvCmdId::BG_RELOAD2))
        initialize();
}
