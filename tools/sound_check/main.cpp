// Measures the baked sounds as a player hears them and holds them to the targets of
// sound_meter/SoundTargets.h: loudness as the game plays each clip, true peak after decoding,
// what a phone's speaker keeps, how a reel's stop stands out of the rolling, loop lengths and
// seams, fades, and the worst the mixer's sum reaches wherever sounds overlap. Prints a table
// (the one in the README's "Sound" section) and exits 1 when a target is missed.

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "game/audio/SoundLevels.h"
#include "game/scenes/AssetCatalog.h"
#include "sound_check/Mixes.h"
#include "sound_check/Repeats.h"
#include "sound_meter/Loudness.h"
#include "sound_meter/OggReader.h"
#include "sound_meter/SoundTargets.h"
#include "sound_meter/TruePeak.h"

namespace {

namespace targets = meter::targets;

// Measured side by side, leaving a shared machine's other cores alone.
constexpr unsigned MOST_THREADS = 4;

// What one clip measured. Measure fills it on one of the threads; PrintTable and Judge read it
// once all of them have finished. `end` holds one of two different quantities, and `loops` tells
// which.
struct Row {
    std::string path;
    bool music = false;
    bool loops = false;
    double volume = 1.0;  // the game's volume for it
    meter::Audio audio;   // decoded, as the file holds it
    std::uintmax_t bytes = 0;
    double loudness = 0.0;  // as played
    double truePeak = 0.0;  // dBTP of the file
    // How many LU quieter the clip gets when the part below SPEAKER_HIGH_PASS_HZ is removed;
    // larger means more is lost.
    double lostAbove = 0.0;
    double end = 0.0;  // loop: seam step over the largest step (dB); one-shot: fade start (dB)
    // Set for music and left empty for effects, so test `music` or the optional before reading it.
    std::optional<check::Repeat> repeat;
};

// One target's outcome: its wording, the value found and whether it was met. main prints it and
// derives the exit code from `met`.
struct Result {
    std::string what;
    std::string measured;
    bool met;
};

// `format` must consume exactly one double. Text beyond 63 characters is cut, so long names are
// joined on outside.
std::string Format(const char* format, double value) {
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// "Sounds/rolling" gives "rolling". Without a slash, find returns npos, npos + 1 wraps to 0 and
// the whole path comes back.
std::string Name(std::string_view path) {
    return std::string(path.substr(path.find('/') + 1));
}

// Doubling a mono clip matters to the loudness: channel powers add, so two equal channels read 3
// dB over one.
meter::Audio AsPlayed(const Row& row) {
    return meter::scaled(meter::asStereo(row.audio), row.volume);
}

// The jump from the last frame back to the first against the largest step the clip takes
// anyway, in dB: at or under 0 the loop point makes no click.
double SeamOverLargestStep(const meter::Audio& audio) {
    double largest = 0.0;
    double seam = 0.0;
    for (const std::vector<double>& channel : audio.channels) {
        for (std::size_t i = 1; i < channel.size(); ++i) {
            largest = std::max(largest, std::abs(channel[i] - channel[i - 1]));
        }
        // The seam is the worst of the channels, compared with the largest step in any of them.
        // front and back need at least one sample.
        seam = std::max(seam, std::abs(channel.front() - channel.back()));
    }
    // A seam of 0.05 against a largest step of 0.1 gives -6.0 dB, and a loop whose first and last
    // samples agree gives -200 dB.
    return meter::toDecibels(seam / largest);
}

// The 50 ms before a one-shot's last ONE_SHOT_FADE_SECONDS, against its loudest 50 ms.
double FadeStart(const meter::Audio& audio) {
    const std::vector<double> powers =
        meter::windowPowers(audio, targets::LOUDEST_WINDOW_SECONDS, 0.001);
    if (powers.empty()) {
        // With no windows the answer is 0 dB, the same as a fade that starts at the clip's full
        // level.
        return 0.0;
    }
    const double loudest = *std::max_element(powers.begin(), powers.end());
    const double before =
        audio.seconds() - targets::ONE_SHOT_FADE_SECONDS - targets::LOUDEST_WINDOW_SECONDS;
    // Windows start about 1 ms apart, so the one starting at 0.35 s is number 350. A clip shorter
    // than the fade and window together gives a negative time, which is raised to the first
    // window; the next line caps the index at the last one.
    const auto index = static_cast<std::size_t>(std::max(0.0, std::round(before / 0.001)));
    return meter::powerToDecibels(powers[std::min(index, powers.size() - 1)] / loudest);
}

// The clip's volume is applied first, so the comparison in Judge is between levels as the game
// plays them. The result is the highest 50 ms power in the band, not an average over the clip.
double LoudestBandWindow(const Row& row) {
    const meter::Audio band =
        meter::bandPassed(AsPlayed(row), targets::STOP_BAND_LOW_HZ, targets::STOP_BAND_HIGH_HZ);
    const std::vector<double> powers =
        meter::windowPowers(band, targets::LOUDEST_WINDOW_SECONDS, 0.001);
    return meter::powerToDecibels(*std::max_element(powers.begin(), powers.end()));
}

// Decodes one clip and takes each measurement from it. It touches no shared state, so several
// threads can run it at once. A file that can't be read throws, and the calling thread keeps the
// message.
Row Measure(const std::filesystem::path& folder, std::string_view path, bool music) {
    Row row;
    row.path = std::string(path);
    row.music = music;
    // The rolling sound is an effect that loops, so `loops` and `music` are separate: it is judged
    // by its seam like music but by its loudness like an effect.
    row.loops = music || path == "Sounds/rolling";
    row.volume = path == "Sounds/stop_reel" ? game::sound_levels::kStopReelVolume : 1.0;
    const std::filesystem::path file = folder / (row.path + ".ogg");
    std::string error;
    std::optional<meter::Audio> audio = meter::readOggVorbis(file, error);
    if (!audio) {
        throw std::runtime_error(file.string() + ": " + error +
                                 " (bake the sounds first: cmake --build build --target assets)");
    }
    row.audio = std::move(*audio);
    row.bytes = std::filesystem::file_size(file);
    // AsPlayed reads row.audio and row.volume, so both must be set before this.
    const meter::Audio played = AsPlayed(row);
    row.loudness = meter::integratedLoudness(played);
    // The peak is taken from the unscaled file, while the loudness includes the game's volume.
    row.truePeak = meter::toDecibels(meter::truePeak(row.audio));
    // A clip at -16 LUFS that reads -19 after the high-pass has lost 3 LU.
    row.lostAbove = row.loudness - meter::loudnessAbove(played, targets::SPEAKER_HIGH_PASS_HZ);
    row.end = row.loops ? SeamOverLargestStep(row.audio) : FadeStart(row.audio);
    if (music) {
        row.repeat = check::findRepeat(row.audio);
    }
    return row;
}

// The path must be among the rows, as the search result is dereferenced directly. The returned
// reference points into `rows` and lasts as long as that vector is left alone.
const Row& Find(const std::vector<Row>& rows, std::string_view path) {
    return *std::find_if(rows.begin(), rows.end(),
                         [&](const Row& row) { return row.path == path; });
}

// Writes one Markdown table row per clip, in the order of `rows`. The seam or fade figure carries
// its word because both share a column, and effects leave the repeat column empty.
void PrintTable(const std::vector<Row>& rows) {
    std::printf(
        "| sound | seconds | LUFS as played | true peak dBTP | lost above 400 Hz LU | loop seam / "
        "fade start dB | repeats after s | kB |\n"
        "|---|---:|---:|---:|---:|---:|---:|---:|\n");
    for (const Row& row : rows) {
        const std::string end = (row.loops ? "seam " : "fade ") + Format("%.1f", row.end);
        const std::string repeat = row.repeat
                                       ? Format("%.1f", row.repeat->seconds) +
                                             Format(" (alike %.2f", row.repeat->mostCorrelated) +
                                             Format(" at %.1f s)", row.repeat->mostCorrelatedAt)
                                       : std::string("");
        std::printf("| %s | %.2f | %.1f | %.1f | %.1f | %s | %s | %.0f |\n", Name(row.path).c_str(),
                    row.audio.seconds(), row.loudness, row.truePeak, row.lostAbove, end.c_str(),
                    repeat.c_str(), row.bytes / 1e3);
    }
}

// Reduces the rows to the worst case for each target, then records it with the verdict. Verdicts
// use the unrounded values, so a printed figure can look equal to its limit and still be a miss.
// Moments over the mix ceiling are printed from here, so those lines come out before the list main
// prints afterwards.
std::vector<Result> Judge(const std::vector<Row>& rows, const check::Clips& clips) {
    std::vector<Result> results;
    const auto add = [&](std::string what, std::string measured, bool met) {
        results.push_back({std::move(what), std::move(measured), met});
    };
    std::uintmax_t bytes = 0;
    // Maxima start at -200, the value the decibel functions give for silence.
    double worstTruePeak = -200.0;
    std::string worstTruePeakClip;
    for (const Row& row : rows) {
        bytes += row.bytes;
        if (row.truePeak > worstTruePeak) {
            worstTruePeak = row.truePeak;
            worstTruePeakClip = Name(row.path);
        }
    }
    add("all sounds together at most 3 MB", Format("%.2f MB", bytes / 1e6),
        bytes <= targets::MOST_BYTES);
    add("every clip's true peak after decoding at most -1 dBTP",
        Format("%.1f dBTP", worstTruePeak) + " (" + worstTruePeakClip + ")",
        worstTruePeak <= targets::TRUE_PEAK_CEILING_DBTP);

    // Minima of loudness start at 0, which any reading below 0 LUFS replaces.
    double quietestMusic = 0.0;
    double loudestMusic = -200.0;
    double shortestRepeat = 1e9;
    double mostMusicLost = 0.0;
    double worstSeam = -200.0;
    std::string shortestRepeatClip;
    for (const Row& row : rows) {
        // This comes before the music test so that the rolling sound's seam is counted too.
        if (row.loops) {
            worstSeam = std::max(worstSeam, row.end);
        }
        if (!row.music) {
            continue;
        }
        quietestMusic = std::min(quietestMusic, row.loudness);
        loudestMusic = std::max(loudestMusic, row.loudness);
        mostMusicLost = std::max(mostMusicLost, row.lostAbove);
        // Measure sets `repeat` for all music, so the dereference holds. A piece that never
        // repeats counts with its own length: a varied 40 s loop still misses a 45 s target.
        const double repeat = std::min(row.repeat->seconds, row.audio.seconds());
        if (repeat < shortestRepeat) {
            shortestRepeat = repeat;
            shortestRepeatClip = Name(row.path);
        }
    }
    // Both ends are checked, since one piece may be too quiet while another is too loud.
    add("every piece of music at -16 LUFS within 1 LU",
        Format("%.1f", quietestMusic) + " to " + Format("%.1f LUFS", loudestMusic),
        quietestMusic >= targets::MUSIC_LUFS - targets::MUSIC_TOLERANCE_LU &&
            loudestMusic <= targets::MUSIC_LUFS + targets::MUSIC_TOLERANCE_LU);
    add("every piece of music plays at least 45 s before it repeats",
        Format("%.1f s", shortestRepeat) + " (" + shortestRepeatClip + ")",
        shortestRepeat >= targets::MUSIC_SHORTEST_SECONDS);
    add("music loses at most 5 LU through a 400 Hz high-pass", Format("%.1f LU", mostMusicLost),
        mostMusicLost <= targets::MUSIC_MOST_LOST_LU);
    add("every loop joins with no step larger than the loop takes anyway",
        Format("%.1f dB", worstSeam), worstSeam <= 0.0);

    const Row& stop = Find(rows, "Sounds/stop_reel");
    const Row& rolling = Find(rows, "Sounds/rolling");
    add("the reel stop loses at most 3 LU through a 400 Hz high-pass",
        Format("%.1f LU", stop.lostAbove), stop.lostAbove <= targets::STOP_REEL_MOST_LOST_LU);
    add("the rolling reels lose at most 4 LU through a 400 Hz high-pass",
        Format("%.1f LU", rolling.lostAbove), rolling.lostAbove <= targets::ROLLING_MOST_LOST_LU);
    // Both levels are in dB, so their difference is a power ratio: a stop at -20 dB over rolling
    // at -27 dB has a margin of 7 dB.
    const double margin = LoudestBandWindow(stop) - LoudestBandWindow(rolling);
    add("a reel stop at least 6 dB over the rolling between 1 and 5 kHz (loudest 50 ms)",
        Format("%.1f dB", margin), margin >= targets::STOP_OVER_ROLLING_DB);

    double quietest = 0.0;
    double loudest = -200.0;
    double worstFade = -200.0;
    std::string worstFadeClip;
    for (const Row& row : rows) {
        // Whatever isn't music counts as an effect here, the rolling sound included.
        if (row.music) {
            continue;
        }
        quietest = std::min(quietest, row.loudness);
        loudest = std::max(loudest, row.loudness);
        // A loop's `end` is a seam figure, so it must stay out of the fade comparison.
        if (!row.loops && row.end > worstFade) {
            worstFade = row.end;
            worstFadeClip = Name(row.path);
        }
    }
    add("every effect within a 6 LU window",
        Format("%.1f LU", loudest - quietest) + " (" + Format("%.1f", quietest) + " to " +
            Format("%.1f LUFS)", loudest),
        loudest - quietest <= targets::EFFECTS_WINDOW_LU);
    // The win popups from the smallest win's band to the largest's.
    constexpr std::array<std::string_view, 4> bands{"Sounds/popup_5", "Sounds/popup_4",
                                                    "Sounds/popup_3", "Sounds/popup_2"};
    double smallestStep = 1e9;
    // Each popup is compared with the one before it. Loudnesses of -18, -17.4, -16.6 and -16 give
    // steps of 0.6, 0.8 and 0.6, so 0.6 is reported; a larger win that is quieter gives a negative
    // step.
    for (std::size_t i = 1; i < bands.size(); ++i) {
        smallestStep = std::min(smallestStep,
                                Find(rows, bands[i]).loudness - Find(rows, bands[i - 1]).loudness);
    }
    add("each win popup at least 0.5 LU over the one for the next smaller win",
        Format("%.1f LU", smallestStep), smallestStep >= targets::POPUP_STEP_LU);
    const double spin = Find(rows, "Sounds/spin_button").loudness;
    // The first band is the quietest popup as long as the step target above is met.
    const double quietestPopup = Find(rows, bands.front()).loudness;
    add("the spin button no louder than the big-win popups",
        Format("%.1f", spin - quietestPopup) + " LU against the quietest", spin <= quietestPopup);
    add("every fade begins at least 20 dB under the clip's loudest 50 ms",
        Format("%.1f dB", worstFade) + " (" + worstFadeClip + ")",
        worstFade <= targets::FADE_START_MOST_DB);

    double worstMix = -200.0;
    std::string worstMoment;
    std::size_t over = 0;
    const std::vector<check::Moment> moments = check::momentsOfPlay();
    for (const check::Moment& moment : moments) {
        const double peak = check::worstPeak(moment, clips);
        // Each moment over the ceiling is named, not just the worst, so that all of them show in
        // one run.
        if (peak > targets::MIX_CEILING_DBFS) {
            ++over;
            std::printf("over the ceiling: %s at %.1f dBFS\n", moment.name.c_str(), peak);
        }
        if (peak > worstMix) {
            worstMix = peak;
            worstMoment = moment.name;
        }
    }
    // The verdict rests on the count: a peak of -0.96 dBFS prints as -1.0 but is over a ceiling of
    // -1.
    add("nothing the game plays together over -1 dBFS, at any phase of the music (" +
            std::to_string(moments.size()) + " moments)",
        Format("%.1f dBFS", worstMix) + " (" + worstMoment + ")", over == 0);
    return results;
}

}  // namespace

int main(int argc, char** argv) {
    // The count is tested first, so argv[1] is read only when it was given.
    if (argc != 2 || std::string_view(argv[1]) == "--help") {
        std::fprintf(argc == 2 ? stdout : stderr,
                     "usage: sound_check ASSET_FOLDER\n"
                     "Measures the baked sounds in ASSET_FOLDER (e.g. build/assets) as the game "
                     "plays them; exits 1 when a target is missed.\n");
        // Asking for help succeeds with 0; a wrong call gives 2, which keeps it apart from the 1
        // of a missed target.
        return argc == 2 ? 0 : 2;
    }
    try {
        const std::filesystem::path folder = argv[1];
        // A few clips side by side: the true peak of a minute of music takes a while.
        std::vector<std::pair<std::string_view, bool>> paths;
        for (const std::string_view music : game::assets::MUSIC) {
            paths.emplace_back(music, true);
        }
        for (const std::string_view effect : game::assets::EFFECTS) {
            paths.emplace_back(effect, false);
        }
        // Both vectors get their full size before any thread starts. Each thread then writes only
        // the slots it has drawn, so no lock is needed, and the rows keep the catalogue's order
        // whichever clip finishes first.
        std::vector<Row> rows(paths.size());
        std::vector<std::string> errors(paths.size());
        std::atomic<std::size_t> next{0};
        const auto work = [&] {
            // The atomic increment hands each index to one thread. Every thread stops at the first
            // number it draws past the end.
            for (std::size_t i = next++; i < paths.size(); i = next++) {
                // An exception leaving a thread's function would end the program, so its text is
                // stored in the clip's slot and raised again after the joins.
                try {
                    rows[i] = Measure(folder, paths[i].first, paths[i].second);
                } catch (const std::exception& error) {
                    errors[i] = error.what();
                }
            }
        };
        std::vector<std::thread> workers;
        // Counting from 1 starts three threads; the main thread does the same work as the fourth.
        for (unsigned t = 1; t < MOST_THREADS; ++t) {
            workers.emplace_back(work);
        }
        work();
        for (std::thread& worker : workers) {
            // The joins must come before `errors` and `rows` are read, as they make the other
            // threads' writes complete and visible here.
            worker.join();
        }
        // With several failures, the first in catalogue order is reported, and no table is
        // printed.
        for (const std::string& error : errors) {
            if (!error.empty()) {
                throw std::runtime_error(error);
            }
        }
        check::Clips clips;
        for (const Row& row : rows) {
            // The clips go in at file level, without row.volume, because each voice of a moment
            // brings its own volume.
            clips.emplace(row.path, row.audio);
        }
        PrintTable(rows);
        std::printf("\n");
        bool allMet = true;
        for (const Result& result : Judge(rows, clips)) {
            std::printf("- %s %s: %s\n", result.met ? "met" : "MISSED", result.what.c_str(),
                        result.measured.c_str());
            // The loop goes on after a miss, so every target is listed.
            allMet = allMet && result.met;
        }
        return allMet ? 0 : 1;
    } catch (const std::exception& error) {
        // A failed measurement also exits with 1; the message on stderr tells it from a missed
        // target.
        std::fprintf(stderr, "sound_check: %s\n", error.what());
        return 1;
    }
}
