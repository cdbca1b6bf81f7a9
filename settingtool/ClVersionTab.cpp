/*
 * The About tab. The logo and the notice text are set once at construction, and the version line
 * is read from the version file each time the page becomes current. It never holds edits, and on
 * OK it emits sigEnd at once, so it never stops the window's OK sequence.
 */
#include "ClVersionTab.h"

#include "OvsPaths.h"
#include "ui_ClPXGSettingTool.h"

#include <QFile>
#include <QFileInfo>
#include <QPixmap>
#include <QTextStream>

namespace {

const char* const kPrefix = "TAVO Orvane Suite Version :";
const int kNoticeYear = 2018;

} // namespace

ClVersionTab::ClVersionTab(Ui::ClPXGSettingTool* pUi) : m_pUi(pUi)
{
    m_pUi->label_2->setPixmap(QPixmap(QStringLiteral(":/title/TITLE_ovs.png")));
    QLabel* pNotice = m_pUi->label_3;
    // "%1" in the notice label becomes kNoticeYear.
    pNotice->setText(pNotice->text().replace(QLatin1String("%1"), QString::number(kNoticeYear)));
}

bool ClVersionTab::procPushedOK()
{
    emit sigEnd(this);
    return true;
}

bool ClVersionTab::isChanged()
{
    return false;
}

bool ClVersionTab::procPushedDefault()
{
    return true;
}

QString ClVersionTab::versionFilePath()
{
    return ovsPath(QLatin1String(kVersionFile));
}

void ClVersionTab::slotClickedTab()
{
    QLabel* pVersion = m_pUi->label_PxgVersion;
    QFile file(versionFilePath());
    // With no version file, the version line is shown empty.
    if (!QFileInfo::exists(file.fileName())) {
        pVersion->setText(QString());
        pVersion->setVisible(true);
        return;
    }
    // If the file exists but cannot be opened, the line keeps its previous text.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return;
    QTextStream stream(&file);
    stream.setCodec("UTF-8");
    while (!stream.atEnd()) {
        // The line after each marker replaces the text, so the last marker wins. A marker on the
        // file's final line leaves only the prefix.
        if (stream.readLine() != QLatin1String(kVersionMarker))
            continue;
        pVersion->setText(QLatin1String(kPrefix) + stream.readLine());
        pVersion->setVisible(true);
    }
}
