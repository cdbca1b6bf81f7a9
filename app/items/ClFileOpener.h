#ifndef CLFILEOPENER_H
#define CLFILEOPENER_H

#include <QObject>
#include <QString>

// Opens files in the desktop's program for their type, without waiting for it: through gio, whose exit tells
// whether a program was found and started; where gio is missing, through the toolkit's launcher (xdg-open), which
// tells only whether there is none. The path goes over as one argument, never through a shell. GUI thread only.
class ClFileOpener : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    // Answers with opened or failed, later or at once.
    void open(const QString& strPath);

signals:
    void opened(QString strPath);
    void failed(QString strPath);

private:
    void answer(const QString& strPath, bool bOpened);
};

#endif // CLFILEOPENER_H
