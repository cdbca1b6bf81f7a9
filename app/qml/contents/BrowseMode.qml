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

    // A video: the browser stays as it is until the desktop's player has started (played); when none can open it,
    // the Helper tells the teacher and nothing else changes.
    function open(url) {
        if (browser.isVideo(url)) {
            Helper.slotMP4Play(url)
            return
        }
        chosen = ""
        browser.strFilename = ""
        if (url !== "")
            mainWindow.run("changeModeImage(" + mainWindow.quoted(url) + ");")
        browser.closeBrowser()
    }

    // The player of a video has started: the browser closes and the board makes way for the player (PC mode).
    function played() {
        chosen = ""
        browser.strFilename = ""
        browser.closeBrowser()
        mainWindow.slotModePc()
    }
}
