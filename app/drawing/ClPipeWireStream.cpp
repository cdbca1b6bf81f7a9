/*
 * Receives a screen cast's video from a PipeWire node on PipeWire's own thread loop and keeps only
 * the newest frame for other threads. start connects through the given descriptor and registers
 * the static Hooks callbacks. paramChanged records the agreed raw format, process converts the
 * newest buffer through toImage and hands it to onFrame, and state or core errors go to onEnded.
 * Those callbacks write the frame, serial, end flag and progress counters under m_mutex, where
 * newest, serial, ended and progress read them. stop disconnects, joins the loop thread and frees
 * the callback state only afterwards.
 */
#include "ClPipeWireStream.h"

#include <QDebug>

#include <pipewire/pipewire.h>
#include <spa/param/video/format-utils.h>
#include <spa/pod/builder.h>

#include <QtEndian>

#include <cstring>
#include <unistd.h>

namespace {

// Largest width and height offered to PipeWire and accepted by toImage.
constexpr int kMaxSide = 16384;

// pw_init runs once per process, even when streams are started from several threads.
void ensurePipeWire()
{
    static std::once_flag l_once;
    std::call_once(l_once, [] { pw_init(nullptr, nullptr); });
}

// The formats we take: 32-bit RGB with or without alpha, any size and rate.
const spa_pod* enumFormat(spa_pod_builder* b)
{
    // BGRx appears twice: the first entry of an enum choice is the preferred value, and the count
    // of 7 includes it. Sizes range from 1x1 to kMaxSide square, preferring 1920x1080. Rates range
    // from 0 to 240 per second, preferring 30.
    spa_rectangle defSize{1920, 1080};
    spa_rectangle minSize{1, 1};
    spa_rectangle maxSize{kMaxSide, kMaxSide};
    spa_fraction defRate{30, 1};
    spa_fraction minRate{0, 1};
    spa_fraction maxRate{240, 1};
    return static_cast<const spa_pod*>(spa_pod_builder_add_object(
        b, SPA_TYPE_OBJECT_Format, SPA_PARAM_EnumFormat, SPA_FORMAT_mediaType, SPA_POD_Id(SPA_MEDIA_TYPE_video),
        SPA_FORMAT_mediaSubtype, SPA_POD_Id(SPA_MEDIA_SUBTYPE_raw), SPA_FORMAT_VIDEO_format,
        SPA_POD_CHOICE_ENUM_Id(7, SPA_VIDEO_FORMAT_BGRx, SPA_VIDEO_FORMAT_BGRx, SPA_VIDEO_FORMAT_BGRA,
                               SPA_VIDEO_FORMAT_RGBx, SPA_VIDEO_FORMAT_RGBA, SPA_VIDEO_FORMAT_xRGB,
                               SPA_VIDEO_FORMAT_ARGB),
        SPA_FORMAT_VIDEO_size, SPA_POD_CHOICE_RANGE_Rectangle(&defSize, &minSize, &maxSize), SPA_FORMAT_VIDEO_framerate,
        SPA_POD_CHOICE_RANGE_Fraction(&defRate, &minRate, &maxRate)));
}

// Buffers we can read from memory: plain pointers and shared-memory descriptors.
const spa_pod* bufferParam(spa_pod_builder* b)
{
    // Sent after the format is agreed. Because start sets PW_STREAM_FLAG_MAP_BUFFERS,
    // shared-memory buffers arrive mapped; process still skips a buffer whose data pointer is
    // null.
    return static_cast<const spa_pod*>(
        spa_pod_builder_add_object(b, SPA_TYPE_OBJECT_ParamBuffers, SPA_PARAM_Buffers, SPA_PARAM_BUFFERS_dataType,
                                   SPA_POD_CHOICE_FLAGS_Int((1 << SPA_DATA_MemPtr) | (1 << SPA_DATA_MemFd))));
}

} // namespace

// PipeWire's callbacks; they run on PipeWire's thread.
struct ClPipeWireStream::Hooks
{
    ClPipeWireStream* owner = nullptr;
    pw_stream* stream = nullptr;
    spa_hook streamListener{};
    spa_hook coreListener{};
    // format and hasFormat are written in paramChanged and read in process, both on PipeWire's
    // thread, so they take no lock.
    spa_video_info_raw format{};
    bool hasFormat = false;
    pw_stream_events streamEvents{};
    pw_core_events coreEvents{};

    // Only a Format parameter for raw video is taken; anything else leaves the earlier format in
    // place. Once it is taken, progress marks the format agreed, and the stream is told which
    // buffer types it may use.
    static void paramChanged(void* data, uint32_t id, const spa_pod* param)
    {
        auto* self = static_cast<Hooks*>(data);
        if (!param || id != SPA_PARAM_Format)
            return;
        uint32_t mediaType = 0;
        uint32_t mediaSubtype = 0;
        if (spa_format_parse(param, &mediaType, &mediaSubtype) < 0 || mediaType != SPA_MEDIA_TYPE_video
            || mediaSubtype != SPA_MEDIA_SUBTYPE_raw)
            return;
        spa_video_info_raw info{};
        if (spa_format_video_raw_parse(param, &info) < 0)
            return;
        self->format = info;
        self->hasFormat = true;
        self->owner->onProgress(nullptr, true, 0, 0);
        uint8_t buffer[256];
        spa_pod_builder b = SPA_POD_BUILDER_INIT(buffer, sizeof(buffer));
        const spa_pod* params[] = {bufferParam(&b)};
        pw_stream_update_params(self->stream, params, 1);
    }

    // Every state change is recorded for progress(), and an error or a fall back to unconnected
    // ends the stream. The unconnected state that stop() itself causes is dropped by onEnded,
    // because stop sets the end flag first.
    static void stateChanged(void* data, pw_stream_state, pw_stream_state state, const char* error)
    {
        auto* self = static_cast<Hooks*>(data);
        self->owner->onProgress(pw_stream_state_as_string(state), false, 0, 0);
        if (state == PW_STREAM_STATE_ERROR)
            self->owner->onEnded(error ? error : "stream error");
        else if (state == PW_STREAM_STATE_UNCONNECTED)
            self->owner->onEnded("the screen cast has ended");
    }

    static void process(void* data)
    {
        auto* self = static_cast<Hooks*>(data);
        pw_buffer* newest = nullptr;
        // Only the newest buffer counts; older ones go straight back.
        while (pw_buffer* b = pw_stream_dequeue_buffer(self->stream)) {
            if (newest)
                pw_stream_queue_buffer(self->stream, newest);
            newest = b;
        }
        // A call with no queued buffer returns with nothing counted.
        if (!newest)
            return;
        const spa_buffer* buf = newest->buffer;
        bool read = false;
        if (self->hasFormat && buf->n_datas > 0 && buf->datas[0].data && buf->datas[0].chunk) {
            const spa_data& d = buf->datas[0];
            const spa_chunk* chunk = d.chunk;
            // The size comes from the agreed format, not from the buffer.
            const int width = int(self->format.size.width);
            const int height = int(self->format.size.height);
            // A stride of zero or less is taken as tightly packed rows of 4 bytes per pixel.
            const int stride = chunk->stride > 0 ? chunk->stride : width * 4;
            const bool corrupted = (chunk->flags & SPA_CHUNK_FLAG_CORRUPTED) != 0;
            // The end of the last pixel read: offset, one full stride for every row but the last,
            // and one row of pixels. Example: 1920x1080 with stride 7680 and offset 0 needs
            // 7680*1079 + 7680 = 8294400 bytes. The sum is computed in 64 bits so large strides
            // cannot wrap.
            const quint64 need =
                quint64(chunk->offset) + quint64(stride) * quint64(qMax(height - 1, 0)) + quint64(width) * 4u;
            // A buffer that is corrupted, empty or shorter than need stores no frame and counts as
            // unreadable.
            if (!corrupted && chunk->size > 0 && need <= d.maxsize) {
                const auto* bytes = static_cast<const uint8_t*>(d.data) + chunk->offset;
                QImage frame = toImage(bytes, width, height, stride, self->format.format);
                read = !frame.isNull();
                if (read)
                    self->owner->onFrame(std::move(frame));
            }
        }
        // Each call counts one buffer, plus one unreadable unless a frame was handed on.
        self->owner->onProgress(nullptr, false, 1, read ? 0 : 1);
        // The buffer goes back only after toImage has copied its pixels into a picture of its own.
        pw_stream_queue_buffer(self->stream, newest);
    }

    // Only a broken pipe on the core object ends the stream here; other core errors are ignored by
    // this hook.
    static void coreError(void* data, uint32_t id, int, int res, const char* message)
    {
        auto* self = static_cast<Hooks*>(data);
        if (id == PW_ID_CORE && res == -EPIPE)
            self->owner->onEnded(message ? message : "the connection to PipeWire was lost");
    }
};

ClPipeWireStream::ClPipeWireStream() = default;

// stop joins PipeWire's thread before the members its callbacks use are destroyed.
ClPipeWireStream::~ClPipeWireStream()
{
    stop();
}

// Rejects sizes outside 1..kMaxSide and strides shorter than a row. It then picks one converter
// for the byte order and fills an RGB32 picture row by row.
QImage ClPipeWireStream::toImage(const void* data, int width, int height, int stride, uint32_t spaFormat)
{
    if (!data || width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide || stride < width * 4)
        return QImage();
    // Each pixel read as a little-endian word, made into 0xffRRGGBB.
    quint32 (*pixel)(quint32) = nullptr;
    switch (spaFormat) {
    case SPA_VIDEO_FORMAT_BGRx:
    case SPA_VIDEO_FORMAT_BGRA:
        // Bytes B,G,R,x read little-endian are already 0xxxRRGGBB; only the top byte is forced to
        // 0xff, so alpha is dropped.
        pixel = [](quint32 v) { return v | 0xff000000u; };
        break;
    case SPA_VIDEO_FORMAT_RGBx:
    case SPA_VIDEO_FORMAT_RGBA:
        // Bytes R,G,B,x read as 0xxxBBGGRR, so red and blue swap places. Example: bytes 10,20,30,0
        // become 0xff0a141e.
        pixel = [](quint32 v) { return 0xff000000u | ((v & 0xffu) << 16) | (v & 0xff00u) | ((v >> 16) & 0xffu); };
        break;
    case SPA_VIDEO_FORMAT_xRGB:
    case SPA_VIDEO_FORMAT_ARGB:
        // Bytes x,R,G,B read as 0xBBGGRRxx; each colour moves down one byte, in reverse order.
        pixel = [](quint32 v) { return 0xff000000u | ((v & 0xff00u) << 8) | ((v >> 8) & 0xff00u) | (v >> 24); };
        break;
    default:
        return QImage();
    }
    QImage frame(width, height, QImage::Format_RGB32);
    if (frame.isNull())
        return QImage();
    const auto* src = static_cast<const uchar*>(data);
    for (int y = 0; y < height; ++y) {
        // The row offset is computed in qsizetype, so y times stride cannot overflow int.
        const uchar* in = src + qsizetype(y) * stride;
        auto* out = reinterpret_cast<quint32*>(frame.scanLine(y));
        for (int x = 0; x < width; ++x) {
            quint32 v;
            // memcpy reads the word whatever the source alignment.
            std::memcpy(&v, in + 4 * x, 4);
            out[x] = pixel(qFromLittleEndian(v));
        }
    }
    return frame;
}

// Any earlier stream is stopped and the shared state reset, so each start begins with no frame and
// serial 0. On each failure the descriptor is closed or stop() tears down whatever was already
// made.
bool ClPipeWireStream::start(int fd, uint32_t node)
{
    stop();
    ensurePipeWire();
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_bEnded = false;
        m_newest = QImage();
        m_ullSerial = 0;
        m_pszState = "unconnected";
        m_bFormat = false;
        m_ullBuffers = 0;
        m_ullUnread = 0;
    }
    // The callback state exists before the loop starts, because the listeners point at it.
    m_pHooks = std::make_unique<Hooks>();
    m_pHooks->owner = this;
    m_pHooks->streamEvents.version = PW_VERSION_STREAM_EVENTS;
    m_pHooks->streamEvents.param_changed = &Hooks::paramChanged;
    m_pHooks->streamEvents.state_changed = &Hooks::stateChanged;
    m_pHooks->streamEvents.process = &Hooks::process;
    m_pHooks->coreEvents.version = PW_VERSION_CORE_EVENTS;
    m_pHooks->coreEvents.error = &Hooks::coreError;

    m_pLoop = pw_thread_loop_new("pxg-screencast", nullptr);
    if (!m_pLoop) {
        ::close(fd);
        return false;
    }
    m_pContext = pw_context_new(pw_thread_loop_get_loop(m_pLoop), nullptr, 0);
    if (!m_pContext || pw_thread_loop_start(m_pLoop) < 0) {
        ::close(fd);
        stop();
        return false;
    }
    // The loop thread is already running, so the core and stream are created under its lock, and
    // no callback runs while they are half set up.
    pw_thread_loop_lock(m_pLoop);
    m_pCore = pw_context_connect_fd(m_pContext, fd, nullptr, 0);
    bool ok = m_pCore != nullptr;
    if (ok) {
        pw_core_add_listener(m_pCore, &m_pHooks->coreListener, &m_pHooks->coreEvents, m_pHooks.get());
        m_pStream = pw_stream_new(m_pCore, "pxg-screencast",
                                  pw_properties_new(PW_KEY_MEDIA_TYPE, "Video", PW_KEY_MEDIA_CATEGORY, "Capture",
                                                    PW_KEY_MEDIA_ROLE, "Screen", nullptr));
        ok = m_pStream != nullptr;
    }
    if (ok) {
        m_pHooks->stream = m_pStream;
        pw_stream_add_listener(m_pStream, &m_pHooks->streamListener, &m_pHooks->streamEvents, m_pHooks.get());
        uint8_t buffer[1024];
        spa_pod_builder b = SPA_POD_BUILDER_INIT(buffer, sizeof(buffer));
        const spa_pod* params[] = {enumFormat(&b)};
        // AUTOCONNECT links the stream to the given node, and MAP_BUFFERS makes shared-memory
        // buffers readable through datas[0].data. Any non-zero return counts as failure.
        ok = pw_stream_connect(m_pStream, PW_DIRECTION_INPUT, node,
                               pw_stream_flags(PW_STREAM_FLAG_AUTOCONNECT | PW_STREAM_FLAG_MAP_BUFFERS), params, 1)
            == 0;
    }
    pw_thread_loop_unlock(m_pLoop);
    if (!ok) {
        qWarning() << "Screen cast: cannot connect to PipeWire node" << node;
        stop();
    }
    return ok;
}

// Tear-down order: under the loop lock, the stream and core are disconnected and their listeners
// removed. The loop thread is then stopped, the context and loop destroyed, and the callback state
// freed last, once no callback can run.
void ClPipeWireStream::stop()
{
    {
        // What the disconnect reports is no news.
        std::lock_guard<std::mutex> lock(m_mutex);
        m_bEnded = true;
    }
    if (m_pLoop) {
        pw_thread_loop_lock(m_pLoop);
        if (m_pStream) {
            pw_stream_disconnect(m_pStream);
            spa_hook_remove(&m_pHooks->streamListener);
            pw_stream_destroy(m_pStream);
            m_pStream = nullptr;
        }
        if (m_pCore) {
            spa_hook_remove(&m_pHooks->coreListener);
            pw_core_disconnect(m_pCore);
            m_pCore = nullptr;
        }
        pw_thread_loop_unlock(m_pLoop);
        pw_thread_loop_stop(m_pLoop);
    }
    if (m_pContext) {
        pw_context_destroy(m_pContext);
        m_pContext = nullptr;
    }
    if (m_pLoop) {
        pw_thread_loop_destroy(m_pLoop);
        m_pLoop = nullptr;
    }
    m_pHooks.reset();
    std::lock_guard<std::mutex> lock(m_mutex);
    // The flag stays true, so ended() reports a stopped stream as ended until the next start.
    m_bEnded = true;
}

// The serial counts frames since start, so readers can tell when a new one arrived. m_onChange
// fires only for the first frame, and outside the lock, so it may call newest() or serial()
// without deadlock.
void ClPipeWireStream::onFrame(QImage frame)
{
    bool first = false;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_newest = std::move(frame);
        first = ++m_ullSerial == 1;
    }
    if (first && m_onChange)
        m_onChange();
}

// Only the first end report after start is logged and passed on. Later ones, and any that follow
// stop(), return here.
void ClPipeWireStream::onEnded(const char* why)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_bEnded)
            return;
        qWarning() << "Screen cast:" << why;
        m_bEnded = true;
    }
    if (m_onChange)
        m_onChange();
}

// A null state keeps the old one, the format flag only ever turns on, and the counters add up.
void ClPipeWireStream::onProgress(const char* state, bool format, quint64 buffers, quint64 unread)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (state)
        m_pszState = state;
    m_bFormat = m_bFormat || format;
    m_ullBuffers += buffers;
    m_ullUnread += unread;
}

// Right after start this reads "stream unconnected, no format, 0 buffers came (0 unreadable)".
QString ClPipeWireStream::progress() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return QStringLiteral("stream %1, %2, %3 buffers came (%4 unreadable)")
        .arg(QLatin1String(m_pszState), m_bFormat ? QStringLiteral("format agreed") : QStringLiteral("no format"))
        .arg(m_ullBuffers)
        .arg(m_ullUnread);
}

// The copy is taken under the lock, so the callback thread may replace the frame at any time.
QImage ClPipeWireStream::newest() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_newest;
}

quint64 ClPipeWireStream::serial() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_ullSerial;
}

bool ClPipeWireStream::ended() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_bEnded;
}
