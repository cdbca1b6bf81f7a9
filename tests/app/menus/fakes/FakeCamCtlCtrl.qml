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

    function initialize() { initializeCount += 1 }
}
