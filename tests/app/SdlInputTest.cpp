/*
 * Feeds hand-made SDL events to SdlInput and checks the engine input that comes out of each frame.
 * The small builders fill in an event, and Frame passes a list of them to Handle and closes the
 * frame with EndFrame. Which finger leads and whether the game is paused carry over between
 * frames, so tests of those reuse one SdlInput across several calls. Window positions count down
 * from the top, engine positions count up from the bottom.
 */
#include "platform/backends/sdl/SdlInput.h"

#include <gtest/gtest.h>

#include <vector>

namespace platform {
namespace {

// A 1280x720 window drawn at twice its size, as on a high-DPI screen.
constexpr WindowGeometry kHighDpi{1280, 720, 2560, 1440};
constexpr WindowGeometry kPlain{1280, 720, 1280, 720};

SDL_Event MouseUp(int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONUP;
    e.button.button = button;
    e.button.which = which;
    e.button.x = x;
    e.button.y = y;
    return e;
}

// SDL gives finger positions as fractions of the window from 0 to 1, unlike the window coordinates
// of mouse events.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event Key(SDL_Keycode sym, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat;
    return e;
}

SDL_Event Window(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

SDL_Event Of(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    return e;
}

// EndFrame has to follow the last event, since a pause and a return within one frame cancel out
// and can be judged only when the frame is complete.
Input Frame(SdlInput& input, const std::vector<SDL_Event>& events,
            const WindowGeometry& g = kPlain) {
    Input frame;
    for (const SDL_Event& e : events) {
        input.Handle(e, g, frame);
    }
    input.EndFrame(frame);
    return frame;
}

TEST(SdlInputTest, MouseReleaseBecomesATouchInEnginePixelsFromTheBottomLeft) {
    struct Case {
        const char* name;
        WindowGeometry geometry;
        int x, y;
        Vector2 expected;
    };
    // In the high-DPI row both axes double: x is 100 * 2 = 200, and y is 1440 - 20 * 2 = 1400
    // because the engine measures from the bottom.
    const Case cases[] = {
        {"top-left corner", kPlain, 0, 0, {0.0f, 720.0f}},
        {"bottom-right", kPlain, 1280, 720, {1280.0f, 0.0f}},
        {"centre", kPlain, 640, 360, {640.0f, 360.0f}},
        {"high-DPI doubles", kHighDpi, 100, 20, {200.0f, 1400.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SdlInput input;
        const Input frame = Frame(input, {MouseUp(c.x, c.y)}, c.geometry);
        ASSERT_TRUE(frame.touchReleased);
        EXPECT_EQ(*frame.touchReleased, c.expected);
        // Converting the expected point back must give the original mouse position, which ties the
        // two directions of the conversion together.
        const Vector2 back = SdlInput::ScreenToWindow(c.expected, c.geometry);
        EXPECT_FLOAT_EQ(back.x, static_cast<float>(c.x));
        EXPECT_FLOAT_EQ(back.y, static_cast<float>(c.y));
    }
}

TEST(SdlInputTest, OnlyTheLeftButtonAndRealMiceTouch) {
    SdlInput input;
    EXPECT_FALSE(Frame(input, {MouseUp(5, 5, SDL_BUTTON_RIGHT)}).touchReleased);
    // A touch screen reports each touch as a mouse click too; the finger event carries it.
    EXPECT_FALSE(Frame(input, {MouseUp(5, 5, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID)}).touchReleased);
}

TEST(SdlInputTest, TheFirstFingerDownIsThePrimaryTouch) {
    SdlInput input;
    const Input frame =
        Frame(input,
              {Finger(SDL_FINGERDOWN, 7, 0.25f, 0.5f), Finger(SDL_FINGERDOWN, 8, 0.9f, 0.9f),
               Finger(SDL_FINGERUP, 8, 0.9f, 0.9f)},
              kHighDpi);
    EXPECT_FALSE(frame.touchReleased) << "a second finger is not the player's touch";
    // Finger 7 went down in the previous frame and is still remembered as the primary one. Its
    // release lands at 0.25 * 2560 = 640 across and (1 - 0.25) * 1440 = 1080 up.
    const Input release = Frame(input, {Finger(SDL_FINGERUP, 7, 0.25f, 0.25f)}, kHighDpi);
    ASSERT_TRUE(release.touchReleased);
    EXPECT_EQ(*release.touchReleased, (Vector2{640.0f, 1080.0f}));
}

TEST(SdlInputTest, EscapeAndTheAndroidBackKeyAreTheBackKeyButNotTheirRepeats) {
    SdlInput input;
    EXPECT_TRUE(Frame(input, {Key(SDLK_ESCAPE)}).backKeyDown);
    EXPECT_TRUE(Frame(input, {Key(SDLK_AC_BACK)}).backKeyDown);
    EXPECT_FALSE(Frame(input, {Key(SDLK_ESCAPE, 1)}).backKeyDown);
    EXPECT_FALSE(Frame(input, {Key(SDLK_SPACE)}).backKeyDown);
    EXPECT_TRUE(Frame(input, {Of(SDL_QUIT)}).quitRequested);
}

TEST(SdlInputTest, PauseIsReportedOncePerChangeAndCancelsWithinAFrame) {
    SdlInput input;
    EXPECT_EQ(Frame(input, {Window(SDL_WINDOWEVENT_MINIMIZED)}).pause, std::optional<bool>(true));
    EXPECT_TRUE(input.paused());
    // A frame without a change reports nothing, even though the game is still paused.
    EXPECT_EQ(Frame(input, {}).pause, std::nullopt);
    EXPECT_EQ(Frame(input, {Window(SDL_WINDOWEVENT_RESTORED)}).pause, std::optional<bool>(false));
    EXPECT_EQ(Frame(input, {Of(SDL_APP_WILLENTERBACKGROUND)}).pause, std::optional<bool>(true));
    EXPECT_EQ(Frame(input, {Of(SDL_APP_DIDENTERFOREGROUND)}).pause, std::optional<bool>(false));
    EXPECT_EQ(
        Frame(input, {Window(SDL_WINDOWEVENT_MINIMIZED), Window(SDL_WINDOWEVENT_RESTORED)}).pause,
        std::nullopt);
    // Restoring a maximised window is not coming back from the background.
    EXPECT_EQ(Frame(input, {Window(SDL_WINDOWEVENT_RESTORED)}).pause, std::nullopt);
}

}  // namespace
}  // namespace platform
