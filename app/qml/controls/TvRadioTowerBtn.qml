import QtQuick 2.10

// Two or four exclusive choices in a column; the choice is the state, "enaBtn1" to "enaBtn4".
Item {
    id: radio
    // The viewer's smallest text size (TextFloor.h); these controls stand on no singleton of the viewer.
    property int textFloor: 16
    width: 100
    height: title.height + radioheight * count + 20

    property int init: 0
    property string name: "Item"
    property string iname1: "1"
    property string iname2: "2"
    property string iname3: "3"
    property string iname4: "4"
    property color textcolor: "black"
    property real minLabelWidth: 44
    property real count: 2
    property int radioheight: 32

    signal sigValueChange(var value)

    states: [
        State { name: "enaBtn1" },
        State { name: "enaBtn2" },
        State { name: "enaBtn3" },
        State { name: "enaBtn4" }
    ]

    Component.onCompleted: state = "enaBtn1"
    onStateChanged: sigValueChange(state)
    // Whether each choice can be taken, and whether choices 3 and 4 show.
    property bool choicesEnabled: true
    property bool lowerShown: false

    onInitChanged: {
        choicesEnabled = init >= 0 && init <= 3
        if (choicesEnabled)
            state = "enaBtn" + (init + 1)
    }
    onCountChanged: {
        if (count === 2)
            lowerShown = false
        else if (count === 4)
            lowerShown = true
    }

    Column {
        spacing: 2

        Item {
            id: title
            width: 200
            height: 25
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: name
                font.pixelSize: radio.textFloor
                color: textcolor
            }
        }

        Repeater {
            id: rows
            model: 4
            delegate: Item {
                width: 200
                height: radioheight
                x: 5
                visible: index < 2 || radio.lowerShown
                enabled: radio.choicesEnabled
                readonly property string choice: "enaBtn" + (index + 1)

                Image {
                    id: box
                    height: parent.height
                    width: height
                    source: radio.state === choice && parent.enabled ? "qrc:/camera/selectbox2"
                                                                    : "qrc:/camera/selectbox1"
                    MouseArea { anchors.fill: parent; onClicked: radio.state = choice }
                }
                Text {
                    anchors.left: box.right
                    anchors.margins: 5
                    anchors.verticalCenter: parent.verticalCenter
                    text: [iname1, iname2, iname3, iname4][index]
                    font.pixelSize: radio.textFloor
                    color: textcolor
                }
            }
        }
    }
}
