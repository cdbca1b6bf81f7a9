import QtQuick 2.10
import tavo.Helper 1.0
import tavo.MenuSub 1.0
import "qrc:/qml/"

// The dial, default layout: the ring round the centre, a ring button's choices in the outer band, in five
// slots; tooltips on the ring, the modes and the erasers.
DialCore {
    id: root
    startState: DialStates.menu.pen_color

    // The outer band's five slots, clockwise from the top right.
    readonly property var slotA: [150, 0, 150, 130]
    readonly property var slotB: [208, 98, 92, 190]
    readonly property var slotC: [35, 220, 230, 80]
    readonly property var slotD: [0, 98, 92, 190]
    readonly property var slotE: [0, 0, 150, 130]

    places: ({
        menu: [[100, 35, 100, 90], [160, 40, 100, 100], [175, 100, 90, 100], [160, 160, 100, 100],
               [100, 175, 100, 90], [40, 160, 100, 100], [35, 100, 90, 100], [40, 40, 100, 100]],
        colour: [slotA, slotB, slotC, slotD, slotE],
        width: [slotD, slotE, slotA, slotB, slotC],
        mode: [slotA, slotB, slotC, slotD, slotE],
        eraser: [[0, 0, 280, 280], [20, 20, 281, 280]],
        hand: [[150, 0, 151, 275], [25, 220, 250, 80], [0, 0, 150, 275]],
        centre: { colour: [100, 100, 50, 100], width: [150, 100, 50, 100], whole: [100, 100, 100, 100] }
    })
    tipAreas: ({
        menu: [[27, 10, 50, 50], [30, 23, 50, 50], [28, 26, 50, 50], [30, 30, 50, 50],
               [27, 30, 50, 50], [20, 27, 50, 50], [12, 27, 50, 50], [25, 25, 50, 50]],
        mode: [[4, 10, 130, 90], [28, 24, 58, 138], [39, 24, 156, 48], [10, 22, 57, 134], [5, 5, 139, 100]],
        eraser: [[10, 10, 225, 225], [40, 40, 225, 225]]
    })
    shownIn: ({
        menu: {
            pen_color: ["menu_pen_color", "status_pen_width"],
            pen_width: ["menu_pen_width", "status_pen_width"],
            marker_color: ["menu_marker_color", "status_marker_width"],
            marker_width: ["menu_marker_width", "status_marker_width"],
            eraser: ["menu_eraser", "status_eraser"],
            hand: ["menu_hand", "status_hand"],
            mode: ["menu_mode", "status_mode"],
            pcdraw: ["menu_mode", "status_mode"],
            camera: ["menu_mode", "status_mode"]
        },
        invisible: {
            pen: ["status_pen_width"],
            marker: ["status_marker_width"],
            mode: ["status_mode"],
            eraser: ["status_eraser"],
            hand: ["status_hand"]
        },
        visible: {
            pen: ["menu_pen_color", "status_pen_width"],
            mode: ["menu_mode", "status_mode"],
            eraser: ["menu_eraser", "status_eraser"],
            hand: ["menu_hand", "status_hand"]
        }
    })
    handFolds: [DialStates.visible.hand]

    // The centre's frame, over the status buttons.
    Image {
        id: status_effect
        x: 100 * Helper.scaleX
        y: 100 * Helper.scaleX
        width: 100 * Helper.scaleX
        height: 100 * Helper.scaleX
        source: "qrc:/Dial_def/windows"
    }
}
