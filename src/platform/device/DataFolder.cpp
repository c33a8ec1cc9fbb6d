/*
 * Picks the data folder, creates it if needed and confirms that it is a directory. An explicit
 * argument is used exactly as given, while the defaults get the application's folder name
 * appended.
 */
#include "platform/device/DataFolder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>

namespace platform {
namespace {

std::optional<std::filesystem::path> DefaultFolder() {
    // Relative values are to be ignored, so a stray setting cannot scatter files around.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // An XDG_DATA_HOME of "/srv/data" gives "/srv/data/lucky-reels"; "data" or an empty value is
    // not absolute and falls through to the home folder.
    if (xdg != nullptr && std::filesystem::path(xdg).is_absolute()) {
        return std::filesystem::path(xdg) / DataFolder::kAppFolderName;
    }
    const char* home = std::getenv("HOME");
    if (home == nullptr || *home == '\0') {
        // Without a usable HOME, the home folder comes from the user database entry of the real
        // user id, which may itself be missing.
        const passwd* user = getpwuid(getuid());
        home = user != nullptr ? user->pw_dir : nullptr;
    }
    if (home == nullptr || *home == '\0') {
        return std::nullopt;
    }
    return std::filesystem::path(home) / ".local" / "share" / DataFolder::kAppFolderName;
}

}  // namespace

std::optional<std::filesystem::path> DataFolder::Resolve(
    const std::optional<std::filesystem::path>& dataDirArgument, std::string& error) {
    std::optional<std::filesystem::path> folder = dataDirArgument;
    if (!folder) {
        folder = DefaultFolder();
    }
    if (!folder || folder->empty()) {
        error =
            "cannot find a data folder: neither XDG_DATA_HOME nor HOME is set; pass "
            "--data-dir DIR";
        return std::nullopt;
    }
    std::error_code ec;
    // Creates missing parents too, and a folder that already exists is no error. The error_code
    // overload reports failure through ec instead of throwing.
    std::filesystem::create_directories(*folder, ec);
    if (ec) {
        error = "cannot create the data folder '" + folder->string() + "': " + ec.message() +
                "; pass --data-dir DIR to use another folder";
        return std::nullopt;
    }
    if (!std::filesystem::is_directory(*folder, ec)) {
        error = "the data folder '" + folder->string() +
                "' exists but is not a folder; pass --data-dir DIR to use another one";
        return std::nullopt;
    }
    return folder;
}

}  // namespace platform
