// Desktop play from the keyboard, through the real machine screen.
#include <gtest/gtest.h>

#include "game/machine/MachineFixture.h"
#include "game/menus/MessagePopupScript.h"

namespace {

using namespace machine_testing;
using platform::Key;

// Each helper press goes through the same key path as a real one, so these tests cover both the
// mapping of keys and the moments when the screen refuses them.
class KeyboardControlsTest : public MachineFixture {
  protected:
    // The injected key takes effect in the single frame that is stepped here, so the checks after
    // a press see its result.
    void Press(Key key) {
        h->backend().InjectKey(key);
        h->Step();
    }
};

TEST_F(KeyboardControlsTest, SpaceSpinsArrowsChangeLinesAndBetAndNothingWhileTheReelsTurn) {
    Press(Key::Right);  // 11 lines
    Press(Key::Up);     // 150
    Press(Key::Left);
    Press(Key::Left);  // 9 lines
    EXPECT_EQ(GLOBAL::selectedLine, 9);
    EXPECT_EQ(GLOBAL::selectedbet, 150);
    Press(Key::Down);
    EXPECT_EQ(GLOBAL::selectedbet, 100);

    rig->Queue(Losing());
    // This spin starts from a key and not through PressSpin, so the start frame has to be noted by
    // hand; RunToFrame counts from it.
    spinFrame = frame();
    Press(Key::Confirm);
    EXPECT_EQ(Stored(), 100000 - 900);
    EXPECT_FALSE(SpinTouchable());
    // A second accepted press would take another 9 x 100 = 900 from the store.
    Press(Key::Confirm);
    Press(Key::Right);
    EXPECT_EQ(Stored(), 100000 - 900) << "the reels are turning";
    EXPECT_EQ(GLOBAL::selectedLine, 9);

    RunToFrame(kGridFrame + 10);
    ASSERT_TRUE(SpinTouchable());
    rig->Queue(Losing());
    Press(Key::Confirm);  // Enter comes in as the same key
    EXPECT_EQ(Stored(), 100000 - 1800);
}

TEST_F(KeyboardControlsTest, TheSameKeyStopsARunOfAutomaticSpins) {
    ASSERT_TRUE(h->Touch("AutoSpinBtn"));
    // The grid must be queued before the option is touched, because that touch starts the run's
    // first spin, which costs 10 x 100 = 1000.
    rig->Queue(Losing());
    ASSERT_TRUE(h->Touch("autoSpinOptions0"));
    ASSERT_TRUE(h->IsActive("StopBtn"));
    Press(Key::Confirm);
    EXPECT_FALSE(h->IsActive("StopBtn"));
    EXPECT_EQ(GLOBAL::autoSpin, 0);
    EXPECT_EQ(Stored(), 100000 - 1000) << "the key stopped the run and started no spin";
}

TEST_F(KeyboardControlsTest, UnderAPopupTheConfirmKeyClosesItAndWorksNothingElse) {
    game::MessagePopupScript::Instance()->DisplayPopupWithMessage("Hello");
    h->Step();
    Press(Key::Right);
    EXPECT_EQ(GLOBAL::selectedLine, 10) << "the popup covers the line buttons";
    Press(Key::Confirm);
    EXPECT_FALSE(h->IsActive("MessagePopup"));
    EXPECT_EQ(Stored(), 100000) << "the press that closed the popup spun nothing";
    Press(Key::Right);
    EXPECT_EQ(GLOBAL::selectedLine, 11);
}

}  // namespace
