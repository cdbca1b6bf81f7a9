/*
 * Builds a fixed-size dialog with the "Not enough space." line, an optional note line and centred
 * Open Folder and Close buttons placed between expanding spacers. fitSize() recomputes the natural
 * size after each content change and keeps its width in m_naturalWidth. changeEvent() and
 * fitSize() widen the dialog past that width only when the title needs more room. Open Folder asks
 * for the record folder, creating it if needed, and passes it to the desktop opener.
 */
#include "ClWidgetDiskWarning.h"

#include "BoxTitle.h"
#include "CmnFunction.h"

#include <QDir>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace {

QSpacerItem* spacer()
{
    return new QSpacerItem(1, 1, QSizePolicy::Expanding, QSizePolicy::Expanding);
}

} // namespace

ClWidgetDiskWarning::ClWidgetDiskWarning(QWidget* parent) : QDialog(parent)
{
    auto* pLabel = new QLabel(tr("Not enough space."), this);
    auto* pOpen = new QPushButton(tr("Open Folder"), this);
    auto* pClose = new QPushButton(tr("Close"), this);
    // Keeps Open Folder from acting as the dialog's default button, so pressing Enter does not
    // start the file browser.
    pOpen->setAutoDefault(false);

    auto* pRow = new QHBoxLayout;
    pRow->addSpacerItem(spacer());
    pRow->addWidget(pOpen);
    pRow->addWidget(pClose);
    pRow->addSpacerItem(spacer());

    auto* pLayout = new QVBoxLayout(this);
    pLayout->addSpacerItem(spacer());
    pLayout->addWidget(pLabel, 0, Qt::AlignHCenter);
    pLayout->addSpacerItem(spacer());
    pLayout->addLayout(pRow);

    connect(pOpen, &QPushButton::clicked, this, &ClWidgetDiskWarning::slotPushedFolderOpen);
    connect(pClose, &QPushButton::clicked, this, &ClWidgetDiskWarning::close);

    // Sizes before the window flags are set; m_naturalWidth is already nonzero by then, so title
    // changes from here on widen the dialog.
    fitSize();
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
}

void ClWidgetDiskWarning::fitSize()
{
    // The limits of an earlier setFixedSize are lifted first; otherwise adjustSize() could not
    // shrink or grow to the new content.
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    adjustSize();
    setFixedSize(size());
    m_naturalWidth = width();
    // A title set before this call is applied here, because changeEvent skips title changes while
    // m_naturalWidth is still 0.
    if (!windowTitle().isEmpty())
        setFixedWidth(qMax(m_naturalWidth, titleBarWidth(windowTitle())));
}

void ClWidgetDiskWarning::setNote(const QString& strNote)
{
    // Same text: nothing changes, and no refit is done.
    if (strNote == note())
        return;
    if (!m_note) {
        // Under "Not enough space." (after the spacer and that line).
        m_note = new QLabel(this);
        static_cast<QVBoxLayout*>(layout())->insertWidget(2, m_note, 0, Qt::AlignHCenter);
    }
    m_note->setText(strNote);
    // An empty note hides the label but leaves it in the layout; the refit then shrinks the dialog
    // back.
    m_note->setVisible(!strNote.isEmpty());
    fitSize();
}

QString ClWidgetDiskWarning::note() const
{
    return m_note ? m_note->text() : QString();
}

bool ClWidgetDiskWarning::openFolder(const QString& strPath)
{
    if (strPath.isEmpty())
        return false;
    // startDetached returns false when xdg-open cannot be started; what the opener does with the
    // path is not checked.
    return QProcess::startDetached(QStringLiteral("xdg-open"), {QDir::toNativeSeparators(strPath)});
}

void ClWidgetDiskWarning::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::WindowTitleChange && m_naturalWidth > 0)
        setFixedWidth(qMax(m_naturalWidth, titleBarWidth(windowTitle())));
    QDialog::changeEvent(event);
}

void ClWidgetDiskWarning::slotPushedFolderOpen()
{
    // The result is ignored: when the record folder cannot be made, the empty path makes
    // openFolder return false without starting anything.
    openFolder(getFolderPathDefault(true));
}
