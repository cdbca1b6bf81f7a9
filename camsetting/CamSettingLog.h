#ifndef CAMSETTINGLOG_H
#define CAMSETTINGLOG_H

#include <QDebug>
#include <QTime>

// Debug line of the camera code: the time, then the function and source line in brackets, then the text.
#define PXG_CAM_LOG(text)                                                                                     \
    qDebug().noquote() << QTime::currentTime().toString(QStringLiteral("hh:mm:ss.zzz"))                        \
                       << QStringLiteral("[%1:%2]").arg(QLatin1String(__func__)).arg(__LINE__) << (text)

#endif // CAMSETTINGLOG_H
