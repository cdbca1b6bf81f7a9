// Test rig: the root's signals and functions the hub wires, each call written to rigLog.
import QtQuick 2.15

Item {
    width: 300
    height: 300
    signal sigReqSendCmd(var cmd)
    signal sigReqSendBackCmd(var cmd, var param)
    signal sigExitApp()
    function slotScreenInfo(a) { rigLog.add("side:slotScreenInfo" + " " + String(a)) }
    function slotSetVisibleCameraSelect(a) { rigLog.add("side:slotSetVisibleCameraSelect" + " " + String(a)) }
    function slotSetVisibleCameraSet(a) { rigLog.add("side:slotSetVisibleCameraSet" + " " + String(a)) }
    function slotReleaseCmd(a) { rigLog.add("side:slotReleaseCmd" + " " + String(a)) }
    function slotStateCmd(a,b) { rigLog.add("side:slotStateCmd" + " " + String(a) + " " + String(b)) }
    function slotFavoriteChange() { rigLog.add("side:slotFavoriteChange") }
    function slotRefineChange(a) { rigLog.add("side:slotRefineChange" + " " + String(a)) }
}
