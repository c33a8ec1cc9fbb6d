/*
 * Checks which paylines are visible over time after a win, and how the lines are cleared.
 * EnableLine shows a line and adds it to tmpLineNo; TurnBasedLineDisplay then runs a cycle over
 * that list, so the lines must be enabled first. The tests count frames from spinFrame and read
 * visibility from the scene objects, which can differ from the list.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/machine/MachineFixture.h"

namespace {

using namespace machine_testing;

// The payline display of the machine screen, driven directly. A call between frames counts as
// made in the next frame, so RunToFrame(n) ends n frames after it.
class LineManagerTest : public MachineFixture {
  protected:
    // Reads the scene objects and not tmpLineNo, so the result is in ascending order whatever the
    // order of enabling.
    std::vector<int> Shown() {
        std::vector<int> shown;
        for (int line = 0; line < 20; ++line) {
            if (h->IsActive("Lines" + std::to_string(line))) {
                shown.push_back(line);
            }
        }
        return shown;
    }
    void Display(std::vector<int> winning) {
        for (int line : winning) {
            lines().EnableLine(line);
        }
        // No spin is made here, so the frame in which the cycle starts stands in as frame 0 for
        // RunToFrame.
        spinFrame = frame();
        lines().TurnBasedLineDisplay();
    }
};

TEST_F(LineManagerTest, WinningLinesShowTogetherThenEachAloneTwoSecondsAtATime) {
    Display({2, 7});
    struct Step {
        int frame;
        std::vector<int> shown;
    };
    const Step steps[] = {{0, {2, 7}},   {119, {2, 7}}, {120, {2}}, {239, {2}},   {240, {7}},
                          {360, {2, 7}}, {480, {2}},    {600, {7}}, {720, {2, 7}}};
    for (const Step& s : steps) {
        SCOPED_TRACE("frame " + std::to_string(s.frame));
        RunToFrame(static_cast<unsigned long long>(s.frame));
        EXPECT_EQ(Shown(), s.shown);
    }
}

TEST_F(LineManagerTest, ASingleWinningLineStaysShownThroughTheCycle) {
    Display({11});
    // Sampling every half second would catch a gap where the cycle passes from the whole list to
    // the single line.
    for (int at = 0; at <= 600; at += 30) {
        RunToFrame(static_cast<unsigned long long>(at));
        ASSERT_EQ(Shown(), (std::vector<int>{11})) << "frame " << at;
    }
}

TEST_F(LineManagerTest, WithFreeSpinsLeftTheFirstLineStaysAloneAndTheCycleEnds) {
    GLOBAL::freeSpin = 3;
    Display({9, 4, 16});
    RunToFrame(120);
    EXPECT_EQ(Shown(), (std::vector<int>{9}));
    EXPECT_FALSE(lines().IsRoutineRunning("WaitForSomeTime"));
    RunToFrame(1200);
    EXPECT_EQ(Shown(), (std::vector<int>{9}));
}

TEST_F(LineManagerTest, WithoutAWinNothingStarts) {
    spinFrame = frame();
    lines().TurnBasedLineDisplay();
    EXPECT_FALSE(lines().IsRoutineRunning("WaitForSomeTime"));
    EXPECT_EQ(lines().currentLineIndex(), 0);
    RunToFrame(300);
    EXPECT_TRUE(Shown().empty());
}

TEST_F(LineManagerTest, DisableLineHidesTheListedLinesWhateverItIsGiven) {
    lines().EnableLine(2);
    lines().EnableLine(7);
    lines().EnableLine(2);              // listed twice: duplicates are kept
    lines().Lines[5]->SetActive(true);  // shown by other means
    lines().DisableLine(5);
    EXPECT_EQ(Shown(), (std::vector<int>{5}));
    EXPECT_EQ(lines().tmpLineNo, (std::vector<int>{2, 7, 2}));
    lines().EnableAllLines();
    EXPECT_EQ(Shown(), (std::vector<int>{2, 5, 7}));
}

TEST_F(LineManagerTest, DisableAllLinesClearsEverythingAndStopsAWaitingCycle) {
    Display({0, 3});
    lines().Lines[5]->SetActive(true);
    // Frame 60 lies before the first change at 120, so the cycle is still waiting when it is
    // stopped. Running on to frame 600 passes the times at which it would have shown a line.
    RunToFrame(60);
    lines().DisableAllLines();
    EXPECT_TRUE(Shown().empty());
    EXPECT_TRUE(lines().tmpLineNo.empty());
    RunToFrame(600);
    EXPECT_TRUE(Shown().empty()) << "the stopped cycle showed a line again";
}

TEST_F(LineManagerTest, TheNextSpinClearsTheLinesOfTheLastOne) {
    // With 20 lines in play, pattern 3 is among those paid.
    Bet(20, 100);
    SpinAndEvaluate(OnPayline(3, {6, 6, 6, 1, 2}));
    EXPECT_EQ(Shown(), (std::vector<int>{3}));
    // The extra 30 frames after the evaluation let the spin button become touchable again, which
    // PressSpin requires.
    RunToFrame(kGridFrame + 30);
    PressSpin(Losing());
    EXPECT_TRUE(Shown().empty());
    EXPECT_TRUE(lines().tmpLineNo.empty());
}

}  // namespace
