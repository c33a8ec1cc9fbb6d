/*
 * Creates the output folder and proves it writable with a small probe file, reporting problems as
 * text instead of throwing filesystem errors.
 */
#include "OutputFolder.h"

#include <fstream>
#include <system_error>

namespace bakers {

std::string prepareOutputFolder(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        return "cannot create the output folder " + folder.string() + ": " + error.message();
    }
    const std::filesystem::path probe = folder / ".baker_write_test";
    {
        std::ofstream file(probe);
        file << "ok\n";
        // A failed open also leaves the stream in a failed state, so this one test covers it.
        if (!file) {
            return "the output folder " + folder.string() +
                   " is not writable (check its permissions and free space)";
        }
    }
    // The block above has closed the probe, since some systems refuse to delete an open file. A
    // failed removal is ignored.
    std::filesystem::remove(probe, error);
    return {};
}

}  // namespace bakers
