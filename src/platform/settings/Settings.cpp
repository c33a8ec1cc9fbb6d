/*
 * Reads a `key = value` file into a map and answers lookups from it. Load vets the path first,
 * then passes each line through Find, which looks the key up in the two key tables, and Refusal,
 * which tests the value against the key's kind. Accepted pairs gather in a local map that replaces
 * values_ only once the whole file has passed. Value adds the tables' defaults to what Get finds,
 * and ReachabilityOverride builds on Value. Set bypasses these checks, so UndocumentedKeys can
 * report names that no table has.
 */
#include "platform/settings/Settings.h"

#include <cstdint>
#include <fstream>
#include <system_error>

#include "platform/log/LogText.h"
#include "platform/settings/WebAddress.h"

namespace platform {
namespace {

// Settings are a few short lines; a file far beyond that is some other file given by mistake.
constexpr std::uintmax_t kMaxFileBytes = 1024 * 1024;

// The result is a view into `text`, so it lasts only as long as the caller's buffer. '\r' is in
// the set because Load reads in binary mode and would otherwise keep it at the end of CRLF lines.
std::string_view Trim(std::string_view text) {
    constexpr std::string_view kSpace = " \t\r\f\v";
    const std::size_t first = text.find_first_not_of(kSpace);
    if (first == std::string_view::npos) {
        return {};
    }
    const std::size_t last = text.find_last_not_of(kSpace);
    // For "  ab " first is 2 and last is 3, so 2 characters are kept.
    return text.substr(first, last - first + 1);
}

}  // namespace

bool Settings::Load(const std::filesystem::path& file, FileIs need, std::string& error) {
    // Cleared before any check, so each early return below leaves the settings empty.
    values_.clear();
    const std::string where = "settings file '" + file.string() + "'";
    std::error_code ec;
    const bool exists = std::filesystem::exists(file, ec);
    // A file that is merely absent does not set `ec`; an error here means the path itself could
    // not be examined, for instance because a folder on the way may not be searched.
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
    // Reading a named pipe would wait for a writer, and a device may never end.
    if (!std::filesystem::is_regular_file(file, ec)) {
        error = where +
                " is not a regular file (a named pipe or a device?); give the path of a "
                "settings file";
        return false;
    }
    // A size that cannot be read is no reason to refuse; opening the file then decides. A file of
    // exactly kMaxFileBytes still passes.
    if (const std::uintmax_t size = std::filesystem::file_size(file, ec);
        !ec && size > kMaxFileBytes) {
        error = where + " is " + std::to_string(size) +
                " bytes long, far more than settings take; is it the right file?";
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
        // Left in place, the mark would become part of the first key, or hide the '#' of a comment
        // on that line.
        if (lineNumber == 1 && line.starts_with("\xEF\xBB\xBF")) {
            line.remove_prefix(3);  // editors on some systems start UTF-8 files with a mark
        }
        line = Trim(line);
        if (line.empty() || line.front() == '#') {
            continue;
        }
        const std::string at = where + ", line " + std::to_string(lineNumber) + ": ";
        // Only the first '=' divides the line: "a = b=c" gives the key "a" and the value "b=c".
        const std::size_t equals = line.find('=');
        const std::string_view key =
            equals == std::string_view::npos ? std::string_view{} : Trim(line.substr(0, equals));
        // Catches both a line without '=' and one such as "= x". Past this point `equals` is a
        // real position, which the substr for the value relies on.
        if (key.empty()) {
            error = at + "expected 'key = value', found '" + LogText(line) + "'";
            return false;
        }
        // Only keys that Find accepted get into lineOfKey, so a repeated unknown key is reported
        // as unknown, at its first line.
        if (const auto seen = lineOfKey.find(key); seen != lineOfKey.end()) {
            error = at + "'" + std::string(key) + "' is already set on line " +
                    std::to_string(seen->second) + "; keep only one of them";
            return false;
        }
        const Key* known = Find(key);
        if (known == nullptr) {
            error = at + "unknown key '" + LogText(key) + "'; the keys are listed in the README";
            return false;
        }
        const std::string_view value = Trim(line.substr(equals + 1));
        if (value.empty()) {
            error = at + "'" + std::string(key) + "' has no value; give one or leave the line out";
            return false;
        }
        if (const std::optional<std::string> why = Refusal(*known, value)) {
            error = at + "'" + std::string(key) + "' " + *why;
            return false;
        }
        lineOfKey.emplace(key, lineNumber);
        loaded.emplace(key, value);
    }
    // getline ends the loop the same way at the end of the file and on a read error; without this
    // test a file cut short by an error would pass as complete.
    if (in.bad()) {
        error = where + " could not be read to the end";
        return false;
    }
    values_ = std::move(loaded);
    return true;
}

// The result is a copy, so it stays valid after a later Load or Set.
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

// Presence decides, not content: a key Set to an empty text gives that empty text, not its
// default. A key in neither table has an empty default.
std::string Settings::Value(std::string_view key) const {
    const Key* known = Find(key);
    return Get(key, known != nullptr ? known->defaultValue : std::string_view{});
}

std::vector<std::string> Settings::UndocumentedKeys() const {
    std::vector<std::string> unknown;
    for (const auto& [key, value] : values_) {
        if (Find(key) == nullptr) {
            unknown.push_back(key);
        }
    }
    return unknown;
}

// kKeys is searched first, so a game key of the same name is never reached. The pointer leads into
// one of the tables and is not the caller's to free.
const Settings::Key* Settings::Find(std::string_view name) const {
    for (const std::span<const Key> keys : {std::span<const Key>(kKeys), gameKeys_}) {
        for (const Key& key : keys) {
            if (key.name == name) {
                return &key;
            }
        }
    }
    return nullptr;
}

// The text returned continues a sentence that Load begins with the quoted key, so it starts with a
// verb or with the quoted value.
std::optional<std::string> Settings::Refusal(const Key& key, std::string_view value) {
    for (const char c : value) {
        // The cast matters where char is signed: bytes of 0x80 and above, as in UTF-8 text, would
        // be negative there and count as control characters.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
            return "holds a control character";
        }
    }
    // The value as the refusal quotes it: a file's bytes never reach the terminal raw, and a
    // huge value does not make a huge line.
    const std::string quoted = "= '" + LogText(value) + "' ";
    switch (key.kind) {
        case ValueKind::Text:
            return std::nullopt;
        case ValueKind::Token:
            if (value.find_first_of(" \t") != std::string_view::npos) {
                return quoted + "holds a space; it goes into a web address as it stands";
            }
            // In the address these would end the value early and take the rest of it away.
            if (value.find_first_of(kTokenBreakers) != std::string_view::npos) {
                return quoted + "holds one of " + std::string(kTokenBreakers) +
                       "; it goes into a web address as it stands, where they start another "
                       "part of it";
            }
            return std::nullopt;
        case ValueKind::WebBase:
            if (const std::optional<std::string> why = WebBaseAddressProblem(value)) {
                return quoted + *why;
            }
            return std::nullopt;
        case ValueKind::Choice: {
            std::string listed;
            for (const std::string_view choice : key.choices) {
                // The match is exact, case included: "Yes" for network.reachable is refused with
                // "is not one of system,yes,no".
                if (choice == value) {
                    return std::nullopt;
                }
                listed += (listed.empty() ? "" : ",") + std::string(choice);
            }
            return quoted + "is not one of " + listed;
        }
    }
    return std::nullopt;
}

// An absent key takes its default, "system", and so gives nullopt. Any text other than "system"
// and "yes" counts as not reachable, including one that Set stored unchecked.
std::optional<bool> Settings::ReachabilityOverride() const {
    const std::string network = Value(setting_keys::NETWORK_REACHABLE);
    if (network == setting_values::NETWORK_SYSTEM) {
        return std::nullopt;
    }
    return network == setting_values::NETWORK_YES;
}

}  // namespace platform
