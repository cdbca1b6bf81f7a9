// Test rig: the root's signals and functions the hub wires, each call written to rigLog.
import QtQuick 2.15

Item {
    width: 300
    height: 300
    function slotViewIcon(a) { rigLog.add("status:slotViewIcon" + " " + String(a)) }
}
