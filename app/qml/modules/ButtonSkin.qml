import QtQuick 2.10

// The dial button of the skin layout: no tooltip area; the pen and marker groups are told by the picture, and
// the plain pen and marker status icons open their width menus.
Button {
    skinRules: true
}
