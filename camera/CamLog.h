#ifndef CAMLOG_H
#define CAMLOG_H

#include <QDebug>
#include <QTime>

// Log line of the camera code: time, function and source line in brackets, then the text.
#define CAM_LOG(text)                                                                                 \
    qDebug().noquote() << QStringLiteral("%1 [%2:%3] %4")                                             \
                              .arg(QTime::currentTime().toString(QStringLiteral("hh:mm:ss.zzz")),    \
                                   QLatin1String(__func__), QString::number(__LINE__), (text))

#endif // CAMLOG_H
