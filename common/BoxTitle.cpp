#include "BoxTitle.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QSpacerItem>

namespace {
// The window icon and three buttons, with the bar's paddings, in line heights of the title font.
constexpr int kTitleBarRoomLines = 8;
} // namespace

int titleBarWidth(const QString& strTitle)
{
    // The font Qt itself takes for title bars it draws.
    QFont font = QApplication::font("QMdiSubWindowTitleBar");
    font.setBold(true);
    const QFontMetrics metrics(font);
    return metrics.horizontalAdvance(strTitle) + kTitleBarRoomLines * metrics.height();
}

void fitBoxToTitle(QMessageBox* pBox)
{
    auto* grid = qobject_cast<QGridLayout*>(pBox->layout());
    if (!grid)
        return;
    // The box sizes itself from its layout's minimum width when it shows: a spacer across the bottom row sets it.
    grid->addItem(new QSpacerItem(titleBarWidth(pBox->windowTitle()), 0, QSizePolicy::Fixed, QSizePolicy::Fixed),
                  grid->rowCount(), 0, 1, grid->columnCount());
}
