// Test rig: the root's signals and functions the hub wires, each call written to rigLog.
import QtQuick 2.15

Item {
    width: 300
    height: 300
    signal sigContentsView(var v)
    signal sigReqSendDrawCmd(var cmd, var param)
    signal sigScrollPcViewCapture()
    signal sigReqSendContentsCmd(var cmd)
    signal sigMultiboard(var v)
    signal sigCamSetting()
    signal sigRotateChange()
    signal sigFreezeChange()
    function slotReqSendCmd(a,b) { rigLog.add("draw:slotReqSendCmd" + " " + String(a) + " " + String(b)) }
    function slotChangeMultiboard(a) { rigLog.add("draw:slotChangeMultiboard" + " " + String(a)) }
    function slotScreenInfo(a) { rigLog.add("draw:slotScreenInfo" + " " + String(a)) }
    function slotInsertImage(a) { rigLog.add("draw:slotInsertImage" + " " + String(a)) }
    function slotContentsPos(a,b) { rigLog.add("draw:slotContentsPos" + " " + String(a) + " " + String(b)) }
    function slotMouseEraser(a,b) { rigLog.add("draw:slotMouseEraser" + " " + String(a) + " " + String(b)) }
    function slotScrollPcdraw(a) { rigLog.add("draw:slotScrollPcdraw" + " " + String(a)) }
    function slotReqSideCmd(a) { rigLog.add("draw:slotReqSideCmd" + " " + String(a)) }
    function slotReqSideBackCmd(a,b) { rigLog.add("draw:slotReqSideBackCmd" + " " + String(a) + " " + String(b)) }
    function slotReqBottomCmd(a) { rigLog.add("draw:slotReqBottomCmd" + " " + String(a)) }
    function slotFreezeClick(a) { rigLog.add("draw:slotFreezeClick" + " " + String(a)) }
    function slotRotateClick(a) { rigLog.add("draw:slotRotateClick" + " " + String(a)) }
    function slotZoomClick(a) { rigLog.add("draw:slotZoomClick" + " " + String(a)) }
    function slotCamConnect(a) { rigLog.add("draw:slotCamConnect" + " " + String(a)) }
    function slotStreamStart(a) { rigLog.add("draw:slotStreamStart" + " " + String(a)) }
    function slotStartLive() { rigLog.add("draw:slotStartLive") }
    function slotStopLive() { rigLog.add("draw:slotStopLive") }
    function slotSetResolution(a) { rigLog.add("draw:slotSetResolution" + " " + String(a)) }
}
