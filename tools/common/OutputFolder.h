#pragma once

#include <filesystem>
#include <string>

namespace bakers {

// Creates `folder` if it is missing and checks a file can be written there, so a baker fails
// early, naming the folder, rather than half-way through. Empty when all is well, else what
// is wrong.
std::string prepareOutputFolder(const std::filesystem::path& folder);

}  // namespace bakers
