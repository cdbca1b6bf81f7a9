/*
 * Starts the tool. It names the settings stores and installs the tool's and Qt's translators
 * before any text is made. It refuses a second instance with a message and exit code -1, adds the
 * plugins folder to the library path, and then shows the window and runs the event loop.
 */
#include "ClAppCheck.h"
#include "ClMsgBox.h"
#include "ClPXGSettingTool.h"
#include "ClSetting.h"
#include "OvsPaths.h"
#include "ToolStartup.h"

#include <QApplication>
#include <QTranslator>

#include <memory>

namespace {

const char* const kInstanceKey = "__TAVO_SRS_CONFIGURATIONS_MUTEX__";

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);

    ClSettingSetting::getInstance()->nameSuiteStores();

    // The translators live in main's scope so they stay installed for the whole event loop.
    QTranslator translator;
    if (loadToolTranslation(toolLanguage(QLocale::system().language()), translator))
        QCoreApplication::installTranslator(&translator);
    // The folder chooser is Qt's own dialog: it speaks the tool's language through Qt's catalogue.
    QTranslator qtTranslator;
    if (loadQtTranslation(qtTranslator))
        QCoreApplication::installTranslator(&qtTranslator);

    // Built after the translators so its title is translated.
    ClAppCheck check(QObject::tr("OVS SettingTool"), nullptr);
    const int nExist = check.doIExist(QLatin1String(kInstanceKey));
    // Any nonzero result ends the start-up. The value is turned into emEXIST to pick the message
    // text.
    if (nExist != 0) {
        ClMsgBox box(ClMsgBox::MSGBOX_CRITICAL, check.getErrorStringDef(ClAppCheck::emEXIST(nExist)), nullptr);
        box.setTitle(QObject::tr("OVS SettingTool"));
        box.setWndModality(Qt::WindowModal);
        box.show();
        return -1;
    }

    QCoreApplication::addLibraryPath(ovsPath(QStringLiteral("plugins")));
    auto pTool = std::make_unique<ClPXGSettingTool>();
    pTool->show();
    const int nResult = app.exec();
    // The window is destroyed while the application object still exists.
    pTool.reset();
    return nResult;
}
