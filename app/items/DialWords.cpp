/*
 * Keeps one row per dial word with its group, checked at compile time against the order of eWord,
 * and serves the words to C++ by enum value and to QML as a singleton. forQml folds the rows into
 * per-group maps whose keys and values are both the word, adds an ordered list per group, and adds
 * the colour and width words from the PenInks tables.
 */
#include "DialWords.h"

#include "pictures/PenInks.h"

#include <QJSEngine>
#include <QQmlEngine>
#include <QStringList>

#include <iterator>

namespace {

// eId must match the row's index, since word() indexes kRows by it.
struct stRow
{
    DialWords::eWord eId;
    const char* group;
    const char* word;
};

using namespace DialWords;

// clang-format off
constexpr stRow kRows[] = {
    {eCMD_PEN,       "cmd",    "pen"},
    {eCMD_MARKER,    "cmd",    "marker"},
    {eCMD_ERASER,    "cmd",    "eraser"},
    {eCMD_HAND,      "cmd",    "hand"},
    {eCMD_UNDO,      "cmd",    "undo"},
    {eCMD_REC,       "cmd",    "rec"},
    {eCMD_MODE,      "cmd",    "mode"},
    {eCMD_CAP,       "cmd",    "cap"},
    {eMODE_CAMERA,   "mode",   "camera"},
    {eMODE_PCDRAW,   "mode",   "pcdraw"},
    {eMODE_WB,       "mode",   "wb"},
    {eMODE_IMAGE,    "mode",   "image"},
    {eMODE_PC,       "mode",   "pc"},
    {eREC_START,     "rec",    "start"},
    {eREC_STOP,      "rec",    "stop"},
    {eERASER_OBJECT, "eraser", "object"},
    {eERASER_ALL,    "eraser", "all"},
    {eHAND_FRONT,    "hand",   "front"},
    {eHAND_COPY,     "hand",   "copy"},
    {eHAND_BACK,     "hand",   "back"},
};
// clang-format on

constexpr bool rowsInOrder()
{
    for (int i = 0; i < int(std::size(kRows)); ++i) {
        if (kRows[i].eId != i)
            return false;
    }
    return int(std::size(kRows)) == eWORD_COUNT;
}
static_assert(rowsInOrder(), "one row per word, in the order of eWord");

} // namespace

// eId must be below eWORD_COUNT, because it indexes kRows directly.
QLatin1String DialWords::word(eWord eId)
{
    return QLatin1String(kRows[eId].word);
}

QString DialWords::text(eWord eId)
{
    return QString(word(eId));
}

bool DialWords::is(const QString& strText, eWord eId)
{
    // The comparison is case sensitive: "Cap" is not eCMD_CAP.
    return strText == word(eId);
}

QVariantMap DialWords::forQml()
{
    QVariantMap groups;
    QVariantMap lists;
    for (const stRow& row : kRows) {
        const QString group = QLatin1String(row.group);
        const QString word = QLatin1String(row.word);
        QVariantMap words = groups.value(group).toMap();
        // A word maps to itself, so DialWords.mode.wb yields "wb" in QML, and a misspelt key
        // yields undefined.
        words.insert(word, word);
        groups.insert(group, words);
        lists.insert(group, lists.value(group).toStringList() << word);
    }
    QStringList colours;
    // Colours and widths keep the order of the PenInks arrays.
    for (const PenInks::stColour& c : PenInks::kColours)
        colours << QLatin1String(c.word);
    QStringList widths;
    for (const PenInks::stWidth& w : PenInks::kWidths)
        widths << QLatin1String(w.word);
    // Inserted after the group lists, so a word group named colour or width would be replaced.
    lists.insert(QStringLiteral("colour"), colours);
    lists.insert(QStringLiteral("width"), widths);
    groups.insert(QStringLiteral("lists"), lists);
    return groups;
}

int DialWords::registerQmlType()
{
    return qmlRegisterSingletonType("tavo.MenuSub", 1, 0, "DialWords",
                                    [](QQmlEngine*, QJSEngine* engine) { return engine->toScriptValue(forQml()); });
}
