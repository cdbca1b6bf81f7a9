/*
 * Converts decoded sound frames to signed 16-bit interleaved samples on the calling thread and
 * plays them from this object's own thread. init writes the format, the one-second buffer size and
 * a generation number under the mutex, and builds the converter from the decoder's parameters.
 * addAudio converts each frame, queues the block and starts the thread or makes its event loop
 * return. run takes a snapshot of the format, opens a device for it, and playTo drains the queue
 * until abort or a new generation, after which run opens a device for the new format. The
 * converter and its noted input are used only by init and addAudio, never by the playing thread.
 */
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

// The layout, or the default one for its channel count when its order is unspecified.
void copyLayout(AVChannelLayout* target, const AVChannelLayout& source)
{
    // Freeing the target first keeps the copy or default from leaking what it held; a failed copy
    // also falls back to the default layout.
    av_channel_layout_uninit(target);
    if (source.order == AV_CHANNEL_ORDER_UNSPEC || av_channel_layout_copy(target, &source) < 0)
        av_channel_layout_default(target, source.nb_channels);
}
} // namespace

// The layouts live on the heap because the header only declares AVChannelLayout; the empty braces
// start them zeroed.
ClPlayAudioThread::ClPlayAudioThread()
    : QThread(nullptr)
    , m_pInLayout(new AVChannelLayout{})
    , m_pOutLayout(new AVChannelLayout{})
{
}

ClPlayAudioThread::~ClPlayAudioThread()
{
    // The order matters: the flag ends the write and drain loops, quit ends a waiting exec, wait
    // and joined make the run's work visible, and only then are the converter and layouts freed.
    m_bAbort = true;
    quit();
    wait();
    m_runEnd.joined();
    freeResampler();
    av_channel_layout_uninit(m_pInLayout);
    av_channel_layout_uninit(m_pOutLayout);
    delete m_pInLayout;
    delete m_pOutLayout;
}

void ClPlayAudioThread::freeResampler()
{
    swr_free(&m_pResampler);
}

QAudioFormat ClPlayAudioThread::format()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    return m_format;
}

int ClPlayAudioThread::bufferBytes()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    return m_nBufferBytes;
}

// Every init that changes the format raises the generation, so any change, even to a blank format,
// ends the current device.
bool ClPlayAudioThread::formatChanged(int generation)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    return m_nGeneration != generation;
}

int ClPlayAudioThread::queuedBlocks()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    return m_queue.size();
}

bool ClPlayAudioThread::init(AVCodecContext* codec)
{
    // A null decoder gives zero channels and rate, which makes the format invalid below.
    const int channels = codec ? codec->ch_layout.nb_channels : 0;
    const int rate = codec ? codec->sample_rate : 0;
    QAudioFormat format;
    format.setChannelCount(channels);
    format.setSampleRate(rate);
    format.setSampleSize(16);
    format.setSampleType(QAudioFormat::SignedInt);
    format.setByteOrder(QAudioFormat::LittleEndian);
    format.setCodec(QStringLiteral("audio/pcm"));
    const bool valid = format.isValid() && channels > 0 && rate > 0;
    if (!valid)
        format = QAudioFormat();
    {
        // The output is made on the sound thread: a running one keeps an output of the same format and
        // replaces one of another.
        std::unique_lock<std::mutex> lock(m_mutex);
        // Blocks converted for the previous set-up are dropped even when the format stays the
        // same.
        m_queue.clear();
        if (format != m_format) {
            m_format = format;
            // One second of 16-bit samples: 48000 Hz stereo gives 48000 * 2 * 2 = 192000 bytes.
            m_nBufferBytes = rate * (16 / 8) * channels;
            ++m_nGeneration;
            // A new format gets a fresh try at opening a device.
            m_bNoOutput = false;
        }
    }
    // addAudio drops frames until the set-up below succeeds.
    m_bReady = false;
    // The blank format makes a running thread return from run once woken.
    if (!valid) {
        freeResampler();
        wake();
        return false;
    }
    // addAudio sizes and trims its blocks with this count, the same as the output layout's.
    m_nChannels = channels;

    // Only the sample format changes; an unspecified layout gets the default one for its channel count.
    copyLayout(m_pOutLayout, codec->ch_layout);
    m_nOutRate = rate;
    // A frame carrying the decoder's own format, rate and layout lets converterFor build the
    // converter exactly as it does for later frames.
    AVFrame* like = av_frame_alloc();
    bool ready = like != nullptr;
    if (ready) {
        like->format = codec->sample_fmt;
        like->sample_rate = rate;
        copyLayout(&like->ch_layout, codec->ch_layout);
        // No valid sample format equals -1, so the comparison in converterFor misses and the
        // converter is built afresh.
        m_nInFormat = -1;
        ready = converterFor(like);
        av_frame_free(&like);
    }
    // A blank format with a new generation stops a running thread, as in the invalid case.
    if (!ready) {
        freeResampler();
        std::unique_lock<std::mutex> lock(m_mutex);
        m_format = QAudioFormat();
        ++m_nGeneration;
        lock.unlock();
        wake();
        return false;
    }
    m_bReady = true;
    wake();
    return true;
}

bool ClPlayAudioThread::converterFor(const AVFrame* frame)
{
    AVChannelLayout layout{};
    copyLayout(&layout, frame->ch_layout);
    // A frame without a rate has the decoder's.
    const int rate = frame->sample_rate > 0 ? frame->sample_rate : m_nOutRate;
    // A frame like the last one reuses its converter; a null converter here means that input
    // already failed, so the frame is dropped without a new try.
    const bool same =
        m_nInFormat == frame->format && m_nInRate == rate && av_channel_layout_compare(&layout, m_pInLayout) == 0;
    if (same) {
        av_channel_layout_uninit(&layout);
        return m_pResampler != nullptr;
    }
    freeResampler();
    m_nInFormat = frame->format;
    m_nInRate = rate;
    av_channel_layout_uninit(m_pInLayout);
    *m_pInLayout = layout;
    if (m_nInFormat < 0 || rate <= 0 || layout.nb_channels <= 0)
        return false;
    // The output is always signed 16-bit at the decoder's rate and layout from init, so a frame of
    // another rate is resampled.
    int rc = swr_alloc_set_opts2(&m_pResampler, m_pOutLayout, AV_SAMPLE_FMT_S16, m_nOutRate, m_pInLayout,
                                 static_cast<AVSampleFormat>(m_nInFormat), rate, 0, nullptr);
    if (rc >= 0 && m_pResampler)
        rc = swr_init(m_pResampler);
    if (rc < 0 || !m_pResampler) {
        qDebug().noquote() << QStringLiteral("sound of format %1, %2 channels, %3 Hz cannot be converted: dropped")
                                  .arg(m_nInFormat)
                                  .arg(layout.nb_channels)
                                  .arg(rate);
        freeResampler();
        return false;
    }
    return true;
}

void ClPlayAudioThread::addAudio(AVFrame* frame)
{
    if (!m_bReady || m_bNoOutput || !frame || frame->nb_samples <= 0)
        return;
    if (!converterFor(frame))
        return;
    // An upper bound on the samples this call can yield, counting any the converter still holds.
    const int capacity = swr_get_out_samples(m_pResampler, frame->nb_samples);
    if (capacity <= 0)
        return;
    int planeSize = 0;
    const int size = av_samples_get_buffer_size(&planeSize, m_nChannels, capacity, AV_SAMPLE_FMT_S16, 0);
    if (size <= 0)
        return;
    QByteArray block(size, '\0');
    uint8_t* out = reinterpret_cast<uint8_t*>(block.data());
    const int converted =
        swr_convert(m_pResampler, &out, capacity, const_cast<const uint8_t**>(frame->extended_data), frame->nb_samples);
    if (converted <= 0)
        return;
    // Keeps only the bytes written: 1024 converted stereo samples give 1024 * 2 * 2 = 4096 bytes.
    block.truncate(converted * m_nChannels * 2);
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_queue.enqueue(block);
    }
    // A stopped thread is started again; a running one leaves exec and drains the queue.
    if (isRunning())
        quit();
    else
        start(QThread::InheritPriority);
}

// A running thread leaves its event loop and looks at the queue and the format again.
void ClPlayAudioThread::wake()
{
    if (isRunning())
        quit();
}

bool ClPlayAudioThread::takeBlock(QByteArray* block)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    if (m_queue.isEmpty())
        return false;
    *block = m_queue.dequeue();
    return true;
}

// Writes a block; while the device takes nothing, waits a little and tries again. A partial write drops the rest.
void ClPlayAudioThread::writeBlock(QIODevice* device, const QByteArray& block)
{
    // A full device takes 0 bytes; processEvents lets the output, made on this thread, handle its
    // queued events while waiting. A negative result ends the loop and counts nothing.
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
    const ClRunEnd::Mark mark(m_runEnd);
    // playFormat returns true after a format change, so the loop opens a device for the new one;
    // an invalid format or a failed open ends the run, and addAudio restarts it later.
    while (!m_bAbort) {
        std::unique_lock<std::mutex> lock(m_mutex);
        const QAudioFormat format = m_format;
        const int bufferBytes = m_nBufferBytes;
        const int generation = m_nGeneration;
        lock.unlock();
        if (!format.isValid() || !playFormat(format, bufferBytes, generation))
            return;
    }
}

// One output for one format; false when it cannot be opened.
bool ClPlayAudioThread::playFormat(const QAudioFormat& format, int bufferBytes, int generation)
{
    if (m_opener) {
        // The opener's device is destroyed when playTo returns.
        const std::unique_ptr<QIODevice> device = m_opener(format, bufferBytes);
        if (!device) {
            m_bNoOutput = true;
            return false;
        }
        playTo(device.get(), generation);
        return true;
    }
    auto output = std::make_unique<QAudioOutput>(format);
    // The buffer size must be set before start to take effect.
    output->setBufferSize(bufferBytes);
    QIODevice* device = output->start();
    if (!device || output->error() == QAudio::OpenError) {
        qDebug().noquote() << QStringLiteral("no audio output");
        m_bNoOutput = true;
        return false;
    }
    playTo(device, generation);
    // The output is stopped before it is destroyed on leaving this method.
    output->stop();
    return true;
}

void ClPlayAudioThread::playTo(QIODevice* device, int generation)
{
    while (!m_bAbort && !formatChanged(generation)) {
        QByteArray block;
        while (!m_bAbort && takeBlock(&block))
            writeBlock(device, block);
        // Checking again before exec avoids a needless wait when init changed the format during
        // the drain.
        if (m_bAbort || formatChanged(generation))
            break;
        // Sleeps until addAudio or init asks the loop to quit; a quit asked before makes it return at once.
        exec();
    }
}
