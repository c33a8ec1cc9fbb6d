#pragma once

#include <filesystem>
#include <string>

namespace testing_support {

// What SQLite's full integrity check says of a store file ("ok" when sound), read through a
// connection of its own.
std::string IntegrityCheck(const std::filesystem::path& file);

}  // namespace testing_support
