// Synthesises every music loop and sound effect of the game's asset catalogue into an output
// folder, as WAV files at <folder>/<catalogue path>.wav. Run by the build (target "assets");
// nothing it makes is kept in the repository.

#include <chrono>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Sounds.h"
#include "Synth.h"
#include "Wav.h"
#include "common/BakerCommandLine.h"
#include "common/OutputFolder.h"
#include "game/scenes/AssetCatalog.h"

namespace {

using Clock = std::chrono::steady_clock;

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
        std::uintmax_t totalBytes = 0;
        std::size_t clips = 0;
        for (std::size_t i = 0; i < groups.size(); ++i) {
            const Clock::time_point groupStart = Clock::now();
            std::uintmax_t bytes = 0;
            double seconds = 0.0;
            for (const sound::SoundMaker& maker : groups[i].makers) {
                const sound::StereoBuffer clip = maker.make();
                bytes += sound::writeWav(output / (std::string(maker.path) + ".wav"), clip,
                                         maker.stereo);
                seconds += static_cast<double>(clip.frames()) / sound::SAMPLE_RATE;
            }
            totalBytes += bytes;
            clips += groups[i].makers.size();
            std::printf(
                "sound_baker: [%zu/%zu] %-12s %3zu clips  %5.1f s of sound  %5.1f MB  %.2f s\n",
                i + 1, groups.size(), groups[i].title.c_str(), groups[i].makers.size(), seconds,
                bytes / 1e6, bakers::secondsSince(groupStart));
            std::fflush(stdout);
        }
        std::printf("sound_baker: %zu clips, %.1f MB in %s (%.1f s)\n", clips, totalBytes / 1e6,
                    output.string().c_str(), bakers::secondsSince(start));
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "sound_baker: error: %s\n", error.what());
        return 1;
    }
}
