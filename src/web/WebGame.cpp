#include "web/WebGame.h"

#include <SDL.h>
#include <emscripten/html5.h>

#include <cmath>
#include <utility>
#include <vector>

#include "game/scenes/AssetCatalog.h"
#include "game/scenes/HouseAdvert.h"
#include "game/state/BonusGameChoice.h"
#include "game/state/GLOBAL.h"
#include "game/state/SceneNames.h"
#include "platform/backends/sdl/SdlBackend.h"
#include "platform/core/Engine.h"
#include "platform/store/PrefsStore.h"
#include "platform/web/WebServices.h"
#include "runtime/GameRuntime.h"
#include "web/WebPage.h"

namespace web {
namespace {

// The canvas's size in CSS pixels, which the page makes the viewport's; the front end's window
// is that size and its backing store that times devicePixelRatio.
void CanvasSize(int& width, int& height) {
    double w = 0.0;
    double h = 0.0;
    if (emscripten_get_element_css_size(WebGame::kCanvas, &w, &h) != EMSCRIPTEN_RESULT_SUCCESS ||
        w < 1.0 || h < 1.0) {
        w = 844.0;  // the smallest landscape phone the game is laid out for
        h = 390.0;
    }
    width = static_cast<int>(std::lround(w));
    height = static_cast<int>(std::lround(h));
}

// An application event for the front end's input, as a phone's system would send it.
void PushAppEvent(Uint32 type) {
    SDL_Event event{};
    event.type = type;
    SDL_PushEvent(&event);
}

}  // namespace

WebGame::WebGame() : settings_(game::BONUS_GAME_SETTINGS) {}

WebGame::~WebGame() {
    run_.reset();
    backend_.reset();
    platform_.reset();
}

std::unique_ptr<WebGame> WebGame::Start(const Options& options, std::string& error) {
    std::unique_ptr<WebGame> game(new WebGame());
    if (!game->Open(options, error)) {
        return nullptr;
    }
    return game;
}

bool WebGame::Open(const Options& options, std::string& error) {
    platform::WebPlatform::Options services;
    services.seed = options.seed;
    services.house = game::MakeHouseAdvert();
    platform_ = platform::WebPlatform::Start(settings_, std::move(services), error);
    if (!platform_) {
        return false;
    }
    if (!platform_->tabLocked()) {
        page::ShowNotice(platform::WebPlatform::kOtherTabMessage);
    }

    platform::SdlBackend::Options frontEnd;
    CanvasSize(frontEnd.width, frontEnd.height);
    // The page decides the size (the viewport); held upright it is narrow, and covered.
    frontEnd.minimumWidth = 1;
    frontEnd.minimumHeight = 1;
    frontEnd.hostPaced = true;
    frontEnd.minimumTouchSize = kMinimumTouchSize;
    frontEnd.spritePixelsPerUnit = game::assets::PIXELS_PER_UNIT;
    frontEnd.regularFont = kRegularFont;
    frontEnd.boldFont = kBoldFont;
    frontEnd.device = &platform_->device();
    frontEnd.adverts = platform_->adverts();
    backend_ = platform::SdlBackend::Create(frontEnd, error);
    if (!backend_) {
        return false;
    }

    run_ = std::make_unique<runtime::GameRuntime>(*backend_, platform_->services(),
                                                  runtime::GameRuntime::Options{kAssetFolder});
    run_->engine().HoldScenesUntil([this](int sceneIndex) { return SceneReady(sceneIndex); });
    if (!run_->LoadScene(game::MAIN_MENU_SCENE)) {
        error = std::string("the game has no scene named '") + game::MAIN_MENU_SCENE + "'";
        return false;
    }
    return true;
}

platform::Engine& WebGame::engine() {
    return run_->engine();
}

bool WebGame::paused() const {
    return backend_->paused();
}

bool WebGame::SceneReady(int sceneIndex) {
    const std::vector<std::string> missing =
        packs_.Missing(sceneIndex, game::GLOBAL::selectedTheme);
    for (const std::string& pack : missing) {
        page::RequestPack(pack);
    }
    const bool ready = missing.empty();
    if (ready == loadingShown_) {
        loadingShown_ = !ready;
        page::ShowLoading(loadingShown_);
    }
    return ready;
}

void WebGame::Frame() {
    if (quit_) {
        return;
    }
    backend_->SetWindowSafeInsets(page::SafeInsets());
    run_->Step();
    if (!firstFrameShown_ && backend_->firstFrameShown()) {
        firstFrameShown_ = true;
        page::FirstFrameShown();
    }
    if (run_->engine().quitRequested()) {
        // The quit confirmation's yes: nothing runs after it, and the page goes back to where
        // the player came from.
        quit_ = true;
        Flush();
        page::Leave();
    }
}

void WebGame::SetAway(bool away) {
    if (away == away_ || quit_) {
        return;
    }
    away_ = away;
    PushAppEvent(away ? SDL_APP_WILLENTERBACKGROUND : SDL_APP_DIDENTERFOREGROUND);
    Frame();
    if (away) {
        Flush();
    }
}

void WebGame::Back() {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.state = SDL_PRESSED;
    event.key.keysym.sym = SDLK_AC_BACK;
    event.key.keysym.scancode = SDL_SCANCODE_AC_BACK;
    SDL_PushEvent(&event);
}

void WebGame::Flush() {
    platform_->store().Save();
}

}  // namespace web
