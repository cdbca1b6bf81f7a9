// Test rig: the root's signals and functions the hub wires, each call written to rigLog.
import QtQuick 2.15

Item {
    width: 300
    height: 300
    signal sigReqSendCmd(var cmd)
    function slotBtnRelease(a) { rigLog.add("bottom:slotBtnRelease" + " " + String(a)) }
    function slotScreenInfo(a) { rigLog.add("bottom:slotScreenInfo" + " " + String(a)) }
    function slotReqSendCmd(a,b) { rigLog.add("bottom:slotReqSendCmd" + " " + String(a) + " " + String(b)) }
}
