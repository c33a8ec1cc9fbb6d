#include "platform/settings/Settings.h"

#include <algorithm>
#include <fstream>
#include <system_error>

namespace platform {
namespace {

std::string_view Trim(std::string_view text) {
    constexpr std::string_view kSpace = " \t\r\f\v";
    const std::size_t first = text.find_first_not_of(kSpace);
    if (first == std::string_view::npos) {
        return {};
    }
    const std::size_t last = text.find_last_not_of(kSpace);
    return text.substr(first, last - first + 1);
}

}  // namespace

bool Settings::Load(const std::filesystem::path& file, FileIs need, std::string& error) {
    values_.clear();
    const std::string where = "settings file '" + file.string() + "'";
    std::error_code ec;
    const bool exists = std::filesystem::exists(file, ec);
    if (ec) {
        error = where + " cannot be reached: " + ec.message();
        return false;
    }
    if (!exists) {
        if (need == FileIs::Optional) {
            return true;
        }
        error = where + " does not exist; check the path given with --config";
        return false;
    }
    if (std::filesystem::is_directory(file, ec)) {
        error = where + " is a folder, not a file; give the path of the file itself";
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = where + " cannot be read; check its permissions";
        return false;
    }
    std::map<std::string, std::string, std::less<>> loaded;
    std::map<std::string, int, std::less<>> lineOfKey;
    std::string raw;
    int lineNumber = 0;
    while (std::getline(in, raw)) {
        ++lineNumber;
        std::string_view line = raw;
        if (lineNumber == 1 && line.starts_with("\xEF\xBB\xBF")) {
            line.remove_prefix(3);  // editors on some systems start UTF-8 files with a mark
        }
        line = Trim(line);
        if (line.empty() || line.front() == '#') {
            continue;
        }
        const std::string at = where + ", line " + std::to_string(lineNumber) + ": ";
        const std::size_t equals = line.find('=');
        const std::string_view key =
            equals == std::string_view::npos ? std::string_view{} : Trim(line.substr(0, equals));
        if (key.empty()) {
            error = at + "expected 'key = value', found '" + std::string(line) + "'";
            return false;
        }
        if (const auto seen = lineOfKey.find(key); seen != lineOfKey.end()) {
            error = at + "'" + std::string(key) + "' is already set on line " +
                    std::to_string(seen->second) + "; keep only one of them";
            return false;
        }
        lineOfKey.emplace(key, lineNumber);
        loaded.emplace(key, Trim(line.substr(equals + 1)));
    }
    if (in.bad()) {
        error = where + " could not be read to the end";
        return false;
    }
    values_ = std::move(loaded);
    return true;
}

std::string Settings::Get(std::string_view key, std::string_view defaultValue) const {
    const auto found = values_.find(key);
    return std::string(found == values_.end() ? defaultValue : std::string_view(found->second));
}

bool Settings::Has(std::string_view key) const {
    return values_.find(key) != values_.end();
}

void Settings::Set(std::string_view key, std::string_view value) {
    values_.insert_or_assign(std::string(key), std::string(value));
}

std::vector<std::string> Settings::UndocumentedKeys() const {
    std::vector<std::string> unknown;
    for (const auto& [key, value] : values_) {
        if (std::find(kDocumentedKeys.begin(), kDocumentedKeys.end(), key) ==
            kDocumentedKeys.end()) {
            unknown.push_back(key);
        }
    }
    return unknown;
}

}  // namespace platform
