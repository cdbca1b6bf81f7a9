/*
 * Holds one row per dial state, giving its group, its word and its full name, and checks at
 * compile time that the rows follow eState in order and that each name is built from its group and
 * word. name and text find a state's row by using the enum value as the index. forQml folds the
 * same rows into nested maps for the QML singleton that registerQmlType registers, so C++ and QML
 * read one table.
 */
#include "DialStates.h"

#include <QJSEngine>
#include <QQmlEngine>
#include <QStringList>

#include <iterator>

namespace {

// eId must equal the row's index; rowsInOrder rejects the table at compile time otherwise.
struct stRow
{
    DialStates::eState eId;
    const char* group;
    const char* word;
    const char* name;
};

using namespace DialStates;

// clang-format off
constexpr stRow kRows[] = {
    {eMENU_PEN_COLOR,    "menu",      "pen_color",    "state_menu_pen_color"},
    {eMENU_PEN_WIDTH,    "menu",      "pen_width",    "state_menu_pen_width"},
    {eMENU_MARKER_COLOR, "menu",      "marker_color", "state_menu_marker_color"},
    {eMENU_MARKER_WIDTH, "menu",      "marker_width", "state_menu_marker_width"},
    {eMENU_ERASER,       "menu",      "eraser",       "state_menu_eraser"},
    {eMENU_HAND,         "menu",      "hand",         "state_menu_hand"},
    {eMENU_MODE,         "menu",      "mode",         "state_menu_mode"},
    {eMENU_PCDRAW,       "menu",      "pcdraw",       "state_menu_pcdraw"},
    {eMENU_CAMERA,       "menu",      "camera",       "state_menu_camera"},
    {eINVISIBLE_PEN,     "invisible", "pen",          "state_invisible_pen"},
    {eINVISIBLE_MARKER,  "invisible", "marker",       "state_invisible_marker"},
    {eINVISIBLE_MODE,    "invisible", "mode",         "state_invisible_mode"},
    {eINVISIBLE_ERASER,  "invisible", "eraser",       "state_invisible_eraser"},
    {eINVISIBLE_HAND,    "invisible", "hand",         "state_invisible_hand"},
    {eVISIBLE_PEN,       "visible",   "pen",          "state_visible_pen"},
    {eVISIBLE_MODE,      "visible",   "mode",         "state_visible_mode"},
    {eVISIBLE_ERASER,    "visible",   "eraser",       "state_visible_eraser"},
    {eVISIBLE_HAND,      "visible",   "hand",         "state_visible_hand"},
};
// clang-format on

// True when text begins with part; end is where the rest of text begins.
constexpr bool startsWith(const char* text, const char* part, const char*& end)
{
    // If text is shorter than part, its terminating zero differs from part's next character, so
    // the loop returns false before reading past text; on false, end is left untouched.
    while (*part != '\0') {
        if (*text++ != *part++)
            return false;
    }
    end = text;
    return true;
}

// The name is "state_<group>_<word>".
constexpr bool nameOfParts(const stRow& row)
{
    // Each call moves at past the matched piece, and the last check that at sits on the
    // terminating zero rejects trailing text: the row {menu, hand} passes only with exactly
    // "state_menu_hand".
    const char* at = row.name;
    return startsWith(at, "state_", at) && startsWith(at, row.group, at) && startsWith(at, "_", at)
        && startsWith(at, row.word, at) && *at == '\0';
}

constexpr bool rowsInOrder()
{
    // Row i must carry enum value i so that kRows[eId] finds the right row; the count check then
    // catches a missing last row.
    for (int i = 0; i < int(std::size(kRows)); ++i) {
        if (kRows[i].eId != i || !nameOfParts(kRows[i]))
            return false;
    }
    return int(std::size(kRows)) == eSTATE_COUNT;
}
static_assert(rowsInOrder(), "one row per state, in the order of eState, named state_<group>_<word>");

} // namespace

// eId must be a real state, below eSTATE_COUNT, because it indexes kRows directly.
QLatin1String DialStates::name(eState eId)
{
    return QLatin1String(kRows[eId].name);
}

QString DialStates::text(eState eId)
{
    return QString(name(eId));
}

QVariantMap DialStates::forQml()
{
    QVariantMap groups;
    QVariantMap lists;
    QStringList all;
    for (const stRow& row : kRows) {
        const QString group = QLatin1String(row.group);
        const QString name = QLatin1String(row.name);
        // A group's first row finds no entry, so toMap gives an empty map; the map is copied out,
        // extended and written back.
        QVariantMap names = groups.value(group).toMap();
        names.insert(QLatin1String(row.word), name);
        groups.insert(group, names);
        // Appending keeps table order: lists.invisible ends as the five invisible names from pen
        // to hand.
        lists.insert(group, lists.value(group).toStringList() << name);
        all << name;
    }
    // These keys are inserted after the loop, so they replace any group of the same name.
    lists.insert(QStringLiteral("all"), all);
    groups.insert(QStringLiteral("lists"), lists);
    return groups;
}

int DialStates::registerQmlType()
{
    // Qt calls this callback for each engine that asks, and forQml builds a fresh value each time.
    return qmlRegisterSingletonType("tavo.MenuSub", 1, 0, "DialStates",
                                    [](QQmlEngine*, QJSEngine* engine) { return engine->toScriptValue(forQml()); });
}
