// Test rig: the root's signals and functions the hub wires, each call written to rigLog.
import QtQuick 2.15

Item {
    width: 300
    height: 300
    signal sigReqSendCmd(var cmd)
    function slotRecvWBImg(a,b) { rigLog.add("wb:slotRecvWBImg" + " " + String(a) + " " + String(b)) }
    function slotMultiStored() { rigLog.add("wb:slotMultiStored") }
}
