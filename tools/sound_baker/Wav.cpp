/*
 * Builds a complete WAV file in memory, a 44-byte header followed by interleaved 16-bit samples,
 * and then puts it on disk through a temporary file and a rename. The small put helpers append to
 * one byte vector, so the order of the calls is the layout of the file.
 */
#include "Wav.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include "Synth.h"

namespace sound {
namespace {

// Low byte first, as RIFF requires whatever the machine's own byte order: 0x1234 is stored as 34
// 12.
void put16(std::vector<char>& out, std::uint16_t value) {
    out.push_back(static_cast<char>(value & 0xFF));
    out.push_back(static_cast<char>(value >> 8));
}

void put32(std::vector<char>& out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) {
        out.push_back(static_cast<char>((value >> shift) & 0xFF));
    }
}

// Copies exactly four characters, without a terminator, which is why the "fmt " tag needs its
// trailing space.
void putTag(std::vector<char>& out, const char* tag) {
    out.insert(out.end(), tag, tag + 4);
}

// Scaling by 32767 keeps both signs symmetrical: 1.0 gives 32767 and -1.0 gives -32767. The clamp
// prevents a loud sample from wrapping round.
std::int16_t toSample(double value) {
    return static_cast<std::int16_t>(std::lround(std::clamp(value, -1.0, 1.0) * 32767.0));
}

}  // namespace

std::uintmax_t writeWav(const std::filesystem::path& file, const StereoBuffer& buffer,
                        bool stereo) {
    const std::uint16_t channels = stereo ? 2 : 1;
    const std::uint32_t frames = static_cast<std::uint32_t>(buffer.frames());
    // Two bytes per sample: 44100 stereo frames take 176400 bytes.
    const std::uint32_t dataBytes = frames * channels * 2u;
    std::vector<char> out;
    out.reserve(44 + dataBytes);
    putTag(out, "RIFF");
    // Counts what follows this field: 4 bytes of WAVE, 24 of format chunk, 8 of data chunk header,
    // then the samples.
    put32(out, 36 + dataBytes);
    putTag(out, "WAVE");
    putTag(out, "fmt ");
    // The size of the format chunk's body, up to the bits per sample.
    put32(out, 16);
    put16(out, 1);  // PCM
    put16(out, channels);
    put32(out, SAMPLE_RATE);
    put32(out, SAMPLE_RATE * channels * 2u);
    put16(out, static_cast<std::uint16_t>(channels * 2));
    put16(out, 16);
    putTag(out, "data");
    put32(out, dataBytes);
    for (std::size_t i = 0; i < frames; ++i) {
        if (stereo) {
            put16(out, static_cast<std::uint16_t>(toSample(buffer.left()[i])));
            put16(out, static_cast<std::uint16_t>(toSample(buffer.right()[i])));
        } else {
            // Channels of opposite sign cancel here: 0.6 and -0.2 give 0.2.
            const double mono = 0.5 * (buffer.left()[i] + buffer.right()[i]);
            put16(out, static_cast<std::uint16_t>(toSample(mono)));
        }
    }

    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    if (error) {
        throw SoundError("cannot create the folder " + file.parent_path().string() + ": " +
                         error.message());
    }
    const std::filesystem::path partial = file.string() + ".part";
    {
        std::ofstream stream(partial, std::ios::binary | std::ios::trunc);
        stream.write(out.data(), static_cast<std::streamsize>(out.size()));
        // A file that could not be opened also ends up here, since that leaves the stream in a
        // failed state. It is closed before the removal because some platforms refuse to delete an
        // open file.
        if (!stream) {
            stream.close();
            std::filesystem::remove(partial, error);
            throw SoundError("cannot write " + file.string() +
                             " (is the output folder writable and the disk not full?)");
        }
    }
    // The stream's block has ended, so the file is closed before it is renamed.
    std::filesystem::rename(partial, file, error);
    if (error) {
        throw SoundError("cannot move " + partial.string() + " to " + file.string() + ": " +
                         error.message());
    }
    return out.size();
}

}  // namespace sound
