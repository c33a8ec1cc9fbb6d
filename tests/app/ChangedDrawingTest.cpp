// Drawing only what changed must give the picture of drawing everything, pixel for pixel. One
// game runs with three offscreen front ends behind it: one drawing every picture (the reference,
// drawn only when compared, since it keeps nothing from frame to frame), one drawing what changed
// over the screen's own pixels and one doing so over a canvas. Frames are compared all through
// the moments that change most: the machine at rest, spinning, with paylines lit and blinking,
// and with a win popup growing while its count runs up.

#include <SDL.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/machine/SlotMachine.h"
#include "game/scenes/AssetCatalog.h"
#include "game/scenes/Scenes.h"
#include "game/state/CONSTANT.h"
#include "game/state/GLOBAL.h"
#include "game/state/LinePattern.h"
#include "platform/Services.h"
#include "platform/backends/sdl/SdlBackend.h"
#include "platform/clock/SettableClock.h"
#include "platform/core/Backend.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/device/FakeDevice.h"
#include "platform/log/CapturedLog.h"
#include "platform/random/ScriptedRandom.h"
#include "platform/settings/Settings.h"
#include "platform/store/PrefsStore.h"
#include "runtime/GameRuntime.h"
#include "support/ReelRig.h"
#include "support/TempDir.h"

namespace {

using game::CONSTANT;
using game::GLOBAL;
using testing_support::ReelRig;
using testing_support::RiggedGrid;

// Every frame of the engine goes to each front end; the reference only when asked.
class SideBySide : public platform::Backend {
  public:
    // The three front ends are borrowed by reference, so they have to outlive this object;
    // TearDown drops it before any of them.
    SideBySide(platform::SdlBackend& screen, platform::SdlBackend& canvas,
               platform::SdlBackend& reference)
        : screen_(screen), canvas_(canvas), reference_(reference) {}

    // Input, frame time, screen size, sound and the end of a frame come from the screen front end
    // alone. The engine therefore sees one backend and one passage of time, however many pictures
    // are drawn of each frame.
    void PollInput(platform::Input& input) override { screen_.PollInput(input); }
    float FrameDeltaSeconds() override { return screen_.FrameDeltaSeconds(); }
    void ScreenSize(int& w, int& h) const override { screen_.ScreenSize(w, h); }
    platform::AudioDevice& audio() override { return screen_.audio(); }
    // All the front ends draw the same state of the engine within one step, so a difference
    // between their pictures comes from the way of drawing. The two that draw changes must get
    // every frame, compared or not, because each picture builds on the one before.
    void Render(platform::Engine& engine) override {
        screen_.Render(engine);
        canvas_.Render(engine);
        if (drawReference_) {
            reference_.Render(engine);
        }
    }
    void EndFrame(int targetFrameRate) override { screen_.EndFrame(targetFrameRate); }

    bool drawReference_ = false;

  private:
    platform::SdlBackend& screen_;
    platform::SdlBackend& canvas_;
    platform::SdlBackend& reference_;
};

// The parameter is the size of the offscreen picture, width then height.
class ChangedDrawingTest : public ::testing::TestWithParam<std::array<int, 2>> {
  protected:
    void SetUp() override {
        const char* assets = std::getenv("SLOTS_ASSET_DIR");
        ASSERT_NE(assets, nullptr) << "run through CTest, which names the baked asset folder";
        std::string error;
        store_ =
            platform::PrefsStore::Open(temp_.path() / platform::PrefsStore::kFileName, log_, error);
        ASSERT_TRUE(store_) << error;
        random_.EnableFallback(11);
        // The set holds plain pointers to the fixture's members, which stay in place until the
        // runtime is gone.
        platform::ServiceSet set;
        set.prefs = store_.get();
        set.clock = &clock_;
        set.random = &random_;
        set.log = &log_;
        set.device = &device_;
        set.settings = &settings_;

        // One options object makes all three front ends, with flags switched between the calls, so
        // they share size, scale and everything else not set below.
        platform::SdlBackend::Options options;
        options.width = GetParam()[0];
        options.height = GetParam()[1];
        options.offscreen = true;
        options.spritePixelsPerUnit = game::assets::PIXELS_PER_UNIT;
        screen_ = platform::SdlBackend::Create(options, error);
        ASSERT_TRUE(screen_) << error;
        options.keepInCanvas = true;
        canvas_ = platform::SdlBackend::Create(options, error);
        ASSERT_TRUE(canvas_) << error;
        // Switched off again so that the reference differs from the screen front end in
        // drawEverything alone.
        options.keepInCanvas = false;
        options.drawEverything = true;
        reference_ = platform::SdlBackend::Create(options, error);
        ASSERT_TRUE(reference_) << error;
        sides_ = std::make_unique<SideBySide>(*screen_, *canvas_, *reference_);
        runtime_ = std::make_unique<runtime::GameRuntime>(*sides_, set,
                                                          runtime::GameRuntime::Options{assets});
    }

    // Users go before what they use: the runtime refers to sides_, and sides_ to the three front
    // ends. This also runs when an assertion stopped SetUp halfway; resetting a pointer that was
    // never filled does nothing.
    void TearDown() override {
        runtime_.reset();
        sides_.reset();
        reference_.reset();
        canvas_.reset();
        screen_.reset();
    }

    void LoadMachine(int theme) {
        // The balance and theme are written before the scene is loaded, so they are in place when
        // its objects start.
        store_->SetInt(CONSTANT::GAME_MONEY_STRING, 250000);
        GLOBAL::selectedTheme = theme;
        ASSERT_TRUE(runtime_->LoadScene(game::GAME_SCENE));
        rig_ = &ReelRig::Attach(runtime_->engine());
    }

    // Runs `frames` frames, comparing every `every`-th one.
    void Run(int frames, int every, const std::string& moment) {
        // Counting from 1 puts the comparison at the end of each group: 72 frames with every = 4
        // compare frames 4, 8 and so on to 72, which is 18 comparisons.
        for (int i = 1; i <= frames; ++i) {
            Frame(i % every == 0, moment);
        }
    }
    // Runs frames until `done`, at most `seconds`, comparing every `every`-th one.
    bool RunUntil(const std::function<bool()>& done, double seconds, int every,
                  const std::string& moment) {
        // A second is counted as 60 frames, so a limit of 20.0 allows 1200 steps. The condition is
        // tested before each step, and no frame runs if it already holds.
        for (int i = 1; i <= static_cast<int>(seconds * 60.0); ++i) {
            if (done()) {
                return true;
            }
            Frame(i % every == 0, moment);
        }
        // Asked once more, so that a condition met by the very last frame still counts.
        return done();
    }
    void Frame(bool compare, const std::string& moment) {
        // Raised for this one step only; Render reads it while Step runs, and the reference's
        // picture is then of the same frame as the other two.
        sides_->drawReference_ = compare;
        runtime_->Step();
        sides_->drawReference_ = false;
        ++frame_;
        if (compare) {
            ExpectSame(*screen_, "over the screen", moment);
            ExpectSame(*canvas_, "over a canvas", moment);
            // Counts frames, not pictures: each compared frame checks both ways of drawing
            // changes.
            ++compared_;
        }
    }

    void ExpectSame(platform::SdlBackend& changes, const char* way, const std::string& moment) {
        SDL_Surface* expected = reference_->offscreenPicture();
        SDL_Surface* actual = changes.offscreenPicture();
        ASSERT_NE(expected, nullptr);
        ASSERT_NE(actual, nullptr);
        ASSERT_EQ(expected->w, actual->w);
        ASSERT_EQ(expected->h, actual->h);
        long long differing = 0;
        // The box around the differences starts inside out, so the first differing pixel sets all
        // four sides. A single one at x 10, y 5 gives 10..10 and 5..5.
        int left = expected->w;
        int top = expected->h;
        int right = -1;
        int bottom = -1;
        for (int y = 0; y < expected->h; ++y) {
            // The pitch is a row's length in bytes and may include padding, so the row is found by
            // byte offset before its pixels are read as 32-bit values.
            const auto* want = reinterpret_cast<const Uint32*>(
                static_cast<const Uint8*>(expected->pixels) + y * expected->pitch);
            const auto* got = reinterpret_cast<const Uint32*>(
                static_cast<const Uint8*>(actual->pixels) + y * actual->pitch);
            for (int x = 0; x < expected->w; ++x) {
                // The whole 32-bit value is compared with no tolerance, so one step in one channel
                // counts as a difference.
                if (want[x] != got[x]) {
                    ++differing;
                    left = std::min(left, x);
                    right = std::max(right, x);
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
            }
        }
        if (differing == 0) {
            return;
        }
        // The first difference is kept as pictures to look at; later ones are only counted.
        std::string pictures;
        if (failures_ == 0) {
            const std::filesystem::path kept = std::filesystem::temp_directory_path() /
                                               ("changed-drawing-frame" + std::to_string(frame_));
            std::filesystem::create_directories(kept);
            std::string error;
            reference_->SavePng(kept / "everything.png", error);
            changes.SavePng(kept / "changes.png", error);
            pictures = " (pictures in " + kept.string() + ")";
        }
        ++failures_;
        // Only the first four failures are written out, to keep the log readable when every frame
        // differs; failures_ goes on counting for the check at the end of the test.
        if (failures_ <= 4) {
            ADD_FAILURE() << "drawing what changed " << way << " differs " << moment << " in frame "
                          << frame_ << ": " << differing << " pixels within x " << left << ".."
                          << right << ", y " << top << ".." << bottom << pictures;
        }
    }

    bool PopupShown(int index) {
        platform::SceneObject* popup = game::SlotMachine::instance->popups[index];
        return popup != nullptr && popup->activeInHierarchy();
    }
    bool SpinButtonBack() { return game::SlotMachine::instance->SpinBtn->collider()->enabled; }
    // Presses the buttons the player would, one frame per press, until the count is reached. The
    // limit of 20 presses keeps a button that has no effect from looping forever, and the last
    // assertion then reports it.
    void SetLines(int count) {
        for (int presses = 0; presses < 20 && GLOBAL::selectedLine != count; ++presses) {
            platform::SceneObject* button = runtime_->engine().Find(
                GLOBAL::selectedLine < count ? "LineIncreaseBtn" : "LineDecreaseBtn");
            ASSERT_NE(button, nullptr);
            // Copied before it is called, so the handler stays alive even if the press changes the
            // button's own.
            auto handler = button->button()->onClick;
            handler();
            Frame(true, "choosing lines");
        }
        ASSERT_EQ(GLOBAL::selectedLine, count);
    }

    // Members are destroyed in reverse order, so the store, which TearDown leaves alone, goes
    // before the log and the folder it was opened with.
    testing_support::TempDir temp_;
    platform::CapturedLog log_;
    platform::SettableClock clock_;
    platform::ScriptedRandom random_;
    platform::FakeDevice device_;
    platform::Settings settings_;
    std::unique_ptr<platform::PrefsStore> store_;
    std::unique_ptr<platform::SdlBackend> screen_;
    std::unique_ptr<platform::SdlBackend> canvas_;
    std::unique_ptr<platform::SdlBackend> reference_;
    std::unique_ptr<SideBySide> sides_;
    std::unique_ptr<runtime::GameRuntime> runtime_;
    // Not owned; null until LoadMachine attaches the rig to the loaded scene.
    ReelRig* rig_ = nullptr;
    long frame_ = 0;
    int compared_ = 0;
    int failures_ = 0;
};

TEST_P(ChangedDrawingTest, TheMachineLooksTheSameAtRestSpinningWithPaylinesAndWithAPopup) {
    LoadMachine(1);
    Run(72, 4, "as the screen settles");
    SetLines(20);

    // Wins on several lines, small beside the bet: paylines lit one after another, blinking.
    const RiggedGrid lines =
        RiggedGrid::Visible({3, 3, 3, 5, 6}, {0, 0, 0, 7, 1}, {4, 4, CONSTANT::WILD, 2, 8});
    // Queued before the spin starts, so that this spin lands on it. Each row opens with three that
    // match, the last with the wild as its third, and the fourth symbol breaks the run.
    rig_->Queue(lines);
    game::SlotMachine::instance->SpinSlotMachine();
    Run(300, 3, "while the reels spin and the paylines show");
    ASSERT_TRUE(RunUntil([this] { return SpinButtonBack(); }, 20.0, 5, "after the win"));

    // Five of the top kind on one line: a popup grows over the reels while its count runs up.
    SetLines(1);
    const auto& row = game::LinePattern::allLinePattern[0];
    RiggedGrid top = RiggedGrid::Visible({5, 6, 7, 1, 2}, {5, 6, 7, 1, 2}, {5, 6, 7, 1, 2});
    for (std::size_t reel = 0; reel < 5; ++reel) {
        // The pattern gives the row the line crosses on each reel, while cells are indexed by row
        // first and reel second. The grid underneath has 5, 6 and 7 on the first three reels, so
        // it brings no run of its own.
        top.cells[static_cast<std::size_t>(row[reel])][reel] = 8;
    }
    rig_->Queue(top);
    game::SlotMachine::instance->SpinSlotMachine();
    // Either popup ends the wait, and the closer comparison of every second frame begins as soon
    // as one is active.
    ASSERT_TRUE(
        RunUntil([this] { return PopupShown(3) || PopupShown(2); }, 10.0, 6, "before the popup"));
    Run(90, 2, "while the popup grows and counts");
    ASSERT_TRUE(RunUntil([this] { return SpinButtonBack(); }, 30.0, 7, "as the popup goes"));
    Run(30, 3, "at rest again");

    // Guards against a run that passes because little was compared. The fixed runs alone give 18 +
    // 100 + 45 + 10 = 173 comparisons.
    EXPECT_GT(compared_, 150);
    EXPECT_EQ(failures_, 0);
}

// At the design size pictures are copied as they are; at other sizes they are resized first,
// and some are stretched while drawn.
INSTANTIATE_TEST_SUITE_P(Sizes, ChangedDrawingTest,
                         ::testing::Values(std::array<int, 2>{1280, 720},
                                           std::array<int, 2>{1920, 1080}),
                         [](const auto& info) {
                             // Gives names such as 1280x720; GoogleTest takes only letters, digits
                             // and underscores here.
                             return std::to_string(info.param[0]) + "x" +
                                    std::to_string(info.param[1]);
                         });

}  // namespace
