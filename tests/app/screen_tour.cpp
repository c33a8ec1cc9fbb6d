// Walks the game through the screens a player meets and writes a picture of each, drawn by the
// real SDL front end offscreen: the machine at rest, mid-spin, with winning lines lit, with a big
// win and with the free-spin result, for every theme; the instruction pages and the history; the
// main menu, the theme selection, a locked theme's message, the quit confirmation and the timed
// bonus; the double-up game of every theme and the pick-the-card bonus. Beside each picture
// NAME.png it writes NAME.texts, the texts the picture shows, and beside those of lit paylines
// NAME.lines, for readability_check.
//   screen_tour ASSETS OUTDIR [WxH]
// Spins end on chosen symbols (the reel rig of the tests), so every run shows the same screens.

#include <charconv>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <thread>

#include "game/controls/GuiManager.h"
#include "game/machine/LineManager.h"
#include "game/machine/SlotMachine.h"
#include "game/menus/InstructionManager.h"
#include "game/menus/MenuManager.h"
#include "game/progression/BonusManager.h"
#include "game/progression/ProgressBar.h"
#include "game/scenes/AssetCatalog.h"
#include "game/scenes/HouseAdvert.h"
#include "game/scenes/Scenes.h"
#include "game/state/CONSTANT.h"
#include "game/state/GLOBAL.h"
#include "game/state/LinePattern.h"
#include "game/state/StoredKeys.h"
#include "platform/Services.h"
#include "platform/ads/DesktopAdvertisingSdk.h"
#include "platform/backends/sdl/SdlBackend.h"
#include "platform/clock/EncodedInstant.h"
#include "platform/clock/SettableClock.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/device/FakeDevice.h"
#include "platform/log/CapturedLog.h"
#include "platform/random/ScriptedRandom.h"
#include "platform/settings/Settings.h"
#include "platform/store/PrefsStore.h"
#include "runtime/GameRuntime.h"
#include "support/ReelRig.h"

namespace {

using game::CONSTANT;
using game::GLOBAL;
using testing_support::ReelRig;
using testing_support::RiggedGrid;

constexpr int kScatter = CONSTANT::SCATTER;
constexpr int kWild = CONSTANT::WILD;

// The cells of payline `pattern` get `line`; every other visible cell one kind per reel that
// the line does not use, so no other line pays.
RiggedGrid OnPayline(int pattern, std::array<int, 5> line) {
    RiggedGrid grid = RiggedGrid::Visible({5, 6, 7, 1, 2}, {5, 6, 7, 1, 2}, {5, 6, 7, 1, 2});
    const auto& rows = game::LinePattern::allLinePattern[static_cast<std::size_t>(pattern)];
    for (std::size_t reel = 0; reel < 5; ++reel) {
        grid.cells[static_cast<std::size_t>(rows[reel])][reel] = line[reel];
    }
    return grid;
}

// Three scatters across the top row and nothing else that pays: five free spins.
RiggedGrid ThreeScatters() {
    RiggedGrid grid = OnPayline(0, {5, 6, 7, 1, 2});
    grid.cells[2][0] = kScatter;
    grid.cells[2][2] = kScatter;
    grid.cells[2][4] = kScatter;
    return grid;
}

// One run of the game on an offscreen front end, with services of its own.
class Tour {
  public:
    Tour(std::filesystem::path assets, std::filesystem::path out, int width, int height)
        : assets_(std::move(assets)), out_(std::move(out)), width_(width), height_(height) {}

    // `adverts`: with the desktop's house adverts drawn over the game. Their loads take a tenth
    // of a second: long enough that the menu's first show call still finds nothing loaded, as
    // with the real delay.
    bool Open(std::string& error, bool adverts,
              std::chrono::milliseconds advertLoad = std::chrono::milliseconds(100)) {
        // A fresh store every run: one left by an earlier run would have granted its timed
        // bonus already.
        std::filesystem::remove_all(out_ / "data");
        std::filesystem::create_directories(out_ / "data");
        store_ = platform::PrefsStore::Open(out_ / "data" / platform::PrefsStore::kFileName, log_,
                                            error);
        if (!store_) {
            return false;
        }
        // A fixed local time, so the timed bonus and its countdown read the same every run.
        clock_.Set(*platform::DateTime::FromUtc({2026, 12, 23, 18, 0, 0, 0}));
        random_.EnableFallback(7);
        platform::ServiceSet set;
        set.prefs = store_.get();
        set.clock = &clock_;
        set.random = &random_;
        set.log = &log_;
        set.device = &device_;
        set.settings = &settings_;
        if (adverts) {
            settings_.Set("ads.app_id", "house-app");
            settings_.Set("ads.interstitial_unit", "house-interstitial");
            settings_.Set("ads.rewarded_unit", "house-rewarded");
            adverts_ = std::make_unique<platform::DesktopAdvertisingSdk>(
                log_, device_, platform::DesktopAdvertisingSdk::Timing{advertLoad},
                game::MakeHouseAdvert());
            set.ads = adverts_.get();
        }

        platform::SdlBackend::Options options;
        options.width = width_;
        options.height = height_;
        options.offscreen = true;
        options.spritePixelsPerUnit = game::assets::PIXELS_PER_UNIT;
        options.adverts = adverts_.get();
        backend_ = platform::SdlBackend::Create(options, error);
        if (!backend_) {
            return false;
        }
        runtime_ = std::make_unique<runtime::GameRuntime>(*backend_, set,
                                                          runtime::GameRuntime::Options{assets_});
        return true;
    }

    ~Tour() {
        runtime_.reset();
        backend_.reset();
    }

    platform::PrefsStore& store() { return *store_; }
    platform::ScriptedRandom& Random() { return random_; }
    platform::Settings& settings() { return settings_; }
    void Draws(std::initializer_list<int> values) {
        for (int value : values) {
            random_.Push(value);
        }
    }
    platform::DesktopAdvertisingSdk& adverts() { return *adverts_; }
    const platform::CapturedLog& log() const { return log_; }
    platform::Engine& engine() { return runtime_->engine(); }

    void Load(std::string_view scene, int theme) {
        GLOBAL::selectedTheme = theme;
        runtime_->LoadScene(scene);
        rig_ = nullptr;
        if (scene == game::GAME_SCENE) {
            rig_ = &ReelRig::Attach(engine());
        }
        Seconds(1.2);  // side placements settle after a second
    }

    void Seconds(double seconds) {
        const int frames = static_cast<int>(seconds * 60.0 + 0.5);
        for (int i = 0; i < frames; ++i) {
            runtime_->Step();
        }
    }
    // Runs frames until `done` holds, at most `seconds`; false if it never did.
    bool Until(const std::function<bool()>& done, double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0); ++i) {
            if (done()) {
                return true;
            }
            runtime_->Step();
        }
        return done();
    }

    bool Click(std::string_view name) {
        platform::SceneObject* object = engine().Find(name);
        if (object == nullptr || !object->activeInHierarchy() || object->button() == nullptr) {
            std::fprintf(stderr, "screen_tour: no button '%.*s' to press\n",
                         static_cast<int>(name.size()), name.data());
            return false;
        }
        auto handler = object->button()->onClick;
        handler();
        runtime_->Step();
        return true;
    }

    // Presses the line buttons as a player would until `count` lines are chosen.
    bool SetLines(int count) {
        for (int presses = 0; presses < 20 && GLOBAL::selectedLine != count; ++presses) {
            if (!Click(GLOBAL::selectedLine < count ? "LineIncreaseBtn" : "LineDecreaseBtn")) {
                return false;
            }
        }
        return GLOBAL::selectedLine == count;
    }
    void Queue(const RiggedGrid& grid) { rig_->Queue(grid); }
    // A touch released on the named object's centre, and one frame.
    bool Touch(std::string_view name) {
        platform::SceneObject* object = engine().Find(name);
        if (object == nullptr) {
            std::fprintf(stderr, "screen_tour: nothing named '%.*s' to touch\n",
                         static_cast<int>(name.size()), name.data());
            return false;
        }
        const platform::Vector3 at = engine().camera().WorldToScreenPoint(object->position());
        backend_->InjectTouch({at.x, at.y});
        runtime_->Step();
        return true;
    }
    void Spin(const RiggedGrid& grid) {
        rig_->Queue(grid);
        game::SlotMachine::instance->SpinSlotMachine();
    }
    // Touches the top bar's HISTORY button, as a player would, and waits for the panel.
    bool OpenHistory() {
        if (!Touch("HistoryBtn")) {
            return false;
        }
        const bool open = Until(
            [this] {
                platform::SceneObject* panel = engine().Find("HistoryPanel");
                return panel != nullptr && panel->activeInHierarchy();
            },
            1.0);
        if (!open) {
            std::fprintf(stderr, "screen_tour: the history panel did not open\n");
        }
        Seconds(0.2);
        return open;
    }
    bool SpinButtonBack(double seconds = 30.0) {
        return Until([] { return game::SlotMachine::instance->SpinBtn->collider()->enabled; },
                     seconds);
    }

    bool Shot(const std::string& name) {
        std::string error;
        const std::filesystem::path file = out_ / (name + ".png");
        if (!backend_->SavePng(file, error)) {
            std::fprintf(stderr, "screen_tour: %s\n", error.c_str());
            return false;
        }
        // Beside each picture, the texts it shows, for the readability check.
        std::filesystem::path texts = file;
        texts.replace_extension(".texts");
        std::FILE* list = std::fopen(texts.c_str(), "w");
        if (list == nullptr) {
            std::fprintf(stderr, "screen_tour: cannot write %s\n", texts.c_str());
            return false;
        }
        for (const platform::DrawnText& text : backend_->DrawnTexts()) {
            if (text.hidden) {
                continue;
            }
            std::string shown;
            for (char c : text.text) {
                shown += c == '\n' ? std::string("\\n") : std::string(1, c);
            }
            std::fprintf(list, "%d %d %d %d %d %d %d %d %d %d\t%s\n", text.rect.x, text.rect.y,
                         text.rect.w, text.rect.h, text.r, text.g, text.b, text.a,
                         text.shadowed ? 1 : 0, text.outlined ? 1 : 0, shown.c_str());
        }
        const bool written = std::fclose(list) == 0;
        if (!written) {
            std::fprintf(stderr, "screen_tour: cannot write %s\n", texts.c_str());
        }
        std::printf("%s\n", file.c_str());
        return written;
    }

    // A picture of lit paylines, and beside it NAME.lines: the screen rectangle the payline
    // pictures cover ("x y w h") and the numbers of the lines lit, for the check that each can
    // be told apart by more than its colour.
    bool ShotOfLines(const std::string& name) {
        if (!Shot(name)) {
            return false;
        }
        const platform::Camera& camera = engine().camera();
        std::string lit;
        PixelBox box;
        const auto& lines = game::LineManager::instance->Lines;
        for (std::size_t k = 0; k < lines.size(); ++k) {
            if (!lines[k]->activeInHierarchy()) {
                continue;
            }
            lit += " " + std::to_string(k + 1);
            const float scale = camera.pixelsPerUnit() / game::assets::PIXELS_PER_UNIT;
            const float width = static_cast<float>(lines[k]->sprite()->sprite->width) * scale;
            const float height = static_cast<float>(lines[k]->sprite()->sprite->height) * scale;
            const platform::Vector3 at = camera.WorldToScreenPoint(lines[k]->position());
            box = {at.x - width / 2.0f,
                   static_cast<float>(camera.screenHeight()) - at.y - height / 2.0f, width, height};
        }
        std::filesystem::path file = out_ / (name + ".lines");
        std::FILE* list = std::fopen(file.c_str(), "w");
        if (list == nullptr) {
            std::fprintf(stderr, "screen_tour: cannot write %s\n", file.c_str());
            return false;
        }
        std::fprintf(list, "%.1f %.1f %.1f %.1f\n%s\n", box.x, box.y, box.w, box.h, lit.c_str());
        return std::fclose(list) == 0;
    }

  private:
    struct PixelBox {
        float x = 0, y = 0, w = 0, h = 0;  // screen pixels from the top-left corner
    };
    std::filesystem::path assets_;
    std::filesystem::path out_;
    int width_;
    int height_;
    platform::CapturedLog log_;
    platform::SettableClock clock_;
    platform::ScriptedRandom random_;
    platform::FakeDevice device_;
    platform::Settings settings_;
    std::unique_ptr<platform::PrefsStore> store_;
    std::unique_ptr<platform::DesktopAdvertisingSdk> adverts_;
    std::unique_ptr<platform::SdlBackend> backend_;
    std::unique_ptr<runtime::GameRuntime> runtime_;
    ReelRig* rig_ = nullptr;
};

bool PopupShown(game::MachinePopup index) {
    platform::SceneObject* popup = game::SlotMachine::instance->popups[index];
    return popup != nullptr && popup->activeInHierarchy();
}

bool MachineTour(Tour& tour, int theme) {
    const std::string prefix = "theme" + std::to_string(theme) + "-";
    tour.store().SetInt(CONSTANT::GAME_MONEY_STRING, 250000);
    tour.Load(game::GAME_SCENE, theme);
    bool ok = tour.Shot(prefix + "rest");

    // Twenty lines at 100: a few three-of-a-kind wins, small beside the bet, so no popup.
    ok = tour.SetLines(20) && ok;
    RiggedGrid lines = RiggedGrid::Visible({3, 3, 3, 5, 6}, {0, 0, 0, 7, 1}, {4, 4, kWild, 2, 8});
    tour.Spin(lines);
    tour.Seconds(2.0);
    ok = tour.Shot(prefix + "spinning") && ok;
    tour.Seconds(3.6);
    ok = tour.ShotOfLines(prefix + "paylines") && ok;
    ok = tour.SpinButtonBack() && ok;

    // Five of the top kind on one line: more than 200 bets.
    ok = tour.SetLines(1) && ok;
    tour.Spin(OnPayline(0, {8, 8, 8, 8, 8}));
    ok = tour.Until(
             [] { return PopupShown(game::SUPER_WIN_POPUP) || PopupShown(game::MEGA_WIN_POPUP); },
             10.0) &&
         ok;
    tour.Seconds(0.8);
    ok = tour.Shot(prefix + "big-win") && ok;
    ok = tour.SpinButtonBack() && ok;

    // Three scatters: five free spins, the last two paying.
    const RiggedGrid scatters = ThreeScatters();
    tour.Spin(scatters);
    for (int spin = 0; spin < 5; ++spin) {
        // The machine starts the free spins itself; the rig ends each on the next grid.
        tour.Queue(spin < 3 ? OnPayline(0, {5, 6, 7, 1, 2}) : OnPayline(0, {0, 0, 0, 0, 1}));
    }
    ok = tour.Until([] { return PopupShown(game::FREE_SPIN_RESULT_POPUP); }, 60.0) && ok;
    tour.Seconds(0.5);
    ok = tour.Shot(prefix + "free-spin-result") && ok;
    ok = tour.Click("continueGameAfterFreeSpin") && ok;

    // The instruction pages.
    game::SlotMachine::instance->OnInstruction();
    tour.Seconds(0.5);
    ok = tour.Shot(prefix + "instructions-1") && ok;
    ok = tour.Click("nxtButton") && ok;
    ok = tour.Shot(prefix + "instructions-2") && ok;
    ok = tour.Click("nxtButton") && ok;
    ok = tour.Shot(prefix + "instructions-3") && ok;
    ok = tour.Click("nxtButton") && ok;
    ok = tour.Shot(prefix + "instructions-4") && ok;
    game::InstructionManager::instance->OnClose();

    // The history of what was just played: the free spins, the big win and the line wins.
    ok = tour.OpenHistory() && ok;
    ok = tour.Shot(prefix + "history") && ok;
    if (theme == 1) {
        ok = tour.Click("HistoryNext") && ok;
        ok = tour.Shot(prefix + "history-2") && ok;
    }
    return tour.Click("HistoryClose") && ok;
}

// The double-up game after a win: the first card dealt, a right guess with the next card
// dealt and the first on the pile, then the result popup.
bool DoubleUpTour(Tour& tour, int theme) {
    const std::string prefix = "theme" + std::to_string(theme) + "-double-up-";
    tour.store().SetInt(CONSTANT::GAME_MONEY_STRING, 250000);
    tour.Load(game::GAME_SCENE, theme);
    bool ok = tour.SetLines(1);
    tour.Spin(OnPayline(0, {0, 0, 0, 0, 5}));
    ok = tour.Until([] { return game::SlotMachine::instance->DoubleUpBtn->activeInHierarchy(); },
                    10.0) &&
         ok;
    ok = tour.SpinButtonBack() && ok;
    ok = tour.Click("DoubleUpBtn") && ok;
    tour.Seconds(1.0);
    ok = tour.Shot(prefix + "rest") && ok;
    tour.Random().Push(3);
    ok = tour.Click("OnRed2ButtonClicked") && ok;
    tour.Seconds(0.6);
    ok = tour.Shot(prefix + "dealing") && ok;
    tour.Seconds(0.6);
    tour.Random().Push(2);
    ok = tour.Click("OnBlackButtonClicked") && ok;
    tour.Seconds(0.45);
    ok = tour.Shot(prefix + "turned") && ok;
    tour.Seconds(1.0);
    ok = tour.Click("HideDoubleUpPanel") && ok;
    tour.Seconds(0.5);
    ok = tour.Shot(prefix + "result") && ok;
    ok = tour.Click("continueGameAfterPopup") && ok;
    if (theme != 1) {
        return ok;
    }
    // The gambled win in the history, with what the double-up paid.
    ok = tour.SpinButtonBack() && ok;
    ok = tour.OpenHistory() && ok;
    return tour.Shot(prefix + "history") && ok;
}

// A theme's bonus game, opened by three bonus symbols: at rest, in the middle and at its end.
// `game` is the settings value that makes the theme open it.
bool BonusTour(Tour& tour, int theme, const std::string& game) {
    const std::string prefix = "theme" + std::to_string(theme) + "-" + game + "-";
    tour.settings().Set("bonus.theme" + std::to_string(theme), game);
    tour.store().SetInt(CONSTANT::GAME_MONEY_STRING, 250000);
    tour.Load(game::GAME_SCENE, theme);
    bool ok = tour.SetLines(1);
    RiggedGrid bonus = OnPayline(0, {5, 6, 7, 1, 2});
    bonus.cells[1][1] = CONSTANT::BONUS;
    bonus.cells[1][2] = CONSTANT::BONUS;
    bonus.cells[1][3] = CONSTANT::BONUS;
    tour.Spin(bonus);
    const auto panelOpen = [] {
        for (platform::SceneObject* panel : game::SlotMachine::instance->GamePlays) {
            if (panel != nullptr && panel->activeInHierarchy()) {
                return true;
            }
        }
        return false;
    };
    ok = tour.Until(panelOpen, 15.0) && ok;
    // Scripted draws from here on, so every tour shows the same game.
    if (game == "egg_pick") {
        for (int generation = 0; generation < 2; ++generation) {
            tour.Draws({0, 5, 8, 10, 12, 7, 31, 4, 18, 9, 25, 44});
        }
    } else if (game == "number_spin") {
        tour.Draws({1, 3, 6});
    }
    tour.Seconds(0.7);
    ok = tour.Shot(prefix + "rest") && ok;
    if (game == "egg_pick") {
        ok = tour.Touch("allEggs2") && ok;
        tour.Seconds(1.4);
        ok = tour.Touch("allEggs7") && ok;
        tour.Seconds(0.6);
        ok = tour.Shot(prefix + "mid-game") && ok;
        ok = tour.Touch("allEggs9") && ok;
        tour.Seconds(1.6);
        ok = tour.Shot(prefix + "all-open") && ok;
        tour.Seconds(1.8);
    } else if (game == "odd_or_even") {
        tour.Draws({61, 8, 93, 40, 17, 72, 5, 86, 33, 24});
        ok = tour.Click("GamePlays2OnEven") && ok;
        tour.Seconds(1.0);
        ok = tour.Shot(prefix + "mid-game") && ok;
        tour.Seconds(1.7);
        ok = tour.Shot(prefix + "result") && ok;
        // A wrong guess ends the game; it says what it paid before it closes.
        tour.Draws({13, 57, 2, 88, 31, 70, 45, 9, 66, 12});
        ok = tour.Click("GamePlays2OnOdd") && ok;
        tour.Seconds(2.9);
        ok = tour.Shot(prefix + "announced") && ok;
        return ok;
    } else {
        const auto spin = [&tour](int digit) {
            for (int k = 0; k < 11; ++k) {
                tour.Draws({digit});
            }
        };
        spin(7);
        ok = tour.Click("GamePlays3OnHigher") && ok;
        tour.Seconds(1.5);
        ok = tour.Shot(prefix + "mid-game") && ok;
        tour.Seconds(2.0);
        spin(4);
        ok = tour.Click("GamePlays3OnLower") && ok;
        tour.Seconds(3.6);
        ok = tour.Shot(prefix + "two-rungs") && ok;
        spin(2);
        ok = tour.Click("GamePlays3OnHigher") && ok;
        // The strip stops after 201 frames; the wrong guess is said at once.
        tour.Seconds(3.8);
        ok = tour.Shot(prefix + "wrong") && ok;
        tour.Seconds(1.8);
    }
    ok = tour.Shot(prefix + "result") && ok;
    return ok;
}

// The pick-the-card bonus of theme 1: the cards face down, one turning, and its bonus shown.
bool PickTheCardTour(Tour& tour) {
    const std::string prefix = "theme1-pick-the-card-";
    tour.store().SetInt(CONSTANT::GAME_MONEY_STRING, 250000);
    tour.Load(game::GAME_SCENE, 1);
    bool ok = tour.SetLines(1);
    RiggedGrid bonus = OnPayline(0, {5, 6, 7, 1, 2});
    bonus.cells[1][0] = CONSTANT::BONUS;
    bonus.cells[1][2] = CONSTANT::BONUS;
    bonus.cells[1][4] = CONSTANT::BONUS;
    tour.Spin(bonus);
    ok = tour.Until(
             [] {
                 platform::SceneObject* panel = game::SlotMachine::instance->GamePlays[0];
                 return panel->activeInHierarchy();
             },
             12.0) &&
         ok;
    tour.Seconds(0.3);
    ok = tour.Shot(prefix + "rest") && ok;
    tour.Random().Push(0);
    ok = tour.Touch("Card3") && ok;
    tour.Seconds(0.45);
    ok = tour.Shot(prefix + "turning") && ok;
    tour.Seconds(0.6);
    ok = tour.Shot(prefix + "result") && ok;
    tour.Seconds(2.0);
    ok = tour.Shot(prefix + "paid") && ok;
    ok = tour.Click("hideBounsPopup") && ok;
    // The spin in the history, with the bonus game it opened and what that paid.
    ok = tour.SpinButtonBack() && ok;
    ok = tour.OpenHistory() && ok;
    return tour.Shot(prefix + "history") && ok;
}

// What the machine tells the player: a spin refused for lack of credit, the level-up message
// that waits for a touch, and the result of a free-spin run that won nothing.
bool MessagesTour(Tour& tour) {
    const std::string prefix = "theme1-";
    tour.store().SetInt(CONSTANT::GAME_MONEY_STRING, 600);
    tour.store().SetFloat(CONSTANT::CURRENT_DIAMOND_SCALE_STRING, 0.999f);
    tour.Load(game::GAME_SCENE, 1);
    bool ok = tour.Click("SpinBtn");
    tour.Seconds(0.3);
    ok = tour.Shot(prefix + "refused-spin") && ok;
    ok = tour.Click("MessagePopupClose") && ok;
    // The bar all but full, its progress written over it on a touch.
    ok = tour.Touch("ProgressBar") && ok;
    tour.Seconds(0.2);
    ok = tour.Shot(prefix + "level-bar-readout") && ok;

    // Five lines at 100 fill the last of the bar; the level rises when the spin is over.
    ok = tour.SetLines(5) && ok;
    tour.Spin(OnPayline(0, {5, 6, 7, 1, 2}));
    ok = tour.Until([] { return game::ProgressBar::instance->ProgressText->activeInHierarchy(); },
                    10.0) &&
         ok;
    tour.Seconds(0.5);
    ok = tour.Shot(prefix + "level-up") && ok;
    ok = tour.Click("ProgressTextContinue") && ok;

    const RiggedGrid scatters = ThreeScatters();
    tour.Spin(scatters);
    for (int spin = 0; spin < 5; ++spin) {
        tour.Queue(OnPayline(0, {5, 6, 7, 1, 2}));
    }
    ok = tour.Until([] { return PopupShown(game::FREE_SPIN_RESULT_POPUP); }, 60.0) && ok;
    tour.Seconds(0.5);
    ok = tour.Shot(prefix + "free-spin-result-0") && ok;
    return tour.Click("continueGameAfterFreeSpin") && ok;
}

// A first start on an empty store: the main menu, and the quit confirmation with its note that
// the bonus timer has just begun.
bool FirstStartTour(Tour& tour) {
    tour.Load(game::MAIN_MENU_SCENE, 1);
    bool ok = tour.Shot("menu");
    game::MenuManager::instance->ShowConfirmationWindow();  // what the back key does here
    tour.Seconds(0.5);
    return tour.Shot("menu-quit") && ok;
}

// A start five hours after the bonus period began: the bonus popup greets the player; then the
// theme selection and a locked theme's message.
bool ReturningTour(Tour& tour) {
    const platform::DateTime now = platform::Services::clock().Now();
    tour.store().SetString(game::stored_keys::PERIOD_START,
                           platform::EncodeLocalInstant(now - platform::TimeSpan::FromHours(5)));
    tour.Load(game::MAIN_MENU_SCENE, 1);
    bool ok = tour.Shot("menu-bonus");
    ok = tour.Click("BonusPopupOk") && ok;
    ok = tour.Click("PlayButton") && ok;
    tour.Seconds(0.5);
    ok = tour.Shot("menu-themes") && ok;
    ok = tour.Click("Theme2") && ok;
    tour.Seconds(0.5);
    return tour.Shot("menu-locked-theme") && ok;
}

// The house adverts over the menu: the interstitial that pressing play shows, with its close
// button, and the rewarded video part way through. Their loads run on the advert worker, in
// real time, so the tour waits until the advert says it has loaded.
bool AdvertTour(Tour& tour) {
    tour.Load(game::MAIN_MENU_SCENE, 1);
    const auto waitShowing = [&tour](const char* button, std::string_view loaded) {
        // Pressing play leaves the menu whether or not an advert shows, so nothing is pressed
        // before the load is done; frames run meanwhile, as they would, to hand the loaded
        // events to the game. A minute is far past any load; it only ends a tour that hangs.
        const auto limit = std::chrono::steady_clock::now() + std::chrono::minutes(1);
        while (!tour.log().contains(loaded) && std::chrono::steady_clock::now() < limit) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            tour.Seconds(1.0 / 60.0);
        }
        if (!tour.log().contains(loaded)) {
            std::fprintf(stderr, "screen_tour: no '%.*s' within a minute\n",
                         static_cast<int>(loaded.size()), loaded.data());
            return false;
        }
        for (int attempt = 0; attempt < 200 && !tour.adverts().Showing(); ++attempt) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            tour.Click(button);  // a press with nothing loaded only loads; the next one shows
        }
        return tour.adverts().Showing().has_value();
    };
    bool ok = waitShowing("PlayButton", "adverts: interstitial loaded");
    tour.Seconds(3.2);
    ok = tour.Shot("advert-interstitial") && ok;
    tour.adverts().PressClose();
    tour.Seconds(0.2);
    ok = !tour.adverts().Showing() && ok;
    ok = tour.Click("ThemeBackButton") && ok;
    ok = waitShowing("RewardedVideoButton", "HandleRewardBasedVideoLoaded event received") && ok;
    tour.Seconds(3.5);
    return tour.Shot("advert-video") && ok;
}

// How wins are celebrated: the biggest band's banner counting its amount up under every coin
// shower, the WIN box holding a free-spin run's total, and a wrong guess in the double-up.
bool CelebrationsTour(Tour& tour) {
    const std::string prefix = "theme1-";
    tour.store().SetInt(CONSTANT::GAME_MONEY_STRING, 250000);
    tour.Load(game::GAME_SCENE, 1);
    bool ok = tour.SetLines(20);
    tour.Spin(RiggedGrid::Visible({8, 8, 8, 8, 8}, {8, 8, 8, 8, 8}, {8, 8, 8, 8, 8}));
    ok = tour.Until([] { return PopupShown(game::MEGA_WIN_POPUP); }, 10.0) && ok;
    tour.Seconds(1.2);
    ok = tour.Shot(prefix + "mega-win") && ok;
    ok = tour.SpinButtonBack() && ok;

    // Three scatters, then free spins of which the second and third pay: the WIN box shows the
    // run's total so far.
    const RiggedGrid scatters = ThreeScatters();
    ok = tour.SetLines(1) && ok;
    tour.Spin(scatters);
    for (int spin = 0; spin < 5; ++spin) {
        tour.Queue(spin == 0 ? OnPayline(0, {5, 6, 7, 1, 2}) : OnPayline(0, {0, 0, 0, 0, 1}));
    }
    ok = tour.Until([] { return game::SlotMachine::instance->spinsStarted == 5; }, 60.0) && ok;
    tour.Seconds(2.0);
    ok = tour.Shot(prefix + "free-spins-run-total") && ok;
    ok = tour.Until([] { return PopupShown(game::FREE_SPIN_RESULT_POPUP); }, 60.0) && ok;
    ok = tour.Click("continueGameAfterFreeSpin") && ok;
    ok = tour.SpinButtonBack() && ok;

    // A win to gamble, and a wrong colour: the word on the card at once.
    tour.Spin(OnPayline(0, {0, 0, 0, 0, 5}));
    ok = tour.Until([] { return game::SlotMachine::instance->DoubleUpBtn->activeInHierarchy(); },
                    10.0) &&
         ok;
    ok = tour.SpinButtonBack() && ok;
    ok = tour.Click("DoubleUpBtn") && ok;
    tour.Seconds(1.0);
    tour.Random().Push(1);
    ok = tour.Click("OnBlackButtonClicked") && ok;
    tour.Seconds(0.7);
    ok = tour.Shot(prefix + "double-up-wrong") && ok;
    return ok;
}

// An egg pick at the bottom bet whose picks multiply to 300 bets: the bonus win in the biggest
// band.
bool BonusBandTour(Tour& tour) {
    tour.settings().Set("bonus.theme2", "egg_pick");
    tour.store().SetInt(CONSTANT::GAME_MONEY_STRING, 250000);
    tour.Load(game::GAME_SCENE, 2);
    bool ok = tour.SetLines(1);
    RiggedGrid bonus = OnPayline(0, {5, 6, 7, 1, 2});
    bonus.cells[1][1] = CONSTANT::BONUS;
    bonus.cells[1][2] = CONSTANT::BONUS;
    bonus.cells[1][3] = CONSTANT::BONUS;
    tour.Spin(bonus);
    ok = tour.Until([] { return game::SlotMachine::instance->GamePlays[1]->activeInHierarchy(); },
                    15.0) &&
         ok;
    // Each generation: the eggs holding 1 (0, 1, 5 and 6), then the others' numbers in order.
    for (int generation = 0; generation < 2; ++generation) {
        tour.Draws({0, 1, 5, 6, 40, 30, 25, 12, 18, 9, 21, 44});
    }
    tour.Seconds(0.7);
    for (const char* egg : {"allEggs2", "allEggs3", "allEggs4"}) {
        ok = tour.Touch(egg) && ok;
        tour.Seconds(1.6);
    }
    ok = tour.Until([] { return game::GuiManager::instance->winPopUp->activeInHierarchy(); },
                    10.0) &&
         ok;
    tour.Seconds(1.0);
    return tour.Shot("theme2-egg_pick-mega-win") && ok;
}

// A start after the last run ended with a double-up stake out: the player is told it is back.
bool CreditedBackTour(Tour& tour) {
    tour.store().SetInt(CONSTANT::GAME_MONEY_STRING, 250000);
    tour.store().SetLong(game::stored_keys::DOUBLE_UP_STAKE, 1500);
    tour.Load(game::GAME_SCENE, 1);
    return tour.Shot("theme1-credited-back");
}

// The history of a store where nothing has been played yet.
bool EmptyHistoryTour(Tour& tour) {
    tour.Load(game::GAME_SCENE, 3);
    return tour.OpenHistory() && tour.Shot("theme3-history-empty");
}

// The menu while the rewarded video is still loading (the load is made slow here).
bool VideoLoadingTour(Tour& tour) {
    tour.Load(game::MAIN_MENU_SCENE, 1);
    return tour.Shot("menu-video-loading");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3 || argc > 4) {
        std::fprintf(stderr, "usage: screen_tour ASSETS OUTDIR [WxH]\n");
        return 2;
    }
    int width = 1280;
    int height = 720;
    if (argc == 4) {
        const std::string_view size = argv[3];
        const std::size_t x = size.find('x');
        if (x == std::string_view::npos ||
            std::from_chars(size.data(), size.data() + x, width).ec != std::errc{} ||
            std::from_chars(size.data() + x + 1, size.data() + size.size(), height).ec !=
                std::errc{}) {
            std::fprintf(stderr, "screen_tour: the size must look like 1600x720\n");
            return 2;
        }
    }
    const std::filesystem::path out = argv[2];
    // Each part of the tour is a fresh run of the program with a store of its own.
    const auto run = [&](const std::string& folder, const std::function<bool(Tour&)>& part,
                         bool adverts = false) {
        Tour tour(argv[1], out / folder, width, height);
        std::string error;
        if (!tour.Open(error, adverts)) {
            std::fprintf(stderr, "screen_tour: %s\n", error.c_str());
            return false;
        }
        return part(tour);
    };
    bool ok = true;
    for (int theme = 1; theme <= 3; ++theme) {
        ok = run("theme" + std::to_string(theme),
                 [theme](Tour& tour) { return MachineTour(tour, theme); }) &&
             ok;
    }
    for (int theme = 1; theme <= 3; ++theme) {
        ok = run("theme" + std::to_string(theme) + "-double-up",
                 [theme](Tour& tour) { return DoubleUpTour(tour, theme); }) &&
             ok;
    }
    const std::pair<int, const char*> bonusGames[] = {
        {2, "egg_pick"}, {1, "odd_or_even"}, {3, "number_spin"}};
    for (const auto& entry : bonusGames) {
        // Not a structured binding: Clang 14 cannot capture one in a lambda.
        const int theme = entry.first;
        const char* const game = entry.second;
        ok = run(std::string("bonus-") + game,
                 [theme, game](Tour& tour) { return BonusTour(tour, theme, game); }) &&
             ok;
    }
    ok = run("theme1-pick-the-card", PickTheCardTour) && ok;
    ok = run("messages", MessagesTour) && ok;
    ok = run("first-start", FirstStartTour) && ok;
    ok = run("returning", ReturningTour) && ok;
    ok = run("adverts", AdvertTour, true) && ok;
    ok = run("celebrations", CelebrationsTour) && ok;
    ok = run("bonus-band", BonusBandTour) && ok;
    ok = run("credited-back", CreditedBackTour) && ok;
    ok = run("empty-history", EmptyHistoryTour) && ok;
    {
        Tour tour(argv[1], out / "video-loading", width, height);
        std::string error;
        ok = tour.Open(error, true, std::chrono::minutes(10)) && VideoLoadingTour(tour) && ok;
    }
    return ok ? 0 : 1;
}
