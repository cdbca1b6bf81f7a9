// Test rig: the root's signals and functions the hub wires, each call written to rigLog.
import QtQuick 2.15

Item {
    width: 300
    height: 300
    signal sigReqSendCmd(var cmd, var param)
    signal sigStateChange()
    function slotRecStateChange() { rigLog.add("dial:slotRecStateChange") }
    function changePenMarker(a) { rigLog.add("dial:changePenMarker" + " " + String(a)) }
    function slotChangeState(a) { rigLog.add("dial:slotChangeState" + " " + String(a)) }
    function slotObjectSelect(a) { rigLog.add("dial:slotObjectSelect" + " " + String(a)) }
    function slotFocusInDraw() { rigLog.add("dial:slotFocusInDraw") }
}
