// CPU time per picture of the recording path (JPEG at quality 80, then the AVI writer, with its header brought up
// to date every 2 s of recording as a recording does) against the ffmpeg program encoding the same 300 pictures
// of 1280x720 to a Motion-JPEG AVI file at about the same quality. The ffmpeg quality scale is chosen so that its
// pictures are about as large as ours. The header updates' own share is printed too.
// Usage: bench_rec_encoding [pictures]   (prints the ratio; the goal is at most 1.0)
#include "AviStreams.h"
#include "ClAVIMuxer.h"
#include "JpegEncode.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
// Pictures between two header updates: 2 s at 15 per second.
constexpr int kUpdateEvery = 30;

double cpuSeconds()
{
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + ts.tv_nsec * 1e-9;
}

// What a recording shows: a page with text and lines over a gradient, a moving picture in a corner.
std::vector<QImage> makePictures(int n)
{
    QImage page(kWidth, kHeight, QImage::Format_RGB32);
    for (int y = 0; y < kHeight; ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(page.scanLine(y));
        for (int x = 0; x < kWidth; ++x)
            line[x] = qRgb(230 - y / 12, 232 - x / 40, 240);
    }
    {
        QPainter p(&page);
        p.setPen(QColor(30, 30, 60));
        for (int row = 0; row < 20; ++row)
            p.drawText(60, 120 + row * 28,
                       QStringLiteral("Line %1: the quick brown fox jumps over the lazy dog 0123456789").arg(row));
        p.setPen(QPen(QColor(200, 20, 20), 4));
        p.drawLine(40, 680, 1200, 90);
    }
    std::vector<QImage> pictures;
    pictures.reserve(size_t(n));
    for (int i = 0; i < n; ++i) {
        QImage img = page.copy();
        QPainter p(&img);
        const QRect box(820 + (i * 3) % 300, 420, 360, 240);
        QLinearGradient g(box.topLeft(), box.bottomRight());
        g.setColorAt(0, QColor::fromHsv((i * 5) % 360, 200, 220));
        g.setColorAt(1, QColor::fromHsv((i * 5 + 120) % 360, 200, 120));
        p.fillRect(box, g);
        p.setPen(QPen(Qt::black, 3));
        p.drawEllipse(box.adjusted(40 + i % 40, 30, -40, -30));
        pictures.push_back(img);
    }
    return pictures;
}

struct OurRun
{
    double dCpu;
    double dMeanBytes;
    double dUpdateCpu;
    int iUpdates;
};

OurRun runOurs(const std::vector<QImage>& pictures, const QString& path)
{
    ClAVIMuxer mux;
    mux.createAVIFile(path);
    const _stAviStreamInfo v = aviMjpgStream(kWidth, kHeight, 15);
    mux.createAVIStream(&v, nullptr, 0);
    mux.startWriteAVI();
    double dBytes = 0;
    double dUpdate = 0;
    int iUpdates = 0;
    const double t0 = cpuSeconds();
    for (size_t i = 0; i < pictures.size(); ++i) {
        const QByteArray jpg = encodeJpeg(pictures[i], 80);
        dBytes += jpg.size();
        mux.writeAVIStreamData(0, jpg.constData(), quint32(jpg.size()), true);
        if ((i + 1) % kUpdateEvery == 0) {
            const double u0 = cpuSeconds();
            mux.updateHeaders();
            dUpdate += cpuSeconds() - u0;
            ++iUpdates;
        }
    }
    mux.closeAVIFile();
    return {cpuSeconds() - t0, dBytes / double(pictures.size()), dUpdate, iUpdates};
}

// ffmpeg reading raw BGRA pictures from a pipe; its own CPU time (user + system) from wait4.
double runFfmpeg(const std::vector<QImage>& pictures, int iQscale, const QString& path)
{
    int fds[2];
    if (pipe(fds) != 0)
        return -1.0;
    const QByteArray out = QFile::encodeName(path);
    const QByteArray q = QByteArray::number(iQscale);
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(fds[0], 0);
        close(fds[0]);
        close(fds[1]);
        execlp("ffmpeg", "ffmpeg", "-v", "error", "-y", "-f", "rawvideo", "-pix_fmt", "bgra", "-s", "1280x720", "-r",
               "15", "-i", "-", "-c:v", "mjpeg", "-q:v", q.constData(), "-f", "avi", out.constData(),
               static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[0]);
    signal(SIGPIPE, SIG_IGN);
    for (const QImage& img : pictures) {
        const char* data = reinterpret_cast<const char*>(img.constBits());
        qint64 left = img.sizeInBytes();
        while (left > 0) {
            const ssize_t n = write(fds[1], data, size_t(left));
            if (n <= 0)
                break;
            data += n;
            left -= n;
        }
    }
    close(fds[1]);
    int status = 0;
    rusage ru{};
    wait4(pid, &status, 0, &ru);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1.0;
    return ru.ru_utime.tv_sec + ru.ru_utime.tv_usec * 1e-6 + ru.ru_stime.tv_sec + ru.ru_stime.tv_usec * 1e-6;
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const int n = argc > 1 ? std::max(10, std::atoi(argv[1])) : 300;
    const std::vector<QImage> pictures = makePictures(n);
    QTemporaryDir dir;

    runOurs(std::vector<QImage>(pictures.begin(), pictures.begin() + 10), dir.filePath("warm.avi"));
    const OurRun ours = runOurs(pictures, dir.filePath("ours.avi"));

    // The ffmpeg quality scale whose pictures come closest in size to ours.
    int iBest = 2;
    double dBestGap = 1e30;
    const std::vector<QImage> sample(pictures.begin(), pictures.begin() + 10);
    for (int q = 2; q <= 8; ++q) {
        const QString f = dir.filePath(QStringLiteral("cal%1.avi").arg(q));
        if (runFfmpeg(sample, q, f) < 0)
            continue;
        const double dMean = double(QFileInfo(f).size()) / sample.size();
        const double dGap = std::fabs(dMean - ours.dMeanBytes);
        if (dGap < dBestGap) {
            dBestGap = dGap;
            iBest = q;
        }
    }
    const QString ffPath = dir.filePath("ffmpeg.avi");
    const double dFf = runFfmpeg(pictures, iBest, ffPath);
    if (dFf <= 0) {
        std::fprintf(stderr, "ffmpeg failed\n");
        return 2;
    }
    const double dOurs = ours.dCpu / n * 1000.0;
    const double dTheirs = dFf / n * 1000.0;
    std::printf("%d pictures of %dx%d\n", n, kWidth, kHeight);
    std::printf("recording path (JPEG q80 + AVI writer): %.3f ms CPU per picture, %.0f bytes per picture\n", dOurs,
                ours.dMeanBytes);
    std::printf("ffmpeg mjpeg -q:v %d                    : %.3f ms CPU per picture, %.0f bytes per picture\n", iBest,
                dTheirs, double(QFileInfo(ffPath).size()) / n);
    std::printf("header updates: %d, %.1f us CPU each, %.4f %% of the recording path\n", ours.iUpdates,
                ours.iUpdates ? ours.dUpdateCpu / ours.iUpdates * 1e6 : 0.0, 100.0 * ours.dUpdateCpu / ours.dCpu);
    std::printf("ratio (recording path / ffmpeg): %.3f   goal: at most 1.0\n", dOurs / dTheirs);
    return 0;
}
