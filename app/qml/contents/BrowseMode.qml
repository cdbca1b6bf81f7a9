import QtQml 2.2
import tavo.Helper 1.0

// Browse mode: a click chooses a file (its tile shows an OK button) and a click on the chosen one takes the choice
// back; the OK button or a double click opens it, a picture on the page and a video in the system's player.
QtObject {
    property var browser
    property string chosen: ""
    // The chosen tile is drawn whole again (a click beside the tiles) and stays chosen.
    property bool chosenWhole: false

    function click(url) {
        chosen = chosen === url ? "" : url
        chosenWhole = false
    }

    function leave() {
        chosen = ""
        chosenWhole = false
    }

    function showWhole() {
        chosenWhole = true
    }

    function done() {
        open(chosen)
    }

    function open(url) {
        chosen = ""
        browser.strFilename = ""
        if (browser.isVideo(url)) {
            Helper.slotMP4Play(url)
            browser.visible = false
            browser.contentClose()
            mainWindow.sigReqSendContentsCmd("close")
            mainWindow.slotModePc()
        } else if (url !== "") {
            mainWindow.run("changeModeImage(" + mainWindow.quoted(url) + ");")
        }
        browser.closeBrowser()
    }
}
