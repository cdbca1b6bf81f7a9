import QtQuick 2.10
import tavo.Helper 1.0

Item {
    property int answer: 42
    property real scale: Helper.scaleX
}
