#ifndef CLMSGBOX_H
#define CLMSGBOX_H

#include <QList>
#include <QMap>
#include <QMessageBox>
#include <QObject>

class QAbstractButton;
class QPushButton;

// Every message of the settings tool: a message box whose buttons carry the tool's own translated texts and
// answer with the standard-button value they stand for.
class ClMsgBox : public QObject
{
public:
    enum MSGBOX_TYPE {
        MSGBOX_WARNING = 0,
        MSGBOX_CRITICAL = 1,
        MSGBOX_QUESTION = 2,
        MSGBOX_YESNO = 3,
        MSGBOX_OKCANCEL = 4,
        MSGBOX_YESNOCANCEL = 5,
        MSGBOX_SAVEDISCARDCANCEL = 6,
        MSGBOX_INFORMATION = 7,
    };

    explicit ClMsgBox(QWidget* parent);
    ClMsgBox(MSGBOX_TYPE eType, const QString& strText, QWidget* parent,
             QMessageBox::StandardButton eDefault = QMessageBox::NoButton);
    ~ClMsgBox() override;

    virtual QMessageBox::StandardButton show();
    virtual void addBtn(QMessageBox::StandardButton eButton);
    virtual void addBtns(QMessageBox::StandardButtons eButtons);
    virtual void removeBtn(QMessageBox::StandardButton eButton);
    virtual void removeBtns(QMessageBox::StandardButtons eButtons);
    virtual void setDefBtn(QMessageBox::StandardButton eButton);
    virtual void setIcon(QMessageBox::Icon eIcon);
    virtual void setText(QString strText);
    virtual void setTitle(QString strTitle);
    virtual void setWndModality(Qt::WindowModality eModality);
    virtual void setFromType(MSGBOX_TYPE eType);

    static QMessageBox::StandardButton show(MSGBOX_TYPE eType, const QString& strText, QWidget* parent,
                                            QMessageBox::StandardButton eDefault = QMessageBox::NoButton);

    // The box's own modal loop and the value of the button clicked in it (the desktop's way of showing).
    QMessageBox::StandardButton execBox();

    // For whoever shows the box: the dialog and the value a button stands for (NoButton for a foreign one).
    QMessageBox& box() { return m_box; }
    const QMessageBox& box() const { return m_box; }
    QMessageBox::StandardButton valueOf(QAbstractButton* pButton) const;
    QMessageBox::StandardButton defaultValue() const;
    // The values of the buttons on the box, ascending.
    QList<QMessageBox::StandardButton> values() const;

    // The tool's text for a standard button, in the translation of the moment.
    static QString buttonText(QMessageBox::StandardButton eButton);

private:
    QPushButton* firstMapped(QMessageBox::StandardButton eButton) const;

    QMessageBox m_box;
    QMap<QAbstractButton*, QMessageBox::StandardButton> m_mapButton;
    // Buttons taken off the box: no longer shown, still ours to delete.
    QList<QAbstractButton*> m_lstRemoved;
};

#endif // CLMSGBOX_H
