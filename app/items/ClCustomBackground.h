#ifndef CLCUSTOMBACKGROUND_H
#define CLCUSTOMBACKGROUND_H

#include <QPixmap>
#include <QString>

// One favourite-background button of the side menu: the file it shows and its normal and pressed pictures.
// A missing or unreadable file shows the empty picture with the button's number.
class ClCustomBackground
{
public:
    ClCustomBackground() = default;
    virtual ~ClCustomBackground() = default;

    // Built-in picture for the maker's default backgrounds, empty for any other file.
    static QString builtInPicture(const QString& path);

    // 1 to 4 kept, anything else stored as 0; the pictures are made again for the current file.
    void setIndexNumber(int index);
    void setSourceFilePath(const QString& path);
    void setDefaultPicture();
    void setButtonPicture(const QPixmap& picture);

    QString filePath() const { return m_strFilePath; }
    int index() const { return m_nIndex; }
    const QPixmap& normalPicture() const { return m_normal; }
    const QPixmap& pressedPicture() const { return m_pressed; }

private:
    static QPixmap framed(const QString& frame, const QPixmap& picture);

    QString m_strFilePath;
    int m_nIndex = 0;
    QPixmap m_normal;
    QPixmap m_pressed;
};

#endif // CLCUSTOMBACKGROUND_H
