/*
 * Shows a modal OK/Cancel box that stays on top and waits in its exec loop. m_pBox marks the open
 * question, so a request arriving while exec runs cancels it instead of opening a second box.
 */
#include "ClExitQuestion.h"

#include "BoxTitle.h"

#include <QCoreApplication>
#include <QPushButton>

bool ClExitQuestion::ask()
{
    // The nested request makes the first exec return Cancel, and this request returns false.
    if (m_pBox) {
        // The first request still owns the box.
        withdraw();
        return false;
    }
    auto* box = new QMessageBox(QMessageBox::Question, QCoreApplication::applicationName(),
                                QCoreApplication::translate("QObject", "Exit this application?"),
                                QMessageBox::Ok | QMessageBox::Cancel);
    box->setDefaultButton(QMessageBox::Ok);
    box->button(QMessageBox::Cancel)->setText(QCoreApplication::translate("QDialogButtonBox", "Cancel"));
    box->setModal(true);
    box->setWindowFlags(box->windowFlags() | Qt::WindowStaysOnTopHint);
    fitBoxToTitle(box);
    m_pBox = box;
    const int result = box->exec();
    // The pointer is cleared before the delete, so withdraw() never reaches a deleted box.
    m_pBox = nullptr;
    delete box;
    return result == QMessageBox::Ok;
}

void ClExitQuestion::withdraw()
{
    if (m_pBox)
        m_pBox->done(QMessageBox::Cancel);
}
