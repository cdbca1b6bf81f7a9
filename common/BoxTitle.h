#ifndef BOXTITLE_H
#define BOXTITLE_H

#include <QString>

class QMessageBox;

// A window manager shortens a title that its title bar has no room for ("TAVO O... Suite"); a message box is only
// as wide as its text and buttons need, which for a short question leaves the bar too little room.

// The width a usual title bar needs to show the title whole: the title in the bold title-bar font, beside the
// window icon and three buttons of about two line heights each.
int titleBarWidth(const QString& strTitle);
// Makes the box at least that wide for its window title. Call after its texts, icon and buttons are set.
void fitBoxToTitle(QMessageBox* pBox);

#endif // BOXTITLE_H
