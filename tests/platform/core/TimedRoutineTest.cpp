/*
 * Checks in which engine frame routines and delayed calls run, and what ends them early. Stepper
 * notes a tag and the current frame at its steps; the tests start its routines, advance the engine
 * with Step, then compare the noted frames with exact numbers. Work started before the first Step
 * belongs to frame 0, so Step(n) on a fresh engine runs frames 0 to n - 1.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "EngineFixture.h"

namespace engine_test {
namespace {

using platform::TimedRoutine;
using platform::WaitForFrame;
using platform::WaitForSeconds;

// Notes the frame in which each step of its routines ran.
class Stepper : public platform::Component {
  public:
    // Kept in the order the steps ran and not cleared, so later checks in a test still see the
    // earlier steps.
    std::vector<std::pair<std::string, unsigned long long>> steps;

    // The tag is taken by value because the coroutine outlives the call; a reference to the
    // temporary string the tests pass would dangle after the first wait.
    TimedRoutine WaitThenNote(std::string tag, float seconds) {
        Note(tag + ":start");
        co_await WaitForSeconds{seconds};
        Note(tag + ":end");
    }
    // Each run starts its successor under the same name just before it ends itself. The run with
    // remaining == 1 still waits once, then starts nothing.
    TimedRoutine Chain(int remaining) {
        Note("chain");
        co_await WaitForSeconds{0.5f};
        if (remaining > 1) {
            StartCoroutine("Chain", Chain(remaining - 1));
        }
    }
    // The wait also follows the third note, so the routine lives one frame longer than its last
    // note and ends when it is resumed.
    TimedRoutine FrameByFrame() {
        for (int i = 0; i < 3; ++i) {
            Note("frame");
            co_await WaitForFrame{};
        }
    }
    void Note(const std::string& tag) { steps.emplace_back(tag, engine().time().frameCount); }
};

class TimedRoutineTest : public EngineTest {
  protected:
    Stepper& stepper = engine.CreateObject("stepper").AddComponent<Stepper>();
    // Finds the first step with this tag. A missing tag fails the test but still returns 0, so a
    // frame mismatch may be reported on top.
    unsigned long long FrameOf(const std::string& tag) {
        for (auto& [t, f] : stepper.steps) {
            if (t == tag) {
                return f;
            }
        }
        ADD_FAILURE() << tag << " never ran";
        return 0;
    }
};

TEST_F(TimedRoutineTest, FirstStepRunsAtOnceAndWaitsCountFrameTimes) {
    struct Case {
        float seconds;
        unsigned long long endFrame;
    };
    // Started in frame 0 (before any Step); a wait of s resumes in frame s * 60.
    const Case cases[] = {{0.5f, 30}, {1.0f, 60}, {0.6f, 36}, {1.08f, 65}, {0.05f, 3}, {0.0f, 1}};
    // The wait's text serves as its tag, which works because the cases have different lengths; the
    // second loop builds the same text again to find the end.
    for (const auto& c : cases) {
        stepper.StartCoroutine(stepper.WaitThenNote(std::to_string(c.seconds), c.seconds));
    }
    ASSERT_EQ(stepper.steps.size(), std::size(cases)) << "first steps run inside StartCoroutine";
    // Runs frames 0 to 79, past the latest end: 1.08 * 60 = 64.8, so that wait is over in frame
    // 65.
    Step(80);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(FrameOf(std::to_string(c.seconds) + ":end"), c.endFrame);
    }
}

TEST_F(TimedRoutineTest, WaitForFrameResumesEveryFrame) {
    stepper.StartCoroutine(stepper.FrameByFrame());
    Step(5);
    ASSERT_EQ(stepper.steps.size(), 3u);
    EXPECT_EQ(stepper.steps[0].second, 0u);
    EXPECT_EQ(stepper.steps[1].second, 1u);
    EXPECT_EQ(stepper.steps[2].second, 2u);
    // The resume in frame 3 runs off the end of the loop, after which the scheduler holds nothing.
    EXPECT_EQ(engine.scheduler().routineCount(), 0u);
}

TEST_F(TimedRoutineTest, SelfRestartingChainKeepsItsRhythm) {
    stepper.StartCoroutine("Chain", stepper.Chain(4));
    Step(200);
    std::vector<unsigned long long> frames;
    for (auto& [t, f] : stepper.steps) {
        frames.push_back(f);
    }
    // A link starts in the very frame the one before it resumed in. If each restart slipped by a
    // frame, the list would begin 0, 31, 62.
    EXPECT_EQ(frames, (std::vector<unsigned long long>{0, 30, 60, 90}));
}

TEST_F(TimedRoutineTest, StopByNameStopAllAndByObject) {
    stepper.StartCoroutine("a", stepper.WaitThenNote("a", 0.5f));
    stepper.StartCoroutine("a", stepper.WaitThenNote("a2", 0.5f));
    stepper.StartCoroutine("b", stepper.WaitThenNote("b", 0.5f));
    const platform::RoutineId c = stepper.StartCoroutine(stepper.WaitThenNote("c", 0.5f));
    stepper.StartCoroutine(stepper.WaitThenNote("d", 0.5f));
    EXPECT_TRUE(stepper.IsRoutineRunning("a"));
    stepper.StopCoroutine("a");  // both runs under the name
    stepper.StopCoroutine(c);
    EXPECT_FALSE(stepper.IsRoutineRunning("a"));
    // The 0.5 s waits are over in frame 30, so a routine that was not stopped has noted its end by
    // now.
    Step(40);
    std::vector<std::string> ended;
    for (auto& [t, f] : stepper.steps) {
        if (t.ends_with(":end")) {
            ended.push_back(t);
        }
    }
    EXPECT_EQ(ended, (std::vector<std::string>{"b:end", "d:end"}));

    stepper.StartCoroutine("e", stepper.WaitThenNote("e", 0.5f));
    stepper.StopAllCoroutines();
    Step(40);
    // The first step ran inside StartCoroutine, before the stop; had the routine lived on, "e:end"
    // would be last.
    EXPECT_EQ(stepper.steps.back().first, "e:start");
}

TEST_F(TimedRoutineTest, DeactivationEndsRoutinesOfTheObjectAndItsChildren) {
    auto& parent = engine.CreateObject("parent");
    auto& child = engine.CreateObject("child", &parent).AddComponent<Stepper>();
    child.StartCoroutine(child.WaitThenNote("child", 0.5f));
    parent.SetActive(false);
    // Checked with no Step in between: deactivation ends the child's routine at once, not in the
    // next frame.
    EXPECT_EQ(engine.scheduler().routineCount(), 0u);
    parent.SetActive(true);
    Step(40);
    EXPECT_EQ(child.steps.size(), 1u) << "a stopped routine does not come back on activation";
    // And an inactive object cannot start one.
    parent.SetActive(false);
    // The refused start gives a result that tests false and does not run even the first step.
    EXPECT_FALSE(child.StartCoroutine(child.WaitThenNote("late", 0.1f)));
    EXPECT_EQ(child.steps.size(), 1u);
}

TEST_F(TimedRoutineTest, DelayedCallsSurviveStoppedRoutinesButNotCancelOrDestroy) {
    std::vector<std::pair<std::string, unsigned long long>> calls;
    auto note = [&](std::string tag) {
        // The tag is copied because the parameter ends with note, while the returned call runs
        // frames later.
        return [&, tag] { calls.emplace_back(tag, engine.time().frameCount); };
    };
    // A delay of zero still waits for the next frame, hence the 1 expected below; 2.0 s gives
    // frame 120.
    stepper.Invoke("next", 0.0f, note("next"));
    stepper.Invoke("later", 2.0f, note("later"));
    stepper.Invoke("cancelled", 1.0f, note("cancelled"));
    stepper.StopAllCoroutines();
    stepper.CancelInvoke("cancelled");
    EXPECT_TRUE(stepper.IsInvoking("later"));
    Step(130);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0], (std::pair<std::string, unsigned long long>{"next", 1}));
    EXPECT_EQ(calls[1], (std::pair<std::string, unsigned long long>{"later", 120}));

    stepper.Invoke("orphan", 0.1f, note("orphan"));
    // The owner goes before the 0.1 s are over, so the pending call must go with it.
    engine.Destroy(stepper.gameObject());
    Step(20);
    EXPECT_EQ(calls.size(), 2u);
}

TEST_F(TimedRoutineTest, ARoutineMayStopItselfWhileRunning) {
    struct SelfStopper : platform::Component {
        int after = 0;
        TimedRoutine Run() {
            co_await WaitForSeconds{0.1f};
            StopCoroutine("self");
            ++after;  // still runs to its next suspension point, then is gone
            co_await WaitForSeconds{0.1f};
            ++after;
        }
    };
    auto& s = engine.CreateObject("s").AddComponent<SelfStopper>();
    s.StartCoroutine("self", s.Run());
    Step(30);
    // The second wait would have ended around frame 12, so a routine still alive would have made
    // this 2.
    EXPECT_EQ(s.after, 1);
    EXPECT_EQ(engine.scheduler().routineCount(), 0u);
}

TEST_F(TimedRoutineTest, WaitsCountTheFrameTimesAsTheyPass) {
    backend.frameTime = 0.1f;
    Step();  // frame 0, begun at 1/60 s
    stepper.StartCoroutine(stepper.WaitThenNote("quarter", 0.25f));
    stepper.StartCoroutine(stepper.WaitThenNote("whole", 1.0f));
    Step(2);  // frames 1 and 2: 0.2 s of the whole second
    // The waits add up the frame times really passed. Had the 1.0 s been turned into a frame count
    // at the start, 1.0 / 0.1 = 10 frames, it would still be pending after these steps.
    backend.frameTime = 0.5f;
    Step(3);
    EXPECT_EQ(FrameOf("quarter:end"), 3u) << "0.1 + 0.1 + 0.5 >= 0.25";
    EXPECT_EQ(FrameOf("whole:end"), 4u) << "0.1 + 0.1 + 0.5 + 0.5 >= 1";
}

TEST_F(TimedRoutineTest, RoutinesResumeInTheOrderTheyWereStartedWhateverTheirComponent) {
    auto& other = engine.CreateObject("other").AddComponent<Stepper>();
    std::vector<std::string> order;
    struct Noter {
        static TimedRoutine After(std::vector<std::string>& order, std::string tag) {
            co_await WaitForSeconds{0.5f};
            order.push_back(std::move(tag));
        }
    };
    // The three waits are equal and end in frame 30, so only the start order can decide; resuming
    // component by component would put "other third" before "stepper second".
    other.StartCoroutine(Noter::After(order, "other first"));
    stepper.StartCoroutine(Noter::After(order, "stepper second"));
    other.StartCoroutine(Noter::After(order, "other third"));
    Step(31);
    EXPECT_EQ(order, (std::vector<std::string>{"other first", "stepper second", "other third"}));
}

TEST_F(TimedRoutineTest, StoppingByNameOrAllEndsOnlyTheComponentsOwn) {
    auto& other = engine.CreateObject("other").AddComponent<Stepper>();
    stepper.StartCoroutine("same", stepper.WaitThenNote("mine", 0.5f));
    other.StartCoroutine("same", other.WaitThenNote("theirs", 0.5f));
    other.StartCoroutine("else", other.WaitThenNote("theirs too", 0.5f));
    stepper.Invoke("call", 0.5f, [] {});
    other.Invoke("call", 0.5f, [] {});
    stepper.StopCoroutine("same");
    EXPECT_FALSE(stepper.IsRoutineRunning("same"));
    EXPECT_TRUE(other.IsRoutineRunning("same"));
    stepper.CancelInvoke();  // every delayed call of its own
    EXPECT_FALSE(stepper.IsInvoking("call"));
    EXPECT_TRUE(other.IsInvoking("call"));
    Step(31);
    EXPECT_EQ(other.steps.back().first, "theirs too:end");
    // Two routines with a start and an end each; the same name stopped on stepper touched neither.
    EXPECT_EQ(other.steps.size(), 4u);
    EXPECT_EQ(stepper.steps.size(), 1u);
}

TEST_F(TimedRoutineTest, DeactivationEndsRoutinesButNotDelayedCalls) {
    int calls = 0;
    stepper.StartCoroutine(stepper.WaitThenNote("routine", 0.1f));
    stepper.Invoke("call", 0.1f, [&] { ++calls; });
    stepper.gameObject().SetActive(false);
    // The call is due in frame 6, within the ten frames run here.
    Step(10);
    EXPECT_EQ(calls, 1) << "a delayed call runs on an inactive object";
    EXPECT_EQ(stepper.steps.size(), 1u) << "only the routine's first step ran";
}

TEST_F(TimedRoutineTest, ADelayedCallMayInvokeAgainForALaterFrame) {
    std::vector<unsigned long long> frames;
    // Held in a named std::function, captured by reference, so that the lambda can hand itself on
    // to the next Invoke.
    std::function<void()> tick = [&] {
        frames.push_back(engine.time().frameCount);
        if (frames.size() < 3) {
            stepper.Invoke("tick", 0.0f, tick);
        }
    };
    stepper.Invoke("tick", 0.0f, tick);
    Step(6);
    EXPECT_EQ(frames, (std::vector<unsigned long long>{1, 2, 3})) << "never twice in one frame";
}

}  // namespace
}  // namespace engine_test
