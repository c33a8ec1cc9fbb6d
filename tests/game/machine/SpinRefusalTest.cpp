// What the player meets when the balance does not cover the total bet: a word, a spin button that
// shows it, and never a stop button over a run that cannot go on. Locked automatic-spin choices
// say which level opens them.
#include <gtest/gtest.h>

#include "game/machine/MachineFixture.h"
#include "game/machine/SpinButtonAffordance.h"
#include "game/menus/PlayerMessages.h"

namespace {

using namespace machine_testing;
namespace messages = game::player_messages;

class SpinRefusalTest : public MachineFixture {
  protected:
    platform::Color SpinColour() { return machine().SpinBtn->sprite()->color; }
    bool MessageShown(const std::string& text) {
        return h->IsActive("MessagePopup") && h->Label("MessageBox") == text;
    }
    void CloseMessage() { ASSERT_TRUE(h->Touch("MessagePopupClose")); }
};

TEST_F(SpinRefusalTest, ARefusedSpinSaysWhyAndTheSpinButtonShowsItCannotSpinAtThisBet) {
    Open(1, 900);
    h->Touch("LineDecreaseBtn");  // 9 lines x 100: covered exactly
    h->Step();
    EXPECT_EQ(SpinColour(), platform::Color::white());
    h->Touch("LineIncreaseBtn");  // 10 x 100 = 1000 > 900
    h->Step();
    EXPECT_EQ(SpinColour(), game::SpinButtonAffordance::CANNOT_SPIN_TINT);

    PressSpin(Losing());
    EXPECT_TRUE(MessageShown(messages::NOT_ENOUGH_CREDITS));
    EXPECT_EQ(Stored(), 900);
    EXPECT_FALSE(machine().IsGameSceneactive) << "the message has the player's attention";
    CloseMessage();
    EXPECT_TRUE(machine().IsGameSceneactive);
    EXPECT_TRUE(SpinTouchable()) << "the button stays pressable, so a press can say why";

    // Fewer lines cover the bet again: the button looks ready and spins.
    h->Touch("LineDecreaseBtn");
    h->Step();
    EXPECT_EQ(SpinColour(), platform::Color::white());
    PressSpin(Losing());
    EXPECT_EQ(Stored(), 0);
    EXPECT_FALSE(h->IsActive("MessagePopup"));
}

TEST_F(SpinRefusalTest, AnAutomaticRunThatCannotStartEndsAtOnce) {
    Open(1, 500);  // 10 lines x 100 at the start
    ASSERT_TRUE(h->Touch("AutoSpinBtn"));
    ASSERT_TRUE(h->Touch("autoSpinOptions0"));
    EXPECT_EQ(GLOBAL::autoSpin, 0);
    EXPECT_FALSE(h->IsActive("StopBtn"));
    EXPECT_TRUE(SpinTouchable());
    EXPECT_TRUE(MessageShown(messages::NOT_ENOUGH_CREDITS));
    EXPECT_EQ(Stored(), 500);
    h->StepSeconds(10.0);
    EXPECT_EQ(Stored(), 500) << "nothing is left waiting to spin";
    EXPECT_FALSE(h->IsActive("StopBtn"));
}

TEST_F(SpinRefusalTest, TouchingALockedAutomaticSpinChoiceSaysWhichLevelOpensIt) {
    struct Case {
        int level;
        int option;
        const char* message;  // empty: the choice is open and starts its run
    };
    const Case cases[] = {
        {1, 1, "10 automatic spins open at level 15"},
        {1, 4, "50 automatic spins open at level 75"},
        {44, 2, "20 automatic spins open at level 45"},
        {60, 4, "50 automatic spins open at level 75"},
        {60, 3, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + ", choice " + std::to_string(c.option));
        Open(3, 100000, kSeed, [&c](Harness& harness) {
            harness.prefs().SetInt(CONSTANT::GAME_LEVEL_STRING, c.level);
        });
        ASSERT_TRUE(h->Touch("AutoSpinBtn"));
        const std::string option = "autoSpinOptions" + std::to_string(c.option);
        const bool reached = h->Touch(option);
        if (std::string(c.message).empty()) {
            EXPECT_TRUE(reached);
            EXPECT_FALSE(h->IsActive("MessagePopup"));
            EXPECT_TRUE(h->IsActive("StopBtn"));
            continue;
        }
        EXPECT_FALSE(reached) << "a locked choice cannot be touched";
        EXPECT_TRUE(MessageShown(c.message));
        EXPECT_EQ(GLOBAL::autoSpin, 0);
        EXPECT_TRUE(h->IsActive("AutoSpinMenu")) << "the menu stays open for another choice";
    }
}

}  // namespace
