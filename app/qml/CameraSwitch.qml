import QtQuick 2.10

// The switch to a USB camera that the whiteboard page shows. The page is asked to switch and, 3 s later, whether
// the camera failed; after a failure it is asked again every 3 s, the camera list renewed at the fifth retry, until
// it switches or more than 7 retries have failed.
Item {
    id: cameraSwitch

    // The page bridge the calls go through, and the camera to show.
    property QtObject page: null
    property string deviceId: ""
    // Failed retries since the last give-up.
    property int failures: 0

    function changeModeCamera(callback) {
        page.run("changeModeCamera(" + JSON.stringify(deviceId) + ")", callback)
    }

    // Switches to deviceId at this size and frame rate.
    function start(width, height, rate) {
        page.run("setResolutionCamera(" + width + "," + height + "," + rate + ")")
        changeModeCamera(function(result) {
            if (result !== true)
                failed()
        })
        geterror.start()
    }

    function stop() {
        changecam.stop()
    }

    function updateCameraList() {
        page.run("updateCameraList()")
        console.log("updateCameraList")
    }

    function failed() {
        updateCameraList()
        changecam.start()
    }

    function retried(result) {
        if (result !== false) {
            changecam.stop()
            return
        }
        if (failures > 7) {
            changecam.stop()
            failures = 0
            console.log("changeModeCamera(" + deviceId + ") resigned.")
            return
        }
        if (failures === 4)
            updateCameraList()
        failures += 1
        console.log("changeModeCamera(" + deviceId + ") retry...")
    }

    Timer {
        id: geterror
        objectName: "geterror"
        interval: 3000
        repeat: false
        running: false
        onTriggered: cameraSwitch.page.run("getError()", function(result) {
            if (result < 0)
                cameraSwitch.failed()
        })
    }

    Timer {
        id: changecam
        objectName: "changecam"
        interval: 3000
        repeat: true
        running: false
        onTriggered: cameraSwitch.changeModeCamera(cameraSwitch.retried)
    }
}
