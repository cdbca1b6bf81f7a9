#ifndef DIALSTATES_H
#define DIALSTATES_H

#include <QLatin1String>
#include <QString>
#include <QVariantMap>

// The dial's states: the hub and the drawing window put the dial in one by its name (slotChangeState), the dial's
// QML takes it as its QML state. A name is "state_<group>_<word>": a menu state shows a ring button's choices, an
// invisible state only the folded centre, a visible state the open dial from the folded centre.
// C++ names a state by its row; QML reads the same rows through the singleton "DialStates" of tavo.MenuSub:
// DialStates.menu.pen_color is the name of eMENU_PEN_COLOR, DialStates.lists.invisible the invisible states in order.
namespace DialStates {

enum eState {
    eMENU_PEN_COLOR,
    eMENU_PEN_WIDTH,
    eMENU_MARKER_COLOR,
    eMENU_MARKER_WIDTH,
    eMENU_ERASER,
    eMENU_HAND,
    eMENU_MODE,
    eMENU_PCDRAW,
    eMENU_CAMERA,
    eINVISIBLE_PEN,
    eINVISIBLE_MARKER,
    eINVISIBLE_MODE,
    eINVISIBLE_ERASER,
    eINVISIBLE_HAND,
    eVISIBLE_PEN,
    eVISIBLE_MODE,
    eVISIBLE_ERASER,
    eVISIBLE_HAND,
    eSTATE_COUNT
};

QLatin1String name(eState eId);
QString text(eState eId);

// The rows as QML reads them: {group: {word: name}, lists: {group: [names in order], all: [every name]}}.
QVariantMap forQml();
int registerQmlType();

} // namespace DialStates

#endif // DIALSTATES_H
