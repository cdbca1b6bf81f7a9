import QtQuick 2.10
import "qrc:/modules/" as Modules

// The dial button of the skin layout: no tooltip area; the pen and marker groups are told by the picture, and
// the plain pen and marker status icons open their width menus.
Modules.Button {
    skinRules: true
}
