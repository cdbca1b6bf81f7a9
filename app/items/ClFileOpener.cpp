#include "ClFileOpener.h"

#include <QDesktopServices>
#include <QProcess>
#include <QUrl>

void ClFileOpener::open(const QString& strPath)
{
    auto* gio = new QProcess(this);
    // The program started inherits these: nothing it writes goes into a pipe that closes when gio ends.
    gio->setProcessChannelMode(QProcess::ForwardedChannels);
    gio->setStandardInputFile(QProcess::nullDevice());
    connect(gio, QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished), this,
            [this, gio, strPath](int nCode, QProcess::ExitStatus eStatus) {
                gio->deleteLater();
                answer(strPath, eStatus == QProcess::NormalExit && nCode == 0);
            });
    connect(gio, &QProcess::errorOccurred, this, [this, gio, strPath](QProcess::ProcessError eError) {
        if (eError != QProcess::FailedToStart)
            return; // the end comes as finished
        gio->deleteLater();
        answer(strPath, QDesktopServices::openUrl(QUrl::fromLocalFile(strPath)));
    });
    gio->start(QStringLiteral("gio"), {QStringLiteral("open"), strPath});
}

void ClFileOpener::answer(const QString& strPath, bool bOpened)
{
    if (bOpened)
        emit opened(strPath);
    else
        emit failed(strPath);
}
