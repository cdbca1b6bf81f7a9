// Test rig: the root's signals and functions the hub wires, each call written to rigLog.
import QtQuick 2.15

Item {
    width: 300
    height: 300
    signal sigReqSendCmd(var cmd)
    signal sigChangeRecSize(var v)
    signal sigChangeRecInter(var v)
    function slotRecSetting(a,b,c) { rigLog.add("recset:slotRecSetting" + " " + String(a) + " " + String(b) + " " + String(c)) }
}
