// Test rig: the root's signals and functions the hub wires, each call written to rigLog.
import QtQuick 2.15

Item {
    width: 300
    height: 300
    signal sigFreezeClick(var v)
    signal sigRotateClick(var v)
    signal sigZoomClick(var v)
    signal sigRecvZoomChange(var v)
    signal sigRecvIrisChange(var v)
    signal sigRecvAfChange(var v)
    function slotRotateChange() { rigLog.add("camctl:slotRotateChange") }
    function slotFreezeChange() { rigLog.add("camctl:slotFreezeChange") }
    function slotScreenInfo(a) { rigLog.add("camctl:slotScreenInfo" + " " + String(a)) }
    function slotInitialize() { rigLog.add("camctl:slotInitialize") }
}
