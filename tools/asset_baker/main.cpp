// Draws every picture of the game's asset catalogue into an output folder, as PNG files at
// <folder>/<catalogue path>.png. Run by the build (target "assets"); nothing it makes is kept
// in the repository.

#include <chrono>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "BakePlan.h"
#include "Text.h"
#include "common/BakerCommandLine.h"
#include "common/OutputFolder.h"

namespace {

using Clock = std::chrono::steady_clock;

// Takes the stream as a parameter because readOutputFolder sends requested help to stdout and
// usage errors to stderr.
void printUsage(std::FILE* stream) {
    std::fprintf(stream,
                 "usage: asset_baker OUTPUT_FOLDER\n"
                 "Draws every picture the game loads into OUTPUT_FOLDER (created if missing).\n");
}

// Turns the returned message into an exception, so a bad folder ends in the same catch in main as
// other failures.
void requireWritableFolder(const std::filesystem::path& folder) {
    if (const std::string problem = bakers::prepareOutputFolder(folder); !problem.empty()) {
        throw baker::BakeError(problem);
    }
}

}  // namespace

int main(int argc, char** argv) {
    std::filesystem::path output;
    // Tests whether a status is present, not its value, so the 0 from --help also ends the program
    // here.
    if (const std::optional<int> status =
            bakers::readOutputFolder(argc, argv, printUsage, output)) {
        return *status;
    }
    try {
        const Clock::time_point start = Clock::now();
        // Fonts and folder are checked before planning and drawing, so a bad setup fails before
        // any picture is made.
        baker::requireFonts();
        requireWritableFolder(output);
        const std::vector<baker::BakeGroup> groups = baker::planBake();
        std::size_t total = 0;
        for (std::size_t i = 0; i < groups.size(); ++i) {
            const baker::BakeGroup& group = groups[i];
            const Clock::time_point groupStart = Clock::now();
            for (const baker::BakeJob& job : group.jobs) {
                // Each job has its own canvas, released at the end of the pass, so pictures do not
                // pile up in memory.
                baker::Canvas canvas(job.width, job.height);
                job.draw(canvas, job.request);
                canvas.writePng(output / (job.path + ".png"));
            }
            total += group.jobs.size();
            std::printf("asset_baker: [%zu/%zu] %-34s %3zu pictures  %.2f s\n", i + 1,
                        groups.size(), group.title.c_str(), group.jobs.size(),
                        bakers::secondsSince(groupStart));
            // Output sent to a pipe is usually held in a buffer, so without this the progress
            // lines could appear only at the end.
            std::fflush(stdout);
        }
        std::printf("asset_baker: %zu pictures in %s (%.1f s)\n", total, output.string().c_str(),
                    bakers::secondsSince(start));
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "asset_baker: error: %s\n", error.what());
        // Pictures written before the failure stay in the folder. Status 1 means a failed bake, 2
        // wrong usage.
        return 1;
    }
}
