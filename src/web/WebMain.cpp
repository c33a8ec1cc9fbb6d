// The game in a browser: started by the page (web/index.html) once its start pack, the saved
// game and the settings are in the page's file system, then stepped once per display frame.
#include <emscripten/emscripten.h>

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "web/WebExports.h"
#include "web/WebGame.h"
#include "web/WebPage.h"

namespace {

// The page passes its address's ?seed=N as "--seed N"; nothing else.
bool ReadArguments(int argc, char** argv, web::WebGame::Options& options, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument != "--seed" || i + 1 >= argc) {
            error = "the page started the game with '" + std::string(argument) +
                    "', which it does not take";
            return false;
        }
        const std::string_view text = argv[++i];
        std::uint64_t seed = 0;
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), seed);
        if (text.empty() || ec != std::errc{} || end != text.data() + text.size()) {
            error = "?seed= takes a whole number from 0 to 18446744073709551615, not '" +
                    std::string(text) + "'";
            return false;
        }
        options.seed = seed;
    }
    return true;
}

void Fail(const std::string& message) {
    std::fprintf(stderr, "slots: %s\n", message.c_str());
    web::page::ShowFailure(message);
}

void Frame(void* game) {
    auto* web = static_cast<web::WebGame*>(game);
    web->Frame();
    if (web->finished()) {
        emscripten_cancel_main_loop();
    }
}

}  // namespace

int main(int argc, char** argv) {
    web::WebGame::Options options;
    std::string error;
    if (!ReadArguments(argc, argv, options, error)) {
        Fail(error);
        return 2;
    }
    // Lives as long as the page: main() never returns while the browser runs the frames.
    static std::unique_ptr<web::WebGame> game;
    game = web::WebGame::Start(options, error);
    if (!game) {
        Fail(error);
        return 1;
    }
    web::SetExportedGame(game.get());
    // 0 frames per second: one call per display frame (requestAnimationFrame).
    emscripten_set_main_loop_arg(Frame, game.get(), 0, /*simulate_infinite_loop=*/1);
    return 0;
}
