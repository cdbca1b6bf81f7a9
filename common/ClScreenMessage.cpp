#include "ClScreenMessage.h"

#include <QCoreApplication>

ClScreenMessage::~ClScreenMessage()
{
    delete m_pBox;
}

void ClScreenMessage::show(const QString& strText)
{
    // A box closed by the teacher is deleted later: a new one takes the message.
    if (m_pBox && !m_pBox->isVisible())
        m_pBox = nullptr;
    if (!m_pBox) {
        auto* box =
            new QMessageBox(QMessageBox::Warning, QCoreApplication::applicationName(), QString(), QMessageBox::Ok);
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->setModal(true);
        box->setWindowFlags(box->windowFlags() | Qt::WindowStaysOnTopHint);
        m_pBox = box;
    }
    m_pBox->setText(strText);
    m_pBox->show();
    m_pBox->raise();
}
