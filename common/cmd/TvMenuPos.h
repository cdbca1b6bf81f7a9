#ifndef TVMENUPOS_H
#define TVMENUPOS_H

#include <QMetaType>

// The screen edge at which the side and bottom menus slide in.
enum eMENU_POS : int {
    eMENU_POS_LEFT = 1,
    eMENU_POS_RIGHT = 2,
};
Q_DECLARE_METATYPE(eMENU_POS)

#endif // TVMENUPOS_H
