// Synthesises every music loop and sound effect of the game's asset catalogue into an output
// folder, as Ogg Vorbis files at <folder>/<catalogue path>.ogg. Run by the build (target
// "assets"); nothing it makes is kept in the repository.

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "OggWriter.h"
#include "Sounds.h"
#include "Synth.h"
#include "common/BakerCommandLine.h"
#include "common/OutputFolder.h"
#include "game/scenes/AssetCatalog.h"
#include "sound_meter/Loudness.h"
#include "sound_meter/OggReader.h"

namespace {

using Clock = std::chrono::steady_clock;

// Vorbis quality on the encoder's scale. The music is most of the sound and must stay small
// however long it plays; the effects are short, and sharp attacks want the higher quality.
constexpr double MUSIC_QUALITY = -1.0;
constexpr double EFFECT_QUALITY = 4.0;
// Clips are made side by side; a build that runs other jobs beside the bake keeps its cores.
constexpr unsigned MOST_THREADS = 4;

// What decodes is not quite what went in: the encoder's rounding lifts the peaks a little and
// its coarser top end reads quieter on the loudness meter. Both are measured on a probe (an
// excerpt of a long clip, encoded and read back) and made good before the clip is encoded:
// raised by the loudness lost, limited under its ceiling by the peaks gained. Should the whole
// clip still decode over its ceiling, it is limited by as much again and encoded once more.
// Returns the size of the file.
std::uintmax_t writeAsLevelled(const std::filesystem::path& file, sound::StereoBuffer& clip,
                               const sound::SoundMaker& maker, double quality, double& loudness) {
    constexpr double probeSeconds = 12.0;
    constexpr int peakTries = 3;
    constexpr double peakMargin = 0.99;
    // The whole clip overshoots a little more than the probe of it does.
    constexpr double probeMargin = 0.93;
    const auto decode = [&](const std::filesystem::path& encoded, double& peak) {
        std::string error;
        const std::optional<meter::Audio> decoded = meter::readOggVorbis(encoded, error);
        if (!decoded) {
            throw sound::SoundError("cannot read back " + encoded.string() + ": " + error);
        }
        peak = meter::samplePeak(*decoded);
        return meter::integratedLoudness(
            meter::scaled(meter::asStereo(*decoded), maker.level.volume));
    };
    const auto asPlayed = [&](const sound::StereoBuffer& buffer, double& peak) {
        meter::Audio audio;
        audio.channels = {buffer.left(), buffer.right()};
        if (!maker.stereo) {
            audio.channels.pop_back();  // both hold the mono mix
        }
        peak = meter::samplePeak(audio);
        return meter::integratedLoudness(
            meter::scaled(meter::asStereo(std::move(audio)), maker.level.volume));
    };
    {
        const auto probeFrames = std::min<std::size_t>(
            clip.frames(), static_cast<std::size_t>(probeSeconds * sound::SAMPLE_RATE));
        sound::StereoBuffer probe(probeFrames, false);
        std::copy_n(clip.left().begin(), probeFrames, probe.left().begin());
        std::copy_n(clip.right().begin(), probeFrames, probe.right().begin());
        const std::filesystem::path probeFile = file.string() + ".probe";
        sound::writeOggVorbis(probeFile, probe, maker.stereo, quality);
        double peakIn = 0.0;
        double peakOut = 0.0;
        const double loudnessIn = asPlayed(probe, peakIn);
        const double loudnessOut = decode(probeFile, peakOut);
        std::filesystem::remove(probeFile);
        const double lost = loudnessIn - loudnessOut;
        if (lost > 0.0) {
            const double gain = meter::fromDecibels(lost);
            for (std::size_t i = 0; i < clip.frames(); ++i) {
                clip.left()[i] *= gain;
                clip.right()[i] *= gain;
            }
        }
        const double overshoot = peakIn > 0.0 ? std::max(1.0, peakOut / peakIn) : 1.0;
        sound::limit(clip, maker.level.ceiling / overshoot * probeMargin);
    }
    std::uintmax_t bytes = 0;
    for (int attempt = 0; attempt <= peakTries; ++attempt) {
        bytes = sound::writeOggVorbis(file, clip, maker.stereo, quality);
        double peak = 0.0;
        loudness = decode(file, peak);
        if (peak <= maker.level.ceiling) {
            return bytes;
        }
        double highest = 0.0;
        for (std::size_t i = 0; i < clip.frames(); ++i) {
            highest = std::max({highest, std::abs(clip.left()[i]), std::abs(clip.right()[i])});
        }
        // Squared: the encoder's overshoot shrinks less than the peaks do.
        const double ratio = maker.level.ceiling / peak;
        sound::limit(clip, highest * ratio * ratio * peakMargin);
    }
    throw sound::SoundError(file.string() + " still decodes over its ceiling after " +
                            std::to_string(peakTries + 1) + " encodings");
}

struct Baked {
    std::uintmax_t bytes = 0;
    double seconds = 0.0;
    double loudness = 0.0;
    std::string error;
};

void printUsage(std::FILE* stream) {
    std::fprintf(stream,
                 "usage: sound_baker OUTPUT_FOLDER\n"
                 "Synthesises every music loop and sound effect the game loads into "
                 "OUTPUT_FOLDER (created if missing).\n");
}

void requireWritableFolder(const std::filesystem::path& folder) {
    if (const std::string problem = bakers::prepareOutputFolder(folder); !problem.empty()) {
        throw sound::SoundError(problem);
    }
}

struct Group {
    std::string title;
    std::vector<sound::SoundMaker> makers;
};

// Pairs the catalogue's list with the makers, refusing a clip nobody makes and a maker the
// catalogue no longer lists, so the sounds and the catalogue cannot drift apart.
template <std::size_t N>
Group plan(std::string title, const std::array<std::string_view, N>& catalogue,
           const std::vector<sound::SoundMaker>& makers) {
    std::map<std::string_view, const sound::SoundMaker*> byPath;
    for (const sound::SoundMaker& maker : makers) {
        byPath[maker.path] = &maker;
    }
    Group group{std::move(title), {}};
    for (const std::string_view path : catalogue) {
        const auto found = byPath.find(path);
        if (found == byPath.end()) {
            throw sound::SoundError(
                "the asset catalogue (src/game/scenes/AssetCatalog.h) lists the sound \"" +
                std::string(path) +
                "\", but the sound baker cannot make it: add it to tools/sound_baker/" +
                (group.title == "music loops" ? "Music.cpp" : "Effects.cpp"));
        }
        group.makers.push_back(*found->second);
        byPath.erase(found);
    }
    if (!byPath.empty()) {
        throw sound::SoundError("the sound baker makes \"" + std::string(byPath.begin()->first) +
                                "\", which the asset catalogue no longer lists: remove or "
                                "rename it to match src/game/scenes/AssetCatalog.h");
    }
    return group;
}

}  // namespace

int main(int argc, char** argv) {
    std::filesystem::path output;
    if (const std::optional<int> status =
            bakers::readOutputFolder(argc, argv, printUsage, output)) {
        return *status;
    }
    try {
        const Clock::time_point start = Clock::now();
        requireWritableFolder(output);
        const std::vector<Group> groups{
            plan("music loops", game::assets::MUSIC, sound::musicMakers()),
            plan("effects", game::assets::EFFECTS, sound::effectMakers()),
        };
        std::vector<const sound::SoundMaker*> jobs;
        std::vector<double> qualities;
        for (const Group& group : groups) {
            for (const sound::SoundMaker& maker : group.makers) {
                jobs.push_back(&maker);
                qualities.push_back(group.title == "music loops" ? MUSIC_QUALITY : EFFECT_QUALITY);
            }
        }
        std::vector<Baked> baked(jobs.size());
        std::atomic<std::size_t> next{0};
        std::atomic<std::size_t> done{0};
        const auto work = [&] {
            for (std::size_t i = next++; i < jobs.size(); i = next++) {
                const sound::SoundMaker& maker = *jobs[i];
                try {
                    sound::StereoBuffer clip = maker.make();
                    sound::level(clip, maker.level, maker.stereo);
                    baked[i].bytes = writeAsLevelled(output / (std::string(maker.path) + ".ogg"),
                                                     clip, maker, qualities[i], baked[i].loudness);
                    baked[i].seconds = static_cast<double>(clip.frames()) / sound::SAMPLE_RATE;
                } catch (const std::exception& error) {
                    baked[i].error = std::string(maker.path) + ": " + error.what();
                }
                std::printf("sound_baker: [%zu/%zu] %-28s %5.1f s  %6.1f LUFS  %4.0f kB\n", ++done,
                            jobs.size(), std::string(maker.path).c_str(), baked[i].seconds,
                            baked[i].loudness, baked[i].bytes / 1e3);
                std::fflush(stdout);
            }
        };
        const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, MOST_THREADS);
        std::vector<std::thread> workers;
        for (unsigned t = 1; t < threads; ++t) {
            workers.emplace_back(work);
        }
        work();
        for (std::thread& worker : workers) {
            worker.join();
        }
        std::uintmax_t totalBytes = 0;
        for (const Baked& clip : baked) {
            if (!clip.error.empty()) {
                throw sound::SoundError(clip.error);
            }
            totalBytes += clip.bytes;
        }
        const std::size_t clips = jobs.size();
        std::printf("sound_baker: %zu clips, %.1f MB in %s (%.1f s)\n", clips, totalBytes / 1e6,
                    output.string().c_str(), bakers::secondsSince(start));
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "sound_baker: error: %s\n", error.what());
        return 1;
    }
}
