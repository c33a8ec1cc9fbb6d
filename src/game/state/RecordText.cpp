/*
 * Turns grids and paid lines into text and back. Writing joins numbers with separators; reading
 * splits the text, parses each piece strictly and gives nullopt for the whole text as soon as one
 * piece does not fit. The functions keep no state between calls.
 */
#include "game/state/RecordText.h"

#include <charconv>
#include <cstdint>

namespace game {
namespace {

// Splits at `separator`; an empty text gives no parts.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    if (text.empty()) {
        return parts;
    }
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(separator, start);
        // At the last part `end` is npos, and substr cuts the oversized length back to the end of
        // the text. Two separators in a row give an empty part: "1  2" split at a space gives "1",
        // "" and "2".
        parts.push_back(text.substr(start, end - start));
        if (end == std::string_view::npos) {
            return parts;
        }
        start = end + 1;
    }
}

template <class Number>
std::optional<Number> NumberOf(std::string_view text) {
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it cannot use, so the end must be reached too: "3x"
    // parses as 3 but is refused. A number too large for the type sets the error.
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

std::string GridText(const SymbolGrid& grid) {
    std::string text;
    for (std::size_t row = 0; row < grid.size(); ++row) {
        text += row > 0 ? "/" : "";
        for (std::size_t reel = 0; reel < grid[row].size(); ++reel) {
            text += (reel > 0 ? " " : "") + std::to_string(grid[row][reel]);
        }
    }
    return text;
}

std::optional<SymbolGrid> GridFromText(std::string_view text) {
    const std::vector<std::string_view> rows = Split(text, '/');
    SymbolGrid grid{};
    // Checked before any row is indexed; an empty text splits into no rows and ends here.
    if (rows.size() != grid.size()) {
        return std::nullopt;
    }
    for (std::size_t row = 0; row < grid.size(); ++row) {
        const std::vector<std::string_view> cells = Split(rows[row], ' ');
        if (cells.size() != grid[row].size()) {
            return std::nullopt;
        }
        for (std::size_t reel = 0; reel < cells.size(); ++reel) {
            const std::optional<int> kind = NumberOf<int>(cells[reel]);
            // Kinds run from 0 to OBJECT_KIND_COUNT - 1, so a negative number is refused although
            // it parses.
            if (!kind || *kind < 0 || *kind >= CONSTANT::OBJECT_KIND_COUNT) {
                return std::nullopt;
            }
            grid[row][reel] = *kind;
        }
    }
    return grid;
}

std::string PaidLinesText(const std::vector<PaidLine>& lines) {
    std::string text;
    for (const PaidLine& line : lines) {
        text += (text.empty() ? "" : " ") + std::to_string(line.line) + ":" +
                std::to_string(line.symbol) + ":" + std::to_string(line.count) + ":" +
                std::to_string(line.amount);
    }
    return text;
}

std::optional<std::vector<PaidLine>> PaidLinesFromText(std::string_view text) {
    std::vector<PaidLine> lines;
    // An empty text gives no parts, so the result is an empty list, not nullopt.
    for (const std::string_view part : Split(text, ' ')) {
        const std::vector<std::string_view> fields = Split(part, ':');
        if (fields.size() != 4) {
            return std::nullopt;
        }
        const auto line = NumberOf<int>(fields[0]);
        const auto symbol = NumberOf<int>(fields[1]);
        const auto count = NumberOf<int>(fields[2]);
        const auto amount = NumberOf<std::int64_t>(fields[3]);
        if (!line || !symbol || !count || !amount) {
            return std::nullopt;
        }
        lines.push_back({*line, *symbol, *count, *amount});
    }
    return lines;
}

std::optional<BonusGame> BonusGameNamed(std::string_view name) {
    for (std::size_t k = 0; k < BONUS_GAME_NAMES.size(); ++k) {
        if (BONUS_GAME_NAMES[k] == name) {
            // The position in the table becomes the enum value, so the names must stand in the
            // enum's order.
            return static_cast<BonusGame>(k);
        }
    }
    return std::nullopt;
}

}  // namespace game
