/*
 * Turns a stereo buffer into an Ogg Vorbis file by way of memory. The samples pass through
 * libvorbis as blocks, come out as packets, and libogg gathers those into pages that are appended
 * to one byte vector. The library calls depend on their order: settings, analysis state, three
 * header packets, audio, then an end mark and a last flush. Only when the whole stream exists is
 * the disk touched, through a temporary file that is renamed over the target.
 */
#include "OggWriter.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <system_error>
#include <vector>

#include "Synth.h"

namespace sound {
namespace {

// A clip of 10000 frames goes in as 4096, 4096 and 1808. Draining after each write keeps the
// library from buffering the whole clip.
constexpr int FRAMES_PER_WRITE = 4096;

// The page only points into memory owned by the ogg stream, which later calls on that stream may
// reuse, so both parts are copied at once.
void appendPage(std::vector<unsigned char>& out, const ogg_page& page) {
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
}

// libvorbis's state for one stream, released however the encoding ends.
struct Encoder {
    vorbis_info info{};
    vorbis_comment comment{};
    vorbis_dsp_state dsp{};
    vorbis_block block{};
    ogg_stream_state stream{};
    // These two flags record how far the setup got, so that the destructor clears only what was
    // initialised. Both are still false if the encoder refuses the settings.
    bool analysing = false;
    bool streaming = false;

    Encoder() {
        vorbis_info_init(&info);
        vorbis_comment_init(&comment);
    }
    // Runs roughly backwards through the setup. The info goes last because the analysis state
    // refers to it.
    ~Encoder() {
        if (streaming) {
            ogg_stream_clear(&stream);
        }
        if (analysing) {
            vorbis_block_clear(&block);
            vorbis_dsp_clear(&dsp);
        }
        vorbis_comment_clear(&comment);
        vorbis_info_clear(&info);
    }
    // A copy would share the library's allocations and release them twice.
    Encoder(const Encoder&) = delete;
    Encoder& operator=(const Encoder&) = delete;
};

std::vector<unsigned char> encode(const StereoBuffer& buffer, bool stereo, double quality,
                                  int serial) {
    Encoder encoder;
    const int channels = stereo ? 2 : 1;
    // The library's quality runs from -0.1 to 1.0 for the scale's -1 to 10.
    if (vorbis_encode_init_vbr(&encoder.info, channels, SAMPLE_RATE,
                               static_cast<float>(quality / 10.0)) != 0) {
        // Throwing here still runs the Encoder destructor, which then clears just the info and the
        // comment.
        throw SoundError("the Vorbis encoder refuses quality " + std::to_string(quality) + " for " +
                         std::to_string(channels) + " channel(s) at " +
                         std::to_string(SAMPLE_RATE) + " Hz");
    }
    // Has to come before the header packets are made, since the tags are written into the second
    // of them.
    vorbis_comment_add_tag(&encoder.comment, "ENCODER", "sound_baker");
    vorbis_analysis_init(&encoder.dsp, &encoder.info);
    vorbis_block_init(&encoder.dsp, &encoder.block);
    encoder.analysing = true;
    ogg_stream_init(&encoder.stream, serial);
    encoder.streaming = true;

    std::vector<unsigned char> out;
    ogg_page page;
    {
        ogg_packet identification;
        ogg_packet comments;
        ogg_packet codebooks;
        vorbis_analysis_headerout(&encoder.dsp, &encoder.comment, &identification, &comments,
                                  &codebooks);
        // Vorbis fixes this order: identification, comments, codebooks. A decoder cannot read the
        // audio without all three.
        ogg_stream_packetin(&encoder.stream, &identification);
        ogg_stream_packetin(&encoder.stream, &comments);
        ogg_stream_packetin(&encoder.stream, &codebooks);
        // The headers on pages of their own, as decoders expect.
        while (ogg_stream_flush(&encoder.stream, &page) != 0) {
            appendPage(out, page);
        }
    }
    // Moves every block that is ready through analysis and bitrate management to packets, then to
    // pages. Pageout yields a page only when enough data has gathered, so a remainder may stay in
    // the stream for the final flush.
    const auto drain = [&] {
        while (vorbis_analysis_blockout(&encoder.dsp, &encoder.block) == 1) {
            vorbis_analysis(&encoder.block, nullptr);
            vorbis_bitrate_addblock(&encoder.block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&encoder.dsp, &packet) != 0) {
                ogg_stream_packetin(&encoder.stream, &packet);
                while (ogg_stream_pageout(&encoder.stream, &page) != 0) {
                    appendPage(out, page);
                }
            }
        }
    };
    const std::size_t frames = buffer.frames();
    for (std::size_t at = 0; at < frames; at += FRAMES_PER_WRITE) {
        const std::size_t count = std::min<std::size_t>(FRAMES_PER_WRITE, frames - at);
        // The library owns these arrays, one per channel, so the mono case must not touch
        // input[1]. They are requested afresh for each write.
        float** input = vorbis_analysis_buffer(&encoder.dsp, static_cast<int>(count));
        for (std::size_t i = 0; i < count; ++i) {
            const double left = std::clamp(buffer.left()[at + i], -1.0, 1.0);
            const double right = std::clamp(buffer.right()[at + i], -1.0, 1.0);
            if (stereo) {
                input[0][i] = static_cast<float>(left);
                input[1][i] = static_cast<float>(right);
            } else {
                input[0][i] = static_cast<float>(0.5 * (left + right));
            }
        }
        vorbis_analysis_wrote(&encoder.dsp, static_cast<int>(count));
        drain();
    }
    // A count of zero marks the end of the stream. The drain after it brings out the remaining
    // blocks, and the flush forces out a last page that is only partly full.
    vorbis_analysis_wrote(&encoder.dsp, 0);
    drain();
    while (ogg_stream_flush(&encoder.stream, &page) != 0) {
        appendPage(out, page);
    }
    return out;
}

}  // namespace

std::uintmax_t writeOggVorbis(const std::filesystem::path& file, const StereoBuffer& buffer,
                              bool stereo, double quality) {
    // The stream's serial number from its name, so a bake is the same byte for byte.
    const int serial =
        static_cast<int>(std::hash<std::string>{}(file.filename().string()) & 0x7FFFFFFF);
    // Encoding first means that refused settings leave an existing file as it was.
    const std::vector<unsigned char> out = encode(buffer, stereo, quality, serial);

    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    if (error) {
        throw SoundError("cannot create the folder " + file.parent_path().string() + ": " +
                         error.message());
    }
    // In the same folder as the target, so the rename stays within one file system: clip.ogg is
    // first written as clip.ogg.part.
    const std::filesystem::path partial = file.string() + ".part";
    {
        std::FILE* stream = std::fopen(partial.c_str(), "wb");
        const bool written =
            stream != nullptr && std::fwrite(out.data(), 1, out.size(), stream) == out.size();
        // Closes the file even after a short write. Its result counts too, because buffered bytes
        // may reach the disk only here.
        const bool closed = stream != nullptr && std::fclose(stream) == 0;
        if (!written || !closed) {
            std::filesystem::remove(partial, error);
            throw SoundError("cannot write " + file.string() +
                             " (is the output folder writable and the disk not full?)");
        }
    }
    std::filesystem::rename(partial, file, error);
    if (error) {
        throw SoundError("cannot move " + partial.string() + " to " + file.string() + ": " +
                         error.message());
    }
    return out.size();
}

}  // namespace sound
