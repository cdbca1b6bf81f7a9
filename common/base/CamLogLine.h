#ifndef CAMLOGLINE_H
#define CAMLOGLINE_H

// The one log line of the camera code, below every camera layer (camera/, camera/uvc/, camsetting/).
#include <QDebug>
#include <QTime>

// Log line of the camera code: time, function and source line in brackets, then the text.
#define CAM_LOG(text)                                                                             \
    qDebug().noquote() << QStringLiteral("%1 [%2:%3] %4")                                         \
                              .arg(QTime::currentTime().toString(QStringLiteral("hh:mm:ss.zzz")), \
                                   QLatin1String(__func__), QString::number(__LINE__), (text))

// Text that came from outside (a camera's name from the network) as one line of data: control characters are
// written as \xNN so a name can never start a line of its own in the log.
inline QString camLogText(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            out += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
        else
            out += c;
    }
    return out;
}

#endif // CAMLOGLINE_H
