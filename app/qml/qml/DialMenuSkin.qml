import QtQuick 2.10
import tavo.Helper 1.0
import tavo.MenuSub 1.0
import "qrc:/qml/"

// The dial, skin layout: petals round a centre that opens the pen and marker menus; the choices sit inside the
// ring, round the centre; a ring button grows while pressed or selected; no tooltips.
DialCore {
    id: root
    startState: DialStates.invisible.pen
    skinRules: true

    readonly property var centre: [90, 90, 120, 120]

    places: ({
        menu: [[29, 30, 85, 86, 200, 200], [106, -3, 86, 80, 160, 230], [184, 29, 87, 86, 200, 200],
               [220, 109, 80, 86, 231, 160], [-3, 109, 80, 86, 232, 160], [106, 223, 86, 80, 160, 233],
               [29, 182, 86, 87, 200, 200], [185, 182, 86, 86, 201, 201]],
        colour: [[72, 88, 75, 64], [67, 125, 78, 50], [101, 71, 47, 79], [105, 150, 47, 79], [75, 149, 75, 64]],
        width: [[148, 72, 48, 79], [149, 87, 75, 65], [150, 125, 79, 51], [150, 148, 77, 66], [150, 150, 49, 79]],
        mode: [[149, 86, 79, 88], [149, 147, 75, 80], [77, 147, 76, 80], [73, 86, 79, 88], [105, 73, 92, 78]],
        eraser: [[72, 72, 79, 155], [148, 72, 80, 155]],
        hand: [[71, 112, 79, 117], [80, 72, 135, 80], [148, 112, 80, 117]],
        centre: { colour: centre, width: centre, whole: centre }
    })
    shownIn: ({
        menu: {
            pen_color: ["menu_pen_color", "menu_pen_width", "status_pen_width", "pen_effect"],
            pen_width: ["menu_pen_color", "menu_pen_width", "status_pen_width", "pen_effect"],
            marker_color: ["menu_marker_color", "menu_marker_width", "status_marker_width", "pen_effect"],
            marker_width: ["menu_marker_color", "menu_marker_width", "status_marker_width", "pen_effect"],
            eraser: ["menu_eraser"],
            hand: ["menu_hand", "status_effect"],
            mode: ["menu_mode"],
            pcdraw: ["menu_mode", "status_mode"],
            camera: ["status_mode"]
        },
        invisible: {
            pen: ["status_pen", "status_effect"],
            marker: ["status_marker", "status_effect"],
            mode: ["menu_mode", "status_mode"],
            eraser: ["status_eraser"],
            hand: ["status_hand"]
        },
        visible: {
            pen: ["menu_pen_color", "menu_pen_width", "menu_marker_color", "menu_marker_width", "status_pen_width",
                  "pen_effect", "status_effect"],
            mode: ["menu_mode", "status_effect"],
            eraser: ["menu_eraser", "status_effect"],
            hand: ["menu_hand", "status_effect"]
        }
    })
    handFolds: [DialStates.visible.hand, DialStates.menu.hand]

    // Below everything: the glow round the centre.
    Image {
        id: status_effect
        z: -1
        x: 69 * Helper.scaleX
        y: 69 * Helper.scaleX
        width: 159 * Helper.scaleX
        height: 161 * Helper.scaleX
        source: "qrc:/Dial_skin/status_effect"
        visible: root.shows("status_effect")
    }

    // The folded centre's pen and marker: a press opens their widths.
    DialButton {
        id: status_pen
        category: "status_pen"
        place: root.centre
        visible: root.shows("status_pen")
    }
    DialButton {
        id: status_marker
        category: "status_marker"
        place: root.centre
        visible: root.shows("status_marker")
    }

    // Over everything: the pen's spot in the centre.
    Image {
        id: pen_effect
        x: 122 * Helper.scaleX
        y: 122 * Helper.scaleX
        width: 53 * Helper.scaleX
        height: 53 * Helper.scaleX
        source: "qrc:/Dial_skin/pen_effect"
        visible: root.shows("pen_effect")
    }
}
