/*
 * Pulls a whole Ogg Vorbis stream through libvorbisfile in a loop, appending each block of floats
 * to its channel until the decoder reports the end. Failures fill `error` and return nullopt, so a
 * partly decoded clip is never handed back.
 */
#include "sound_meter/OggReader.h"

#include <vorbis/vorbisfile.h>

#include <memory>

namespace meter {

std::optional<Audio> readOggVorbis(const std::filesystem::path& file, std::string& error) {
    OggVorbis_File stream;
    if (const int status = ov_fopen(file.c_str(), &stream); status != 0) {
        error = status == OV_ENOTVORBIS ? "not an Ogg Vorbis file" : "cannot open or read it";
        return std::nullopt;
    }
    // Made only after the open succeeds, so every return below clears the decoder.
    const std::unique_ptr<OggVorbis_File, int (*)(OggVorbis_File*)> closer(&stream, ov_clear);
    const vorbis_info* info = ov_info(&stream, -1);
    Audio audio;
    audio.sampleRate = static_cast<int>(info->rate);
    audio.channels.resize(static_cast<std::size_t>(info->channels));
    for (;;) {
        float** pcm = nullptr;
        int section = 0;
        // 4096 is only a ceiling: a read may give fewer frames, and zero alone means the end.
        const long frames = ov_read_float(&stream, &pcm, 4096, &section);
        if (frames == 0) {
            break;
        }
        if (frames < 0) {
            error = "the stream is damaged";
            return std::nullopt;
        }
        for (std::size_t c = 0; c < audio.channels.size(); ++c) {
            audio.channels[c].insert(audio.channels[c].end(), pcm[c], pcm[c] + frames);
        }
    }
    if (audio.frames() == 0) {
        error = "no samples";
        return std::nullopt;
    }
    return audio;
}

}  // namespace meter
