#ifndef VIDEOPACKETS_H
#define VIDEOPACKETS_H

#include <QString>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include <vector>

// The video packets of local files read through FFmpeg, in file order, with the codec parameters of the last file.
struct VideoPackets
{
    std::vector<AVPacket*> packets;
    AVCodecParameters* params = nullptr;

    VideoPackets() = default;
    VideoPackets(const VideoPackets&) = delete;
    VideoPackets& operator=(const VideoPackets&) = delete;
    ~VideoPackets() { clear(); }

    // Appends the video packets of the file; false when it has no video stream.
    bool read(const QString& file)
    {
        AVFormatContext* input = nullptr;
        if (avformat_open_input(&input, file.toUtf8().constData(), nullptr, nullptr) != 0)
            return false;
        const int video = avformat_find_stream_info(input, nullptr) >= 0
            ? av_find_best_stream(input, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0)
            : -1;
        if (video >= 0) {
            avcodec_parameters_free(&params);
            params = avcodec_parameters_alloc();
            avcodec_parameters_copy(params, input->streams[video]->codecpar);
            AVPacket* packet = av_packet_alloc();
            while (av_read_frame(input, packet) >= 0) {
                if (packet->stream_index == video)
                    packets.push_back(av_packet_clone(packet));
                av_packet_unref(packet);
            }
            av_packet_free(&packet);
        }
        avformat_close_input(&input);
        return video >= 0;
    }

    // A decoder opened for the packets read; null when it cannot be opened.
    AVCodecContext* openCodec() const
    {
        const AVCodec* codec = avcodec_find_decoder(params->codec_id);
        AVCodecContext* context = avcodec_alloc_context3(codec);
        avcodec_parameters_to_context(context, params);
        if (avcodec_open2(context, codec, nullptr) < 0)
            avcodec_free_context(&context);
        return context;
    }

    void clear()
    {
        for (AVPacket*& packet : packets)
            av_packet_free(&packet);
        packets.clear();
        avcodec_parameters_free(&params);
    }
};

#endif // VIDEOPACKETS_H
