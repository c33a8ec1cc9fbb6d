// Checks that a player can read every text of the screen tour: each text's colour against the
// median of the pixels around it must have a contrast of at least 4.5:1 (WCAG 2 relative
// luminance), unless the text is outlined. The tour writes beside each picture NAME.png a list
// NAME.texts of the texts it drew: "x y w h r g b a shadowed outlined<TAB>text", one a line.
// Prints the lowest ratios as a table; exit 1 when a text falls short.
//
//   readability_check FOLDER [LOWEST]

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr double kMinimumContrast = 4.5;

struct Text {
    int x = 0, y = 0, w = 0, h = 0;
    int r = 0, g = 0, b = 0, a = 0;
    int shadowed = 0;
    int outlined = 0;
    std::string words;
};

struct Measured {
    double ratio = 0.0;
    bool outlined = false;
    std::string words;
    std::string picture;
};

double Linear(double channel) {
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double Luminance(double r, double g, double b) {
    return 0.2126 * Linear(r) + 0.7152 * Linear(g) + 0.0722 * Linear(b);
}

double Median(std::vector<double>& values) {
    const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

// The median colour of a band round the text's rectangle, as wide as a quarter of its height
// (at least 3 pixels), within the picture.
bool Surroundings(const SDL_Surface& picture, const Text& text, double& r, double& g, double& b) {
    const int band = std::max(3, text.h / 4);
    std::vector<double> reds, greens, blues;
    for (int y = text.y - band; y < text.y + text.h + band; ++y) {
        if (y < 0 || y >= picture.h) {
            continue;
        }
        const auto* row = reinterpret_cast<const Uint32*>(
            static_cast<const Uint8*>(picture.pixels) + y * picture.pitch);
        for (int x = text.x - band; x < text.x + text.w + band; ++x) {
            const bool inside =
                x >= text.x && x < text.x + text.w && y >= text.y && y < text.y + text.h;
            if (inside || x < 0 || x >= picture.w) {
                continue;
            }
            reds.push_back(static_cast<double>((row[x] >> 16) & 0xff));
            greens.push_back(static_cast<double>((row[x] >> 8) & 0xff));
            blues.push_back(static_cast<double>(row[x] & 0xff));
        }
    }
    if (reds.empty()) {
        return false;
    }
    r = Median(reds);
    g = Median(greens);
    b = Median(blues);
    return true;
}

bool Blank(const std::string& words) {
    return std::all_of(words.begin(), words.end(), [](char c) { return c == ' '; });
}

bool Check(const std::filesystem::path& list, std::vector<Measured>& out) {
    std::filesystem::path png = list;
    png.replace_extension(".png");
    SDL_Surface* loaded = IMG_Load(png.c_str());
    if (loaded == nullptr) {
        std::fprintf(stderr, "readability_check: cannot read %s: %s\n", png.c_str(),
                     IMG_GetError());
        return false;
    }
    SDL_Surface* picture = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (picture == nullptr) {
        std::fprintf(stderr, "readability_check: cannot convert %s\n", png.c_str());
        return false;
    }
    std::ifstream in(list);
    std::string line;
    bool ok = true;
    while (std::getline(in, line)) {
        const std::size_t tab = line.find('\t');
        Text text;
        std::istringstream fields(line.substr(0, tab));
        if (tab == std::string::npos ||
            !(fields >> text.x >> text.y >> text.w >> text.h >> text.r >> text.g >> text.b >>
              text.a >> text.shadowed >> text.outlined)) {
            std::fprintf(stderr, "readability_check: %s: a line that is not a text: %s\n",
                         list.c_str(), line.c_str());
            ok = false;
            continue;
        }
        text.words = line.substr(tab + 1);
        double r = 0, g = 0, b = 0;
        if (Blank(text.words) || !Surroundings(*picture, text, r, g, b)) {
            continue;
        }
        // A text that is not fully opaque shows its colour mixed with what lies behind it.
        const double alpha = text.a / 255.0;
        const double front =
            Luminance(text.r * alpha + r * (1 - alpha), text.g * alpha + g * (1 - alpha),
                      text.b * alpha + b * (1 - alpha));
        const double back = Luminance(r, g, b);
        const double ratio = (std::max(front, back) + 0.05) / (std::min(front, back) + 0.05);
        out.push_back({ratio, text.outlined != 0, text.words,
                       std::filesystem::relative(png, list.parent_path().parent_path())});
    }
    SDL_FreeSurface(picture);
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: readability_check FOLDER [LOWEST]\n");
        return 2;
    }
    const std::size_t lowest = argc == 3 ? static_cast<std::size_t>(std::atoi(argv[2])) : 10;
    std::vector<std::filesystem::path> lists;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(argv[1])) {
        if (entry.path().extension() == ".texts") {
            lists.push_back(entry.path());
        }
    }
    std::sort(lists.begin(), lists.end());
    if (lists.empty()) {
        std::fprintf(stderr, "readability_check: no text lists under %s\n", argv[1]);
        return 1;
    }
    std::vector<Measured> measured;
    bool ok = true;
    for (const auto& list : lists) {
        ok = Check(list, measured) && ok;
    }
    std::stable_sort(measured.begin(), measured.end(),
                     [](const Measured& a, const Measured& b) { return a.ratio < b.ratio; });
    int failures = 0;
    for (const Measured& m : measured) {
        if (!m.outlined && m.ratio < kMinimumContrast) {
            ++failures;
            std::fprintf(stderr, "readability_check: %.2f:1 \"%s\" in %s, below %.1f:1\n", m.ratio,
                         m.words.c_str(), m.picture.c_str(), kMinimumContrast);
        }
    }
    std::printf("%zu texts in %zu pictures; the texts without an outline that stand out least:\n\n",
                measured.size(), lists.size());
    std::printf("| contrast | text | picture |\n|---|---|---|\n");
    // Each text once, where it stands out least.
    std::vector<std::string> shown;
    for (const Measured& m : measured) {
        if (shown.size() == lowest) {
            break;
        }
        if (!m.outlined && std::find(shown.begin(), shown.end(), m.words) == shown.end()) {
            std::printf("| %.2f:1 | %s | %s |\n", m.ratio, m.words.c_str(), m.picture.c_str());
            shown.push_back(m.words);
        }
    }
    if (failures > 0) {
        std::fprintf(stderr, "readability_check: %d texts below %.1f:1 without an outline\n",
                     failures, kMinimumContrast);
        return 1;
    }
    return ok ? 0 : 1;
}
