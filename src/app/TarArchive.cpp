#include "app/TarArchive.h"

#include <array>
#include <cstdio>
#include <cstring>

namespace app {
namespace {

constexpr std::size_t kBlock = 512;
constexpr std::size_t kNameField = 100;

// An octal number in a field of `width` bytes, zero-padded, its last byte NUL (a value too
// large for the field keeps its low digits; no file of a report comes near 8 GiB).
void Octal(char* field, std::size_t width, std::uint64_t value) {
    for (std::size_t i = width - 1; i-- > 0;) {
        field[i] = static_cast<char>('0' + (value & 7));
        value >>= 3;
    }
    field[width - 1] = '\0';
}

}  // namespace

bool TarArchive::Add(std::string_view name, std::string_view contents) {
    if (name.empty() || name.size() >= kNameField) {
        return false;
    }
    std::array<char, kBlock> header{};
    std::memcpy(header.data(), name.data(), name.size());
    Octal(&header[100], 8, 0644);
    Octal(&header[108], 8, 0);
    Octal(&header[116], 8, 0);
    Octal(&header[124], 12, contents.size());
    Octal(&header[136], 12, static_cast<std::uint64_t>(modified_ < 0 ? 0 : modified_));
    header[156] = '0';
    std::memcpy(&header[257], "ustar", 6);
    std::memcpy(&header[263], "00", 2);
    // The checksum is taken with its own field read as spaces.
    std::memset(&header[148], ' ', 8);
    unsigned sum = 0;
    for (const char c : header) {
        sum += static_cast<unsigned char>(c);
    }
    std::snprintf(&header[148], 8, "%06o", sum);
    header[155] = ' ';
    bytes_.append(header.data(), header.size());
    bytes_.append(contents);
    bytes_.append((kBlock - contents.size() % kBlock) % kBlock, '\0');
    return true;
}

std::string TarArchive::Finish() const {
    std::string out = bytes_;
    out.append(2 * kBlock, '\0');
    return out;
}

}  // namespace app
