#include "ClPlayAudioThread.h"

#include <QAudioOutput>
#include <QCoreApplication>
#include <QDebug>

#include <memory>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
#include <libavutil/samplefmt.h>
#include <libswresample/swresample.h>
}

namespace {
// How long the thread waits for the device to take data before it writes again.
constexpr unsigned long kDeviceFullWaitMs = 5;
} // namespace

ClPlayAudioThread::ClPlayAudioThread() : QThread(nullptr) {}

ClPlayAudioThread::~ClPlayAudioThread()
{
    m_bAbort = true;
    quit();
    wait();
    freeResampler();
}

void ClPlayAudioThread::freeResampler()
{
    swr_free(&m_pResampler);
}

int ClPlayAudioThread::queuedBlocks()
{
    QMutexLocker lock(&m_mutex);
    return m_queue.size();
}

bool ClPlayAudioThread::init(AVCodecContext* codec)
{
    {
        QMutexLocker lock(&m_mutex);
        m_queue.clear();
    }
    if (!codec)
        return false;
    const int channels = codec->ch_layout.nb_channels;
    QAudioFormat format;
    format.setChannelCount(channels);
    format.setSampleRate(codec->sample_rate);
    format.setSampleSize(16);
    format.setSampleType(QAudioFormat::SignedInt);
    format.setByteOrder(QAudioFormat::LittleEndian);
    format.setCodec(QStringLiteral("audio/pcm"));
    if (!format.isValid() || channels <= 0 || codec->sample_rate <= 0) {
        freeResampler();
        m_format = QAudioFormat();
        return false;
    }
    // The output itself is made on the sound thread; a running thread keeps the one it has.
    m_format = format;
    m_nChannels = channels;
    m_nBufferBytes = codec->sample_rate * (16 / 8) * channels;

    // Only the sample format changes; an unspecified layout gets the default one for its channel count.
    AVChannelLayout layout;
    if (codec->ch_layout.order == AV_CHANNEL_ORDER_UNSPEC)
        av_channel_layout_default(&layout, channels);
    else if (av_channel_layout_copy(&layout, &codec->ch_layout) < 0)
        av_channel_layout_default(&layout, channels);
    freeResampler();
    int rc = swr_alloc_set_opts2(&m_pResampler, &layout, AV_SAMPLE_FMT_S16, codec->sample_rate, &layout,
                                 codec->sample_fmt, codec->sample_rate, 0, nullptr);
    av_channel_layout_uninit(&layout);
    if (rc >= 0 && m_pResampler)
        rc = swr_init(m_pResampler);
    if (rc < 0 || !m_pResampler) {
        freeResampler();
        m_format = QAudioFormat();
        return false;
    }
    return true;
}

void ClPlayAudioThread::addAudio(AVFrame* frame)
{
    if (!m_pResampler || m_bNoOutput || !frame || frame->nb_samples <= 0)
        return;
    int planeSize = 0;
    const int size = av_samples_get_buffer_size(&planeSize, m_nChannels, frame->nb_samples, AV_SAMPLE_FMT_S16, 0);
    if (size <= 0)
        return;
    QByteArray block(size, '\0');
    uint8_t* out = reinterpret_cast<uint8_t*>(block.data());
    const int converted = swr_convert(m_pResampler, &out, frame->nb_samples,
                                      const_cast<const uint8_t**>(frame->extended_data), frame->nb_samples);
    if (converted <= 0)
        return;
    block.truncate(converted * m_nChannels * 2);
    {
        QMutexLocker lock(&m_mutex);
        m_queue.enqueue(block);
    }
    if (isRunning())
        quit();
    else
        start(QThread::InheritPriority);
}

bool ClPlayAudioThread::takeBlock(QByteArray* block)
{
    QMutexLocker lock(&m_mutex);
    if (m_queue.isEmpty())
        return false;
    *block = m_queue.dequeue();
    return true;
}

// Writes a block; while the device takes nothing, waits a little and tries again. A partial write drops the rest.
void ClPlayAudioThread::writeBlock(QIODevice* device, const QByteArray& block)
{
    qint64 written = device->write(block);
    while (!m_bAbort && written == 0) {
        QThread::msleep(kDeviceFullWaitMs);
        QCoreApplication::processEvents();
        written = device->write(block);
    }
    if (written > 0)
        m_nBytesPlayed += written;
}

void ClPlayAudioThread::run()
{
    if (!m_format.isValid())
        return;
    if (m_opener) {
        const std::unique_ptr<QIODevice> device = m_opener(m_format, m_nBufferBytes);
        if (!device) {
            m_bNoOutput = true;
            return;
        }
        playTo(device.get());
        return;
    }
    auto output = std::make_unique<QAudioOutput>(m_format);
    output->setBufferSize(m_nBufferBytes);
    if (output->state() == QAudio::ActiveState)
        output->stop();
    QIODevice* device = output->start();
    if (!device || output->error() == QAudio::OpenError) {
        qDebug().noquote() << QStringLiteral("no audio output");
        m_bNoOutput = true;
        return;
    }
    playTo(device);
    output->stop();
}

void ClPlayAudioThread::playTo(QIODevice* device)
{
    while (!m_bAbort) {
        QByteArray block;
        while (!m_bAbort && takeBlock(&block))
            writeBlock(device, block);
        if (m_bAbort)
            break;
        // Sleeps until addAudio asks the loop to quit; a quit asked before makes it return at once.
        exec();
    }
}
