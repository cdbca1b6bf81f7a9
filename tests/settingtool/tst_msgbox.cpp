/*
 * Checks the message box wrapper through the QMessageBox it builds. It covers the icon, button
 * values and default each type number gives, and that every button is a custom one with the
 * wrapper's own text and role. It also covers adding and removing buttons, the static show going
 * through the installed platform, and the button texts under each tool translation. Each test
 * reads the wrapped box through box() and maps its buttons back to standard values with valueOf.
 * The connection-warning watch is installed once for the case and checked after every test.
 */
#include "ClMsgBox.h"
#include "ToolStartup.h"
#include "ToolTestSupport.h"

#include <QApplication>
#include <QPushButton>
#include <QTranslator>
#include <QtTest>

// QFETCH and the data columns can take these enums and the button list only once they are
// registered as metatypes.
Q_DECLARE_METATYPE(QMessageBox::Icon)
Q_DECLARE_METATYPE(QMessageBox::StandardButton)

using Buttons = QList<QMessageBox::StandardButton>;
Q_DECLARE_METATYPE(Buttons)

// The kinds of box, their buttons and defaults, the buttons' roles and texts in every language.
class TstMsgBox : public QObject
{
    Q_OBJECT
private slots:
    // The handler chains to the one installed before it, so a second install would make it chain
    // to itself; install it only once per process.
    void initTestCase() { ConnectWatch::install(); }
    // The seen flag is never cleared, so once a connect warning appears, every later cleanup in
    // this run fails as well.
    void cleanup() { QVERIFY(!ConnectWatch::seen()); }

    // clang-format off
    void kinds_data()
    {
        // The type is a plain int so that rows can hold numbers outside the enum, such as 8 and
        // -1, which kinds() casts unchanged.
        QTest::addColumn<int>("type");
        QTest::addColumn<QMessageBox::Icon>("icon");
        QTest::addColumn<Buttons>("buttons");
        QTest::addColumn<QMessageBox::StandardButton>("def");
        using B = QMessageBox;
        // Each row gives the type number, the expected icon, the buttons in the order values()
        // returns them, and the expected default.
        QTest::newRow("warning") << 0 << B::Warning << Buttons{ B::Ok } << B::Ok;
        QTest::newRow("critical") << 1 << B::Critical << Buttons{ B::Ok } << B::Ok;
        // The plain question type adds no buttons, so it has no default either.
        QTest::newRow("question") << 2 << B::Question << Buttons{} << B::NoButton;
        QTest::newRow("yesno") << 3 << B::Question << Buttons{ B::Yes, B::No } << B::No;
        QTest::newRow("okcancel") << 4 << B::Question << Buttons{ B::Ok, B::Cancel } << B::Cancel;
        QTest::newRow("yesnocancel") << 5 << B::Question << Buttons{ B::Yes, B::No, B::Cancel } << B::Cancel;
        // The expected list follows values(), which for this type puts Discard after Cancel and
        // keeps Save as the default.
        QTest::newRow("savediscardcancel") << 6 << B::Question << Buttons{ B::Save, B::Cancel, B::Discard }
                                           << B::Save;
        QTest::newRow("information") << 7 << B::Information << Buttons{ B::Ok } << B::Ok;
        // A number past the last type, or below zero, gives a box with no icon and no buttons.
        QTest::newRow("8: nothing") << 8 << B::NoIcon << Buttons{} << B::NoButton;
        QTest::newRow("-1: nothing") << -1 << B::NoIcon << Buttons{} << B::NoButton;
    }
    // clang-format on
    void kinds()
    {
        QFETCH(int, type);
        QFETCH(QMessageBox::Icon, icon);
        QFETCH(Buttons, buttons);
        QFETCH(QMessageBox::StandardButton, def);
        // The box title comes from the application name, which is set here so the title check has
        // a known value.
        QCoreApplication::setApplicationName("Tool name");
        QWidget parent;
        // MSGBOX_TYPE(type) is a plain cast, so out-of-range numbers reach the constructor as they
        // are.
        ClMsgBox box(ClMsgBox::MSGBOX_TYPE(type), "text", &parent);
        QCOMPARE(box.box().icon(), icon);
        QCOMPARE(box.values(), buttons);
        QCOMPARE(box.defaultValue(), def);
        QCOMPARE(box.box().text(), QString("text"));
        QCOMPARE(box.box().windowTitle(), QString("Tool name"));
        QCOMPARE(box.box().parentWidget(), &parent);
        // The wrapper and the box it holds both take the given widget as parent.
        QCOMPARE(box.parent(), &parent);
        // The fixed-size hint is expected for every type, even the types that have no buttons.
        QVERIFY(box.box().windowFlags() & Qt::MSWindowsFixedSizeDialogHint);
        // Every button is the tool's own, with its own text, never Qt's standard one.
        for (QAbstractButton* pButton : box.box().buttons()) {
            // standardButton() gives NoButton only for a button added as a custom one; valueOf
            // still maps it back to its standard value.
            QCOMPARE(box.box().standardButton(pButton), QMessageBox::NoButton);
            QCOMPARE(pButton->text(), ClMsgBox::buttonText(box.valueOf(pButton)));
        }
    }

    void defaultButtonOnlyFromTheBox()
    {
        // A default the type did not add keeps the type's default; one it added replaces it.
        ClMsgBox foreign(ClMsgBox::MSGBOX_YESNOCANCEL, "t", nullptr, QMessageBox::Save);
        // Save is not among Yes, No and Cancel, so the requested default is dropped and the type's
        // default, Cancel, stays.
        QCOMPARE(foreign.defaultValue(), QMessageBox::Cancel);
        ClMsgBox own(ClMsgBox::MSGBOX_YESNOCANCEL, "t", nullptr, QMessageBox::Yes);
        QCOMPARE(own.defaultValue(), QMessageBox::Yes);
        // An extra Cancel on a warning leaves OK the default.
        ClMsgBox warning(ClMsgBox::MSGBOX_WARNING, "t", nullptr);
        // addBtn appends after the type's buttons and leaves the default as it was.
        warning.addBtn(QMessageBox::Cancel);
        QCOMPARE(warning.values(), (Buttons{QMessageBox::Ok, QMessageBox::Cancel}));
        QCOMPARE(warning.defaultValue(), QMessageBox::Ok);
    }

    void rolesOfEveryButton()
    {
        using B = QMessageBox;
        // Eighteen pairs of standard button and the role the wrapper must give that button when it
        // adds it.
        const QList<QPair<B::StandardButton, B::ButtonRole>> lstRole = {
            {B::Ok, B::AcceptRole},      {B::Save, B::AcceptRole},
            {B::SaveAll, B::AcceptRole}, {B::Open, B::AcceptRole},
            {B::Yes, B::YesRole},        {B::YesToAll, B::YesRole},
            {B::No, B::NoRole},          {B::NoToAll, B::NoRole},
            {B::Abort, B::RejectRole},   {B::Retry, B::AcceptRole},
            {B::Ignore, B::AcceptRole},  {B::Close, B::RejectRole},
            {B::Cancel, B::RejectRole},  {B::Discard, B::DestructiveRole},
            {B::Help, B::HelpRole},      {B::Apply, B::ApplyRole},
            {B::Reset, B::ResetRole},    {B::RestoreDefaults, B::ResetRole},
        };
        ClMsgBox box(nullptr);
        // OR-ing every value into one flag set lets a single addBtns call add all eighteen
        // buttons.
        QMessageBox::StandardButtons eAll;
        for (const auto& role : lstRole)
            eAll |= role.first;
        box.addBtns(eAll);
        // A count of 18 shows that addBtns made one entry for each set flag and none twice.
        QCOMPARE(box.values().size(), 18);
        for (QAbstractButton* pButton : box.box().buttons()) {
            const B::StandardButton eValue = box.valueOf(pButton);
            bool bFound = false;
            for (const auto& role : lstRole) {
                if (role.first == eValue) {
                    // The role is read back from the QMessageBox, so this checks the role the
                    // wrapper passed when it added the custom button.
                    QCOMPARE(box.box().buttonRole(pButton), role.second);
                    bFound = true;
                }
            }
            // A button whose value matches no row would mean addBtns made a button the table does
            // not list.
            QVERIFY(bFound);
        }
        // Bits that are no button of the table add nothing.
        ClMsgBox other(nullptr);
        other.addBtns(QMessageBox::StandardButtons(0x1 | 0x200 | 0x10000000));
        QVERIFY(other.values().isEmpty());
    }

    void removeButtons()
    {
        ClMsgBox box(ClMsgBox::MSGBOX_SAVEDISCARDCANCEL, "t", nullptr);
        // Removing Discard drops it both from values() and from the box's own buttons, and keeps
        // the rest in order.
        box.removeBtn(QMessageBox::Discard);
        QCOMPARE(box.values(), (Buttons{QMessageBox::Save, QMessageBox::Cancel}));
        QCOMPARE(box.box().buttons().size(), 2);
        // Yes was never added, so removing it along with the others must be ignored rather than
        // fail.
        box.removeBtns(QMessageBox::Save | QMessageBox::Cancel | QMessageBox::Yes);
        QVERIFY(box.values().isEmpty());
        QVERIFY(box.box().buttons().isEmpty());
        // A default of a removed button is gone with it; setting it again changes nothing.
        box.setDefBtn(QMessageBox::Save);
        // setDefBtn on a button that is no longer in the box is ignored, just like the foreign
        // default in the constructor case.
        QCOMPARE(box.defaultValue(), QMessageBox::NoButton);
    }

    void staticShowAsksThePlatform()
    {
        // Constructing the fake installs it as the platform; its destructor uninstalls it at the
        // end of the scope.
        FakeToolPlatform platform;
        // There is one queued answer, which runBox returns instead of waiting for a click.
        platform.lstAnswer = {QMessageBox::No};
        QCoreApplication::setApplicationName("Tool name");
        // The static show builds a box of the given type, hands it to the platform's runBox, and
        // returns the value that comes back.
        QCOMPARE(ClMsgBox::show(ClMsgBox::MSGBOX_YESNO, "question?", nullptr), QMessageBox::No);
        QCOMPARE(platform.lstBox.size(), 1);
        QCOMPARE(platform.lstBox[0].strText, QString("question?"));
        QCOMPARE(platform.lstBox[0].strTitle, QString("Tool name"));
        // No is the default of the yes/no type, which matches the kinds table.
        QCOMPARE(platform.lstBox[0].eDefault, QMessageBox::No);
    }

    // clang-format off
    void translatedTexts_data()
    {
        QTest::addColumn<QLocale::Language>("language");
        // The Korean row expects the English texts, so toolLanguage must pick English for a
        // language with no tool translation of its own.
        QTest::addColumn<QStringList>("texts"); // OK, Yes, No, Cancel, Save, Discard
        QTest::newRow("en") << QLocale::English << QStringList{ "OK", "Yes", "No", "Cancel", "Save", "Discard" };
        QTest::newRow("ja") << QLocale::Japanese
                            << QStringList{ "OK", "はい", "いいえ", "キャンセル", "保存", "保存しない" };
        QTest::newRow("zh") << QLocale::Chinese << QStringList{ "确定", "是", "否", "取消", "保存", "不保存" };
        QTest::newRow("fr") << QLocale::French
                            << QStringList{ "OK", "Oui", "Non", "Annuler", "Enregistrer", "Ne pas enregistrer" };
        QTest::newRow("de") << QLocale::German
                            << QStringList{ "OK", "Ja", "Nein", "Abbrechen", "Speichern", "Verwerfen" };
        QTest::newRow("ko: English") << QLocale::Korean
                                     << QStringList{ "OK", "Yes", "No", "Cancel", "Save", "Discard" };
    }
    // clang-format on
    void translatedTexts()
    {
        QFETCH(QLocale::Language, language);
        QFETCH(QStringList, texts);
        QTranslator translator;
        // toolLanguage maps the row's language to the one the tool loads, and the load must
        // succeed for every row.
        QVERIFY(loadToolTranslation(toolLanguage(language), translator));
        QCoreApplication::installTranslator(&translator);
        FakeToolPlatform platform;
        // No answers are queued, so each show returns NoButton once the fake has recorded the
        // box's texts.
        ClMsgBox::show(ClMsgBox::MSGBOX_YESNOCANCEL, "t", nullptr);
        ClMsgBox::show(ClMsgBox::MSGBOX_SAVEDISCARDCANCEL, "t", nullptr);
        ClMsgBox::show(ClMsgBox::MSGBOX_INFORMATION, "t", nullptr);
        // The translator and the default locale are both undone before any check, because a failed
        // QCOMPARE returns at once and would leave them in place for the next row.
        QCoreApplication::removeTranslator(&translator);
        QLocale::setDefault(QLocale::c());
        // The recorded boxes are in show order: 0 is yes/no/cancel, 1 is save/discard/cancel, and
        // 2 is the information box, which holds OK.
        const auto& yesNo = platform.lstBox[0].mapText;
        const auto& save = platform.lstBox[1].mapText;
        QCOMPARE(platform.lstBox[2].mapText.value(QMessageBox::Ok), texts[0]);
        QCOMPARE(yesNo.value(QMessageBox::Yes), texts[1]);
        QCOMPARE(yesNo.value(QMessageBox::No), texts[2]);
        QCOMPARE(yesNo.value(QMessageBox::Cancel), texts[3]);
        QCOMPARE(save.value(QMessageBox::Save), texts[4]);
        QCOMPARE(save.value(QMessageBox::Discard), texts[5]);
    }

    void everyButtonTranslated()
    {
        // Each language names all eighteen buttons, and no two buttons alike.
        for (QLocale::Language eLanguage : {QLocale::Japanese, QLocale::Chinese, QLocale::French, QLocale::German}) {
            QTranslator translator;
            QVERIFY(loadToolTranslation(eLanguage, translator));
            QCoreApplication::installTranslator(&translator);
            QSet<QString> setText;
            int nSame = 0;
            // The eighteen buttons are consecutive bits from Ok to RestoreDefaults, so shifting
            // one bit left on each round visits each of them once.
            for (quint32 uBit = QMessageBox::Ok; uBit <= QMessageBox::RestoreDefaults; uBit <<= 1) {
                const auto eButton = QMessageBox::StandardButton(uBit);
                const QString strText = ClMsgBox::buttonText(eButton);
                QVERIFY(!strText.isEmpty());
                setText.insert(strText);
                // With the translator removed, buttonText gives the untranslated text, and an
                // equal text counts the button as untranslated; the translator then goes back for
                // the next button.
                QCoreApplication::removeTranslator(&translator);
                if (ClMsgBox::buttonText(eButton) == strText)
                    ++nSame;
                QCoreApplication::installTranslator(&translator);
            }
            QCoreApplication::removeTranslator(&translator);
            // Eighteen distinct texts means no two buttons share a label in this language.
            QCOMPARE(setText.size(), 18);
            QVERIFY2(nSame <= 1, qPrintable(QLocale::languageToString(eLanguage))); // "OK" may stay
        }
        QLocale::setDefault(QLocale::c());
    }
};

QTEST_MAIN(TstMsgBox)
#include "tst_msgbox.moc"
