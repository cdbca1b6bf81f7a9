/*
 * Builds message boxes from two tables: one gives each known standard button its translatable text
 * and role, the other gives each box type its icon, buttons and default. Each added push button is
 * recorded in a map with the value it stands for, so a click turns back into a standard value.
 * show goes through the current tool platform; execBox is the desktop's path.
 */
#include "ClMsgBox.h"

#include "AbsToolPlatform.h"

#include <QCoreApplication>
#include <QPushButton>

#include <algorithm>

namespace {

// One known button: its standard value, its untranslated text and the role it joins a box under.
struct stButtonKind
{
    QMessageBox::StandardButton eButton;
    const char* szText;
    QMessageBox::ButtonRole eRole;
};

// The buttons the tool knows, with their texts (context QObject) and the roles they join a box under.
const stButtonKind kButton[] = {
    {QMessageBox::Ok, QT_TRANSLATE_NOOP("QObject", "OK"), QMessageBox::AcceptRole},
    {QMessageBox::Save, QT_TRANSLATE_NOOP("QObject", "Save"), QMessageBox::AcceptRole},
    {QMessageBox::SaveAll, QT_TRANSLATE_NOOP("QObject", "Save All"), QMessageBox::AcceptRole},
    {QMessageBox::Open, QT_TRANSLATE_NOOP("QObject", "Open"), QMessageBox::AcceptRole},
    {QMessageBox::Yes, QT_TRANSLATE_NOOP("QObject", "Yes"), QMessageBox::YesRole},
    {QMessageBox::YesToAll, QT_TRANSLATE_NOOP("QObject", "Yes to All"), QMessageBox::YesRole},
    {QMessageBox::No, QT_TRANSLATE_NOOP("QObject", "No"), QMessageBox::NoRole},
    {QMessageBox::NoToAll, QT_TRANSLATE_NOOP("QObject", "No to All"), QMessageBox::NoRole},
    {QMessageBox::Abort, QT_TRANSLATE_NOOP("QObject", "Abort"), QMessageBox::RejectRole},
    {QMessageBox::Retry, QT_TRANSLATE_NOOP("QObject", "Retry"), QMessageBox::AcceptRole},
    {QMessageBox::Ignore, QT_TRANSLATE_NOOP("QObject", "Ignore"), QMessageBox::AcceptRole},
    {QMessageBox::Close, QT_TRANSLATE_NOOP("QObject", "Close"), QMessageBox::RejectRole},
    {QMessageBox::Cancel, QT_TRANSLATE_NOOP("QObject", "Cancel"), QMessageBox::RejectRole},
    {QMessageBox::Discard, QT_TRANSLATE_NOOP("QObject", "Discard"), QMessageBox::DestructiveRole},
    {QMessageBox::Help, QT_TRANSLATE_NOOP("QObject", "Help"), QMessageBox::HelpRole},
    {QMessageBox::Apply, QT_TRANSLATE_NOOP("QObject", "Apply"), QMessageBox::ApplyRole},
    {QMessageBox::Reset, QT_TRANSLATE_NOOP("QObject", "Reset"), QMessageBox::ResetRole},
    {QMessageBox::RestoreDefaults, QT_TRANSLATE_NOOP("QObject", "Restore Defaults"), QMessageBox::ResetRole},
};

// Linear search of kButton; null for any value that is not exactly one known button, such as
// NoButton or a combination of bits.
const stButtonKind* kindOf(quint32 uButton)
{
    for (const stButtonKind& kind : kButton) {
        if (quint32(kind.eButton) == uButton)
            return &kind;
    }
    return nullptr;
}

// Indexed by MSGBOX_TYPE value.
struct stTypeLook
{
    QMessageBox::Icon eIcon;
    QMessageBox::StandardButtons eButtons;
    QMessageBox::StandardButton eDefault;
};

// Icon, buttons and default button of each kind of box, by MSGBOX_TYPE value.
const stTypeLook kTypeLook[] = {
    {QMessageBox::Warning, QMessageBox::Ok, QMessageBox::Ok},
    {QMessageBox::Critical, QMessageBox::Ok, QMessageBox::Ok},
    {QMessageBox::Question, QMessageBox::NoButton, QMessageBox::NoButton},
    {QMessageBox::Question, QMessageBox::Yes | QMessageBox::No, QMessageBox::No},
    {QMessageBox::Question, QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Cancel},
    {QMessageBox::Question, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Cancel},
    {QMessageBox::Question, QMessageBox::Save | QMessageBox::Cancel | QMessageBox::Discard, QMessageBox::Save},
    {QMessageBox::Information, QMessageBox::Ok, QMessageBox::Ok},
};

// Each set bit alone, from the lowest upwards; bits that name no button of the table are passed over.
template <typename Fn>
void forEachBit(QMessageBox::StandardButtons eButtons, Fn fn)
{
    // Example: Yes | No yields Yes first, then No, because Yes is the lower bit.
    const quint32 uBits = quint32(eButtons);
    for (int i = 0; i < 32; ++i) {
        const quint32 uBit = quint32(1) << i;
        if ((uBits & uBit) && kindOf(uBit))
            fn(kindOf(uBit)->eButton);
    }
}

} // namespace

// A bare box with no icon, text or buttons, titled with the application name.
ClMsgBox::ClMsgBox(QWidget* parent) : QObject(parent), m_box(parent)
{
    m_box.setWindowTitle(QCoreApplication::applicationName());
}

// setFromType runs before setDefBtn(eDefault), so a caller's default replaces the type's. NoButton
// is never mapped, so it leaves the type's default in place.
ClMsgBox::ClMsgBox(MSGBOX_TYPE eType, const QString& strText, QWidget* parent, QMessageBox::StandardButton eDefault)
    : QObject(parent)
    , m_box(QMessageBox::NoIcon, QString(), strText, QMessageBox::NoButton, parent,
            Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint)
{
    setFromType(eType);
    setDefBtn(eDefault);
    m_box.setWindowTitle(QCoreApplication::applicationName());
}

ClMsgBox::~ClMsgBox()
{
    // Buttons removed from a QMessageBox are no longer deleted by it, so the list is deleted here.
    m_box.close();
    qDeleteAll(m_lstRemoved);
}

QMessageBox::StandardButton ClMsgBox::show()
{
    // Through the current platform, so an installed test platform answers in place of the real
    // modal loop.
    return AbsToolPlatform::current()->runBox(*this);
}

QMessageBox::StandardButton ClMsgBox::show(MSGBOX_TYPE eType, const QString& strText, QWidget* parent,
                                           QMessageBox::StandardButton eDefault)
{
    ClMsgBox box(eType, strText, parent, eDefault);
    return box.show();
}

QMessageBox::StandardButton ClMsgBox::execBox()
{
    m_box.exec();
    // NoButton when the box closed with no click, or when the clicked button was not added through
    // addBtn.
    return valueOf(m_box.clickedButton());
}

void ClMsgBox::addBtn(QMessageBox::StandardButton eButton)
{
    const stButtonKind* pKind = kindOf(quint32(eButton));
    if (!pKind)
        return;
    // Added as a custom button with the tool's text and the table's role, so Qt does not know its
    // standard value; the map records it. Adding the same value twice gives two buttons.
    QPushButton* pButton = m_box.addButton(buttonText(eButton), pKind->eRole);
    m_mapButton.insert(pButton, eButton);
}

void ClMsgBox::addBtns(QMessageBox::StandardButtons eButtons)
{
    forEachBit(eButtons, [this](QMessageBox::StandardButton eButton) { addBtn(eButton); });
}

void ClMsgBox::removeBtn(QMessageBox::StandardButton eButton)
{
    // Only the first button mapped to the value is removed; the map is ordered by pointer, not by
    // order on screen.
    QPushButton* pButton = firstMapped(eButton);
    if (!pButton)
        return;
    m_box.removeButton(pButton);
    m_mapButton.remove(pButton);
    // Kept so the destructor can delete it, since the box no longer owns it.
    m_lstRemoved.append(pButton);
}

void ClMsgBox::removeBtns(QMessageBox::StandardButtons eButtons)
{
    forEachBit(eButtons, [this](QMessageBox::StandardButton eButton) { removeBtn(eButton); });
}

void ClMsgBox::setDefBtn(QMessageBox::StandardButton eButton)
{
    // A value with no button on the box leaves the previous default unchanged.
    if (QPushButton* pButton = firstMapped(eButton))
        m_box.setDefaultButton(pButton);
}

void ClMsgBox::setIcon(QMessageBox::Icon eIcon)
{
    m_box.setIcon(eIcon);
}

void ClMsgBox::setText(QString strText)
{
    m_box.setText(strText);
}

void ClMsgBox::setTitle(QString strTitle)
{
    m_box.setWindowTitle(strTitle);
}

void ClMsgBox::setWndModality(Qt::WindowModality eModality)
{
    m_box.setWindowModality(eModality);
}

void ClMsgBox::setFromType(MSGBOX_TYPE eType)
{
    const int nType = int(eType);
    // An out-of-range type leaves the box untouched. Example: MSGBOX_YESNOCANCEL is 5, which gives
    // a question icon, Yes, No and Cancel, with Cancel as the default.
    if (nType < 0 || nType >= int(sizeof(kTypeLook) / sizeof(kTypeLook[0])))
        return;
    const stTypeLook& look = kTypeLook[nType];
    setIcon(look.eIcon);
    // Adds to any buttons already on the box, so calling this twice doubles them.
    addBtns(look.eButtons);
    setDefBtn(look.eDefault);
}

QMessageBox::StandardButton ClMsgBox::valueOf(QAbstractButton* pButton) const
{
    return m_mapButton.value(pButton, QMessageBox::NoButton);
}

QMessageBox::StandardButton ClMsgBox::defaultValue() const
{
    return valueOf(m_box.defaultButton());
}

QList<QMessageBox::StandardButton> ClMsgBox::values() const
{
    // Sorted by enum value, not by order on screen; duplicates stay.
    QList<QMessageBox::StandardButton> lstValue = m_mapButton.values();
    std::sort(lstValue.begin(), lstValue.end());
    return lstValue;
}

QString ClMsgBox::buttonText(QMessageBox::StandardButton eButton)
{
    const stButtonKind* pKind = kindOf(quint32(eButton));
    // Translated on each call under context QObject; an unknown value gives an empty string.
    return pKind ? QCoreApplication::translate("QObject", pKind->szText) : QString();
}

QPushButton* ClMsgBox::firstMapped(QMessageBox::StandardButton eButton) const
{
    // Linear over the map; its keys come only from addBtn, which stores push buttons.
    for (auto it = m_mapButton.cbegin(); it != m_mapButton.cend(); ++it) {
        if (it.value() == eButton)
            return qobject_cast<QPushButton*>(it.key());
    }
    return nullptr;
}
