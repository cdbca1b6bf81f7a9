/*
 * A splash window that shows the version read from a file and a picture chosen by that version. It
 * can show a close button in its top-right corner and can be dragged with the left button.
 * initialize sizes the window by its picture and places the button, so it comes before showSpread.
 */
#include "ClSpread.h"

#include "OvsPaths.h"

#include <QFile>
#include <QMouseEvent>
#include <QPushButton>
#include <QTextStream>

// Starts with a null picture, so initialize can tell whether a version picture was set.
ClSpread::ClSpread() : QSplashScreen(QPixmap())
{
    m_pCloseBtn = new QPushButton(this);
    m_pCloseBtn->setIcon(QIcon(QStringLiteral(":/spread_exit1")));
    m_pCloseBtn->setIconSize(QSize(kButtonSize, kButtonSize));
    m_pCloseBtn->setGeometry(0, 0, kButtonSize, kButtonSize);
    m_pCloseBtn->setFlat(true);
    m_pCloseBtn->hide();
    connect(m_pCloseBtn, SIGNAL(clicked()), this, SLOT(slotPushedCloseBtn()));
    connect(this, SIGNAL(messageChanged(QString)), this, SLOT(slotMessageChanged(QString)));
}

bool ClSpread::readVersion(const QString& strPath, QString* pVersion)
{
    QFile file(strPath);
    if (!file.exists() || !file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    QTextStream stream(&file);
    while (!stream.atEnd()) {
        // The version is the line after the exact marker line. A marker on the last line gives an
        // empty version and still returns true.
        if (stream.readLine() == QLatin1String(kVersionMarker)) {
            *pVersion = stream.atEnd() ? QString() : stream.readLine();
            return true;
        }
    }
    return false;
}

QString ClSpread::pictureForVersion(const QString& strVersion)
{
    bool ok = false;
    // "1.2.3" gives field 3, which is odd, so the sample picture is used. "1.2.4" gives an empty
    // name, so the default is used. "1.2" has no third field and gives the preview.
    const int nField = strVersion.section(QLatin1Char('.'), 2, 2).toInt(&ok, 10);
    if (!ok)
        return QStringLiteral(":/spread/spread_preview");
    return (nField % 2 != 0) ? QStringLiteral(":/spread/spread_sample") : QString();
}

QString ClSpread::rightsNotice()
{
    return tr("Copyright (C) TAVO Corporation. All rights reserved.");
}

void ClSpread::initialize()
{
    QString strVersion;
    if (readVersion(ovsPath(QLatin1String(kVersionFile)), &strVersion)) {
        showMessage(QStringLiteral("VERSION : ") + strVersion + QLatin1Char('\n') + rightsNotice(),
                    Qt::AlignLeft | Qt::AlignBottom, Qt::gray);
        const QString strPicture = pictureForVersion(strVersion);
        if (!strPicture.isEmpty())
            setPixmap(QPixmap(strPicture));
    }
    if (pixmap().isNull())
        setPixmap(QPixmap(QStringLiteral(":/spread/spread")));
    // Placed after the picture sets the width: 5 pixels from the top and right edges.
    m_pCloseBtn->move(width() - m_pCloseBtn->width() - 5, 5);
    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
}

void ClSpread::showSpread(bool bShowClose)
{
    m_pCloseBtn->setVisible(bShowClose);
    show();
}

void ClSpread::slotPushedCloseBtn()
{
    hide();
}

void ClSpread::slotMessageChanged(QString clMessage)
{
    m_strMessage = clMessage;
}

void ClSpread::mousePressEvent(QMouseEvent* event)
{
    // Replaces the splash screen's hide-on-click.
    if (event->button() == Qt::LeftButton)
        m_clDragAnchor = event->localPos().toPoint();
}

void ClSpread::mouseMoveEvent(QMouseEvent* event)
{
    // Moves only while the anchor lies inside the window; a release resets it to kNoDrag.
    if (!QRect(0, 0, width(), height()).contains(m_clDragAnchor))
        return;
    // With the anchor at (10,10) and the pointer at (15,12), the window moves by (5,2), which
    // brings the anchor back under the pointer.
    const QPoint d = event->localPos().toPoint() - m_clDragAnchor;
    setGeometry(geometry().translated(d));
}

void ClSpread::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        m_clDragAnchor = QPoint(kNoDrag, kNoDrag);
}
