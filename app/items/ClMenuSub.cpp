/*
 * Reads the pen and marker settings once when the object is made and turns the stored colours and
 * thicknesses into words through the PenInks tables. Those words, with the eraser, mode and skin
 * words, are served to QML as the singleton's properties. slotReqSendCmd goes the other way,
 * writing a colour or thickness word sent from the dial back into the store under the pen or
 * marker group. slotRecvCmd updates the eraser and mode words and emits changed.
 */
#include "ClMenuSub.h"

#include "ClSetting.h"
#include "DialStates.h"
#include "DialWords.h"
#include "SettingKeys.h"
#include "pictures/PenInks.h"

#include <QQmlEngine>

namespace {

// Each group prefixes a leaf through key(), so the pen colour is read and written under kPenGroup
// + "Color".
const char* const kPenGroup = "Component/Setting/SRSPen1/";
const char* const kMarkerGroup = "Component/Setting/SRSPen2/";

QString key(const char* group, const char* leaf)
{
    return QLatin1String(group) + QLatin1String(leaf);
}

QColor readColor(ClSetting& setting, const char* group, const QColor& fallback)
{
    // The value goes through QColor::fromRgba, so alpha survives; wordOfColor later compares only
    // red, green and blue, so a marker stored with alpha 128 still reads as its word.
    return QColor::fromRgba(setting.getSetValue(key(group, "Color"), fallback.rgba()).toUInt());
}

int readThickness(ClSetting& setting, const char* group)
{
    const int thickness = setting.getSetValue(key(group, "Thickness"), QVariant()).toInt();
    setting.getSetValue(key(group, "Shape"), QVariant());
    return thickness;
}

} // namespace

ClMenuSub::ClMenuSub(QQuickItem* parent) : QQuickItem(parent)
{
    initialize();
}

QObject* ClMenuSub::qmlSingleton(QQmlEngine* engine, QJSEngine* scriptEngine)
{
    Q_UNUSED(engine)
    Q_UNUSED(scriptEngine)
    return new ClMenuSub();
}

int ClMenuSub::registerQmlType()
{
    DialWords::registerQmlType();
    DialStates::registerQmlType();
    return qmlRegisterSingletonType<ClMenuSub>("tavo.MenuSub", 1, 0, "MenuSub", &ClMenuSub::qmlSingleton);
}

QColor ClMenuSub::colorOfWord(const QString& word)
{
    // Rows are scanned in order and the first matching word wins; the colour is opaque.
    for (const PenInks::stColour& c : PenInks::kColours) {
        if (word == QLatin1String(c.word))
            return QColor(c.red, c.green, c.blue);
    }
    // An invalid colour marks an unknown word, and slotReqSendCmd then tries it as a width word.
    return QColor();
}

int ClMenuSub::thicknessOfWord(const QString& word)
{
    for (const PenInks::stWidth& w : PenInks::kWidths) {
        if (word == QLatin1String(w.word))
            return w.thickness;
    }
    // 0 means "not a width word"; slotReqSendCmd writes nothing for it.
    return 0;
}

QString ClMenuSub::wordOfColor(const QColor& color)
{
    for (const PenInks::stColour& c : PenInks::kColours) {
        if (color.red() == c.red && color.green() == c.green && color.blue() == c.blue)
            return QLatin1String(c.word);
    }
    // Alpha is ignored here, and a colour that no row matches reads as "red".
    return QStringLiteral("red");
}

// Every thickness that no row names, the default 18 among them, reads as "3".
QString ClMenuSub::wordOfThickness(int thickness)
{
    for (const PenInks::stWidth& w : PenInks::kWidths) {
        if (thickness == w.thickness)
            return QLatin1String(w.word);
    }
    return QStringLiteral("3");
}

bool ClMenuSub::initialize()
{
    ClSetting setting;
    // The pen falls back to red and the marker, below, to black.
    judgePenColor(readColor(setting, kPenGroup, colorOfWord(QStringLiteral("red"))));
    judgePenWidth(readThickness(setting, kPenGroup));
    m_strEraser = DialWords::text(DialWords::eERASER_OBJECT);
    judgeMarkerColor(readColor(setting, kMarkerGroup, colorOfWord(QStringLiteral("black"))));
    judgeMarkerWidth(readThickness(setting, kMarkerGroup));
    const QString strSkin = readSetting(setting, SettingKeys::kDialSkin).toString();
    // Only an exact match with kDialSkinLayout picks "Dial_skin"; any other stored text, empty
    // included, picks "Dial_def".
    const bool skin = strSkin == QLatin1String(SettingKeys::kDialSkinLayout);
    m_strSkinType = skin ? QStringLiteral("Dial_skin") : QStringLiteral("Dial_def");
    emit changed();
    m_strMode = DialWords::text(DialWords::eMODE_WB);
    return true;
}

void ClMenuSub::slotReqSendCmd(QString cmd, QString param)
{
    // Switching to PC mode only stores the word and emits nothing; the command still goes on to
    // the pen/marker checks below.
    if (DialWords::is(cmd, DialWords::eCMD_MODE) && DialWords::is(param, DialWords::eMODE_PC))
        m_strMode = DialWords::text(DialWords::eMODE_PC);
    const bool pen = DialWords::is(cmd, DialWords::eCMD_PEN);
    // Any command other than pen or marker stops here.
    if (!pen && !DialWords::is(cmd, DialWords::eCMD_MARKER))
        return;
    const char* group = pen ? kPenGroup : kMarkerGroup;
    // A colour word is tried first; only a word that is not a colour is tried as a width.
    QColor color = colorOfWord(param);
    if (color.isValid()) {
        if (!pen)
            color.setAlpha(kMarkerAlpha);
        ClSetting().setValue(key(group, "Color"), quint32(color.rgba()));
        return;
    }
    const int thickness = thicknessOfWord(param);
    if (thickness > 0)
        ClSetting().setValue(key(group, "Thickness"), thickness);
}

void ClMenuSub::setModeAndNotify(DialWords::eWord eMode)
{
    // Already in that mode: no changed signal.
    if (DialWords::is(m_strMode, eMode))
        return;
    m_strMode = DialWords::text(eMode);
    emit changed();
}

void ClMenuSub::slotRecvCmd(TV_CMD cmd)
{
    // PARAM1 equal to 1 selects the object eraser; any other value, a missing one included,
    // selects erase-all.
    if (TvCmd::is(cmd, TvCmdId::ERASER_KIND)) {
        m_strEraser = DialWords::text(cmd.value(TvCmdKey::PARAM1).toInt() == 1 ? DialWords::eERASER_OBJECT
                                                                               : DialWords::eERASER_ALL);
        emit changed();
    } else if (TvCmd::is(cmd, TvCmdId::MODE_CAMERA)) {
        setModeAndNotify(DialWords::eMODE_CAMERA);
    } else if (TvCmd::is(cmd, TvCmdId::MODE_WHITEBOARD)) {
        setModeAndNotify(DialWords::eMODE_WB);
    } else if (TvCmd::is(cmd, TvCmdId::MODE_IMAGE)) {
        if (DialWords::is(m_strMode, DialWords::eMODE_IMAGE))
            return;
        // With no PARAM1, image mode is entered and notified; with one, the mode word becomes
        // whiteboard without a changed signal.
        if (cmd.value(TvCmdKey::PARAM1).toString().isNull())
            setModeAndNotify(DialWords::eMODE_IMAGE);
        else
            m_strMode = DialWords::text(DialWords::eMODE_WB);
    } else if (TvCmd::is(cmd, TvCmdId::MODE_PCDRAW)) {
        setModeAndNotify(DialWords::eMODE_PCDRAW);
    }
}
