// Checks that a player can read every text of the screen tour: each text's colour against the
// median of the pixels around it must have a contrast of at least 4.5:1 (WCAG 2 relative
// luminance), unless the text is outlined. The tour writes beside each picture NAME.png a list
// NAME.texts of the texts it drew: "x y w h r g b a shadowed outlined<TAB>text", one a line.
// Prints the lowest ratios as a table; exit 1 when a text falls short.
//
// Pictures of lit paylines come with NAME.lines ("x y w h" of the payline pictures on the
// screen, then the numbers of the lines lit): a player who cannot tell their colours apart
// tells them by their numbers, so each lit line's number badge must show at both of its ends.
// How close the lines' colours come under a deuteranopia and a protanopia simulation (Machado,
// Oliveira and Fernandes 2009, full severity) is printed beside it.
//
//   readability_check FOLDER [LOWEST]

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "PaylineGeometry.h"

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

// A 3x3 matrix on linear RGB.
using Matrix = std::array<std::array<double, 3>, 3>;
constexpr Matrix kDeuteranopia{{{0.367322, 0.860646, -0.227968},
                                {0.280085, 0.672501, 0.047413},
                                {-0.011820, 0.042940, 0.968881}}};
constexpr Matrix kProtanopia{{{0.152286, 1.052583, -0.204868},
                              {0.114503, 0.786281, 0.099216},
                              {-0.003882, -0.048116, 1.051998}}};

double Encoded(double linear) {
    const double c = std::clamp(linear, 0.0, 1.0);
    return 255.0 * (c <= 0.0031308 ? c * 12.92 : 1.055 * std::pow(c, 1.0 / 2.4) - 0.055);
}

// The colour as seen with the deficiency, in sRGB 0..255.
std::array<double, 3> Simulated(const baker::Rgba& colour, const Matrix& m) {
    const std::array<double, 3> in{Linear(colour.r * 255.0), Linear(colour.g * 255.0),
                                   Linear(colour.b * 255.0)};
    std::array<double, 3> out{};
    for (int i = 0; i < 3; ++i) {
        out[i] = Encoded(m[i][0] * in[0] + m[i][1] * in[1] + m[i][2] * in[2]);
    }
    return out;
}

double Apart(const std::array<double, 3>& a, const std::array<double, 3>& b) {
    return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) +
                     (a[2] - b[2]) * (a[2] - b[2]));
}

double PixelLuminance(const SDL_Surface& picture, int x, int y) {
    if (x < 0 || y < 0 || x >= picture.w || y >= picture.h) {
        return -1.0;
    }
    const Uint32 p = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(picture.pixels) +
                                                     y * picture.pitch)[x];
    return Luminance((p >> 16) & 0xff, (p >> 8) & 0xff, p & 0xff);
}

// Whether a number badge shows at (cx, cy): its white rim round most of the circle, and inside
// it a number, white letters with their dark outline.
bool BadgeShows(const SDL_Surface& picture, double cx, double cy, double scale) {
    constexpr double kRimRadius = baker::LINE_BADGE_RADIUS;
    constexpr int kRimSamples = 48;
    int bright = 0;
    for (int k = 0; k < kRimSamples; ++k) {
        const double angle = 2.0 * 3.14159265358979 * k / kRimSamples;
        double best = 0.0;
        for (double r = kRimRadius - 1.5; r <= kRimRadius + 1.0; r += 0.5) {
            best = std::max(
                best, PixelLuminance(
                          picture, static_cast<int>(std::lround(cx + r * scale * std::cos(angle))),
                          static_cast<int>(std::lround(cy + r * scale * std::sin(angle)))));
        }
        bright += best > 0.6 ? 1 : 0;
    }
    int light = 0;
    int dark = 0;
    const int inner = static_cast<int>(kRimRadius * 0.5 * scale);
    for (int dy = -inner; dy <= inner; ++dy) {
        for (int dx = -inner; dx <= inner; ++dx) {
            const double l = PixelLuminance(picture, static_cast<int>(std::lround(cx)) + dx,
                                            static_cast<int>(std::lround(cy)) + dy);
            light += l > 0.7 ? 1 : 0;
            dark += (l >= 0.0 && l < 0.03) ? 1 : 0;
        }
    }
    return bright * 2 >= kRimSamples && light > 3 && dark > 3;
}

// The paylines of one picture: false when a lit line's number does not show at an end.
bool CheckLines(const std::filesystem::path& list) {
    std::filesystem::path png = list;
    png.replace_extension(".png");
    std::ifstream in(list);
    double x = 0, y = 0, w = 0, h = 0;
    std::vector<int> lit;
    if (!(in >> x >> y >> w >> h)) {
        std::fprintf(stderr, "readability_check: %s has no payline rectangle\n", list.c_str());
        return false;
    }
    for (int line = 0; in >> line;) {
        lit.push_back(line);
    }
    SDL_Surface* loaded = IMG_Load(png.c_str());
    SDL_Surface* picture =
        loaded != nullptr ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
    SDL_FreeSurface(loaded);
    if (picture == nullptr || lit.size() < 2) {
        std::fprintf(stderr, "readability_check: %s: %s\n", png.c_str(),
                     picture == nullptr ? "cannot read it" : "fewer than two lines lit");
        SDL_FreeSurface(picture);
        return false;
    }
    const double sx = w / baker::WINDOW_WIDTH;
    const double sy = h / baker::WINDOW_HEIGHT;
    bool ok = true;
    for (int line : lit) {
        for (baker::Side side : {baker::Side::Left, baker::Side::Right}) {
            const double end = side == baker::Side::Left
                                   ? baker::LINE_END_INSET
                                   : baker::WINDOW_WIDTH - baker::LINE_END_INSET;
            if (!BadgeShows(*picture, x + end * sx, y + baker::lineEndHeight(line - 1, side) * sy,
                            sx)) {
                std::fprintf(stderr,
                             "readability_check: %s: line %d shows no number at its %s end\n",
                             png.c_str(), line, side == baker::Side::Left ? "left" : "right");
                ok = false;
            }
        }
    }
    std::printf("%s: lines",
                std::filesystem::relative(png, list.parent_path().parent_path()).c_str());
    for (int line : lit) {
        std::printf(" %d", line);
    }
    std::printf(" lit, %s\n", ok ? "each numbered at both ends" : "NOT all numbered");
    for (const auto& [name, matrix] :
         {std::pair{"deuteranopia", kDeuteranopia}, std::pair{"protanopia", kProtanopia}}) {
        double closest = 1e9;
        int a = 0;
        int b = 0;
        for (std::size_t i = 0; i < lit.size(); ++i) {
            for (std::size_t j = i + 1; j < lit.size(); ++j) {
                const double d = Apart(Simulated(baker::lineColour(lit[i] - 1), matrix),
                                       Simulated(baker::lineColour(lit[j] - 1), matrix));
                if (d < closest) {
                    closest = d;
                    a = lit[i];
                    b = lit[j];
                }
            }
        }
        std::printf("  under %s the closest colours are lines %d and %d, %.0f apart (of 441)\n",
                    name, a, b, closest);
    }
    SDL_FreeSurface(picture);
    return ok;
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
    std::vector<std::filesystem::path> paylines;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(argv[1])) {
        if (entry.path().extension() == ".texts") {
            lists.push_back(entry.path());
        } else if (entry.path().extension() == ".lines") {
            paylines.push_back(entry.path());
        }
    }
    std::sort(paylines.begin(), paylines.end());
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
    std::printf("\n");
    if (paylines.empty()) {
        std::fprintf(stderr, "readability_check: no pictures of lit paylines under %s\n", argv[1]);
        ok = false;
    }
    for (const auto& list : paylines) {
        ok = CheckLines(list) && ok;
    }
    if (failures > 0) {
        std::fprintf(stderr, "readability_check: %d texts below %.1f:1 without an outline\n",
                     failures, kMinimumContrast);
        return 1;
    }
    return ok ? 0 : 1;
}
