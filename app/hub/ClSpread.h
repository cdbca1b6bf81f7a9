#ifndef CLSPREAD_H
#define CLSPREAD_H

#include <QPoint>
#include <QSplashScreen>
#include <QString>

class QPushButton;

// The splash window shown while the viewer starts, and its information box later: the edition picture, the
// installed version and the rights notice; it can be dragged with the left button. GUI thread only.
class ClSpread : public QSplashScreen
{
    Q_OBJECT

public:
    static constexpr int kNoDrag = -2147483647;
    static constexpr int kButtonSize = 52;

    ClSpread();

    // Reads the version file, shows the version and picks the picture; places the close button.
    void initialize();
    // Shows the window, with the close button when bShowClose is true.
    void showSpread(bool bShowClose);

    QString message() const { return m_strMessage; }
    QPushButton* closeButton() const { return m_pCloseBtn; }

    // The line after the first marker line of the version file; false when the file or the marker is missing.
    static bool readVersion(const QString& strPath, QString* pVersion);
    // The picture a version selects: sample for an odd third field, preview when there is no numeric third
    // field, empty (the default picture) for an even one.
    static QString pictureForVersion(const QString& strVersion);
    static QString rightsNotice();

private slots:
    void slotPushedCloseBtn();
    void slotMessageChanged(QString clMessage);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QPoint m_clDragAnchor{kNoDrag, kNoDrag};
    QString m_strMessage;
    QPushButton* m_pCloseBtn = nullptr;
};

#endif // CLSPREAD_H
