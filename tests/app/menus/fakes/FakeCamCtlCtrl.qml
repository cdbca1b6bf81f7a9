pragma Singleton
import QtQml 2.2

// Stands in for the camera-control object: the ranges that initialize reports, set by the test.
QtObject {
    property int initZoom: -1
    property int maxZoom: 0
    property int minZoom: 0
    property int initIris: -1
    property int maxIris: 0
    property int minIris: 0
    property int initializeCount: 0
    property bool reachable: true
    property bool zoomKnown: true
    property bool irisKnown: true
    // The steps asked for a camera that has not told where it is, as "zoom 1", "iris -1".
    property var steps: []

    signal valuesChanged()

    function initialize() { initializeCount += 1 }
    function stepZoom(direction) { steps = steps.concat(["zoom " + direction]) }
    function stepIris(direction) { steps = steps.concat(["iris " + direction]) }
}
