/*
 * Checks the engine's frame and scene rules by comparing the shared event record with an exact
 * list of hooks, and checks touch picking and the camera's mapping with hand-worked numbers. A
 * test builds objects directly or through a registered scene, clears the record once the setup
 * hooks have run, acts, and then steps whole frames. Destruction and requested scene loads take
 * effect at the end of a frame, so several tests look at the state both before and after a Step.
 * Scenes are numbered from 0 in the order they are registered.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "EngineFixture.h"

namespace engine_test {
namespace {

using ::testing::ElementsAre;

class LifecycleTest : public EngineTest {};

TEST_F(LifecycleTest, SceneBuildRunsEveryAwakeThenEveryOnEnableInCreationOrder) {
    engine.scenes().Register("scene", [&](platform::Engine& e) {
        e.CreateObject("a").AddComponent<Recorder>(events, "a");
        auto& hidden = e.CreateObject("hidden");
        // Switched off before its component is added, so the recorder gets no Awake during the
        // build and stays out of the list until SetActive(true) below.
        hidden.SetActive(false);
        hidden.AddComponent<Recorder>(events, "hidden");
        e.CreateObject("b").AddComponent<Recorder>(events, "b");
    });
    engine.LoadSceneNow(0);
    // During a build the hooks are held back until the builder returns; otherwise a.OnEnable would
    // come before b.Awake. Start is not here yet, since it waits for the next frame.
    EXPECT_THAT(events, ElementsAre("a.Awake", "b.Awake", "a.OnEnable", "b.OnEnable"));
    events.clear();
    Step();
    EXPECT_THAT(events, ElementsAre("a.Start", "b.Start"));
    events.clear();
    engine.FindIncludingInactive("hidden")->SetActive(true);
    EXPECT_THAT(events, ElementsAre("hidden.Awake", "hidden.OnEnable")) << "inside SetActive";
    events.clear();
    Step();
    EXPECT_THAT(events, ElementsAre("hidden.Start"));
}

TEST_F(LifecycleTest, DeactivateAndReactivate) {
    auto& root = engine.CreateObject("root");
    root.AddComponent<Recorder>(events, "root");
    engine.CreateObject("child", &root).AddComponent<Recorder>(events, "child");
    Step();
    events.clear();
    root.SetActive(false);
    root.SetActive(true);
    // The whole branch goes off before any of it comes back, parent first each time. Neither Awake
    // nor Start runs a second time.
    EXPECT_THAT(events, ElementsAre("root.OnDisable", "child.OnDisable", "root.OnEnable",
                                    "child.OnEnable"));
}

TEST_F(LifecycleTest, FrameRunsItsPhasesInTheFixedOrder) {
    // The probe's Start (frame 0) queues a routine and a delayed call for frame 1, where a touch
    // also makes a new component and destroys an object and asks for a scene load.
    struct Probe : Recorder {
        using Recorder::Recorder;
        platform::TimedRoutine Routine() {
            co_await platform::WaitForFrame{};
            Record("routine");
        }
        // Replaces the recorder's Start without recording, so no "probe.Start" appears. Even with
        // a delay of zero, the call does not run in the frame that queued it.
        void Start() override {
            StartCoroutine(Routine());
            Invoke("call", 0.0f, [this] { Record("delayed"); });
        }
    };
    engine.scenes().Register("next", [&](platform::Engine& e) {
        e.CreateObject("n").AddComponent<Recorder>(events, "next");
    });
    auto& doomed = engine.CreateObject("doomed");
    doomed.AddComponent<Recorder>(events, "doomed");
    auto& button = engine.CreateObject("button");
    button.AddCollider({2, 2, 1});
    auto& probe = button.AddComponent<Probe>(events, "probe");
    // Everything is asked for in the touch phase, yet the effects spread over the frame: the new
    // component is woken at once, while the destruction and the load wait for the end.
    button.AddButton([&] {
        events.push_back("touch");
        engine.CreateObject("late").AddComponent<Recorder>(events, "late");
        engine.Destroy(doomed);
        engine.LoadScene("next");
    });
    Step();
    events.clear();
    // Set on the probe alone, which is why the list has no "late.Update" although that object is
    // live by then.
    probe.recordUpdates = true;
    const auto screen = engine.camera().WorldToScreenPoint(button.position());
    backend.InjectTouch({screen.x, screen.y});
    Step();
    // The destroyed object ends before the scene load tears down the rest, and the new scene is
    // built last. "next.Start" is missing because it belongs to the following frame.
    EXPECT_THAT(events,
                ElementsAre("touch", "late.Awake", "late.OnEnable", "late.Start", "probe.Update",
                            "probe.routine", "probe.delayed", "doomed.OnDisable",
                            "doomed.OnDestroy", "probe.OnDisable", "probe.OnDestroy",
                            "late.OnDisable", "late.OnDestroy", "next.Awake", "next.OnEnable"));
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrame) {
    auto& victim = engine.CreateObject("victim");
    victim.AddComponent<Recorder>(events, "victim");
    engine.CreateObject("kid", &victim);
    // The reference to the victim dangles once the frame has ended, so its lifetime is watched
    // through a weak pointer, which does not keep it alive.
    std::weak_ptr<platform::SceneObject> weak = victim.weak_from_this();
    Step();
    events.clear();
    engine.Destroy(victim);
    EXPECT_EQ(engine.Find("victim"), nullptr) << "a dying object is no longer found";
    EXPECT_FALSE(weak.expired()) << "but it is still there until the frame ends";
    Step();
    EXPECT_TRUE(weak.expired());
    EXPECT_EQ(engine.FindIncludingInactive("kid"), nullptr);
    EXPECT_THAT(events, ElementsAre("victim.OnDisable", "victim.OnDestroy"));
}

TEST_F(LifecycleTest, SceneLoadKeepsOnlyWhatSurvives) {
    engine.scenes().Register("one", [&](platform::Engine& e) {
        auto& keeper = e.CreateObject("keeper");
        e.DontDestroyOnLoad(keeper);
        // The child is not marked itself; it survives the load because it hangs under the keeper.
        e.CreateObject("child", &keeper);
        e.CreateObject("local");
    });
    engine.scenes().Register("two", [&](platform::Engine& e) { e.CreateObject("fresh"); });
    engine.LoadSceneNow(0);
    EXPECT_EQ(engine.activeSceneIndex(), 0);
    engine.LoadScene("two");
    EXPECT_NE(engine.Find("local"), nullptr) << "a load waits for the end of the frame";
    Step();
    EXPECT_EQ(engine.activeSceneName(), "two");
    EXPECT_EQ(engine.Find("local"), nullptr);
    EXPECT_NE(engine.Find("keeper"), nullptr);
    EXPECT_NE(engine.Find("child"), nullptr);
    EXPECT_NE(engine.Find("fresh"), nullptr);
}

TEST_F(LifecycleTest, AHeldSceneLoadWaitsWhileTheCurrentSceneGoesOn) {
    engine.scenes().Register("menu", [&](platform::Engine& e) {
        e.CreateObject("menu").AddComponent<Recorder>(events, "menu").recordUpdates = true;
    });
    engine.scenes().Register("machine", [&](platform::Engine& e) { e.CreateObject("machine"); });
    bool picturesHere = false;
    std::vector<int> asked;
    // The callback gets the index of the waiting scene and reads the flag by reference, so the
    // test can release the load between two frames.
    engine.HoldScenesUntil([&](int index) {
        asked.push_back(index);
        return picturesHere;
    });
    engine.LoadSceneNow(0);  // the first scene is built at once, held or not
    engine.LoadScene("machine");
    Step(3);
    EXPECT_EQ(engine.activeSceneName(), "menu");
    EXPECT_EQ(engine.requestedSceneIndex(), 1);
    // No 0 in the list: LoadSceneNow built the menu without asking.
    EXPECT_EQ(asked, (std::vector<int>{1, 1, 1})) << "asked once a frame";
    EXPECT_EQ(std::count(events.begin(), events.end(), "menu.Update"), 3);
    picturesHere = true;
    // The load goes through at the end of the very frame in which the callback first answers true,
    // and the request is then cleared to -1.
    Step();
    EXPECT_EQ(engine.activeSceneName(), "machine");
    EXPECT_EQ(engine.requestedSceneIndex(), -1);
}

TEST_F(LifecycleTest, InstantiateBuildsAFreshCopyAtAPositionUnderAParent) {
    platform::Template coin{"coin", [&](platform::SceneObject& o) {
                                o.AddSprite();
                                engine.CreateObject("shine", &o);
                                o.AddComponent<Recorder>(events, "coin");
                            }};
    auto& parent = engine.CreateObject("parent");
    parent.localPosition = {10, 0, 0};
    parent.localScale = {2, 2, 1};
    // The position given is in world space, so the local one is worked back through the parent:
    // (12 - 10) / 2 = 1 and 4 / 2 = 2.
    auto& a = engine.Instantiate(coin, {12, 4, 0}, &parent);
    auto& b = engine.Instantiate(coin, {0, 0, 0}, nullptr);
    EXPECT_NE(&a, &b);
    EXPECT_EQ(a.parent(), &parent);
    EXPECT_EQ(a.localPosition, (platform::Vector3{1, 2, 0}));
    EXPECT_EQ(a.position(), (platform::Vector3{12, 4, 0}));
    EXPECT_NE(a.FindChild("shine"), nullptr);
    // Outside a scene build each copy is woken and enabled inside Instantiate, before the next one
    // is made; no Step is needed.
    EXPECT_THAT(events, ElementsAre("coin.Awake", "coin.OnEnable", "coin.Awake", "coin.OnEnable"));
}

TEST_F(LifecycleTest, OnAPhoneASmallColliderTakesTheTouchesOfAFingerSizedBoxAroundIt) {
    // 50 pixels a unit on the 1280 x 720 screen: a 0.4-unit button is 20 pixels wide.
    engine.camera().worldHeight = 14.4f;
    auto& small = engine.CreateObject("small");
    small.AddCollider({0.4f, 0.4f, 1.0f});
    auto& wide = engine.CreateObject("wide");
    wide.localPosition = {4.0f, 0.0f, 0.0f};
    wide.AddCollider({3.0f, 0.4f, 1.0f});
    const platform::Vector3 centre = engine.camera().WorldToScreenPoint({0.0f, 0.0f, 0.0f});
    // Offsets are in pixels from the small button's centre; the wide one's centre lies 4 units, or
    // 200 pixels, to the right.
    const auto at = [&](float dx, float dy) {
        return engine.Raycast({centre.x + dx, centre.y + dy});
    };
    EXPECT_EQ(at(15.0f, 0.0f), nullptr) << "a mouse hits only what it points at";
    backend.minimumTouchPixels = 44.0f;
    // The 20-pixel side now counts as 44, so the reach from the centre grows from 10 to 22 pixels.
    // The next check, 21 pixels off on both axes, shows that the area is a box and not a circle.
    EXPECT_EQ(at(15.0f, 0.0f), &small);
    EXPECT_EQ(at(-21.0f, 21.0f), &small);
    EXPECT_EQ(at(23.0f, 0.0f), nullptr) << "beyond half of 44 pixels";
    // Only the short side grows: 3 units is 150 pixels already.
    EXPECT_EQ(at(200.0f - 74.0f, 21.0f), &wide);
    EXPECT_EQ(at(200.0f - 76.0f, 0.0f), nullptr);
}

TEST_F(LifecycleTest, TouchGoesToTheFrontMostColliderAndBlockersSwallowIt) {
    int backHits = 0;
    int frontHits = 0;
    auto& back = engine.CreateObject("back");
    back.AddSprite(nullptr, 1);
    back.AddCollider({4, 4, 1});
    back.AddButton([&] { ++backHits; });
    auto& front = engine.CreateObject("front");
    front.AddSprite(nullptr, 5);
    front.AddCollider({1, 1, 1});
    front.AddButton([&] { ++frontHits; });
    auto touchAt = [&](platform::Vector3 world) {
        const auto s = engine.camera().WorldToScreenPoint(world);
        backend.InjectTouch({s.x, s.y});
        Step();
    };
    touchAt({0, 0, 0});
    // Inside the back collider, which reaches 2 units from the centre, but outside the front one,
    // which reaches 0.5. The first touch lay in both and counted for the front only.
    touchAt({1.5f, 1.5f, 0});
    EXPECT_EQ(frontHits, 1);
    EXPECT_EQ(backHits, 1);
    front.collider()->enabled = false;
    touchAt({0, 0, 0});
    EXPECT_EQ(backHits, 2);
    back.SetActive(false);
    touchAt({0, 0, 0});
    // With the front collider disabled and the back object inactive nothing is left to hit, so the
    // count stays.
    EXPECT_EQ(backHits, 2);
}

TEST_F(LifecycleTest, CameraKeepsItsHeightAndMapsBothWays) {
    engine.camera().worldHeight = 14.4f;
    backend.screenWidth = 1600;
    backend.screenHeight = 720;
    Step();
    const platform::Camera& camera = engine.camera();
    // 720 pixels over 14.4 units make 50 pixels a unit, and 1600 / 50 = 32 units across. Screen
    // point (0, 0) is the lower left corner.
    EXPECT_FLOAT_EQ(camera.worldWidth(), 32.0f);
    EXPECT_FLOAT_EQ(camera.pixelsPerUnit(), 50.0f);
    const auto s = camera.WorldToScreenPoint({-16.0f, -7.2f, 0.0f});
    EXPECT_NEAR(s.x, 0.0f, 1e-3);
    EXPECT_NEAR(s.y, 0.0f, 1e-3);
    // The z of a screen point is its distance from the camera. Handing the same 10 back below
    // returns to the plane z = 0.
    EXPECT_FLOAT_EQ(s.z, 10.0f);
    const auto w = camera.ScreenToWorldPoint({1600.0f, 720.0f, 10.0f});
    EXPECT_NEAR(w.x, 16.0f, 1e-4);
    EXPECT_NEAR(w.y, 7.2f, 1e-4);
    EXPECT_NEAR(w.z, 0.0f, 1e-6);
}

TEST_F(LifecycleTest, CameraWithAMinimumWidthShowsMoreHeightOnNarrowScreensOnly) {
    platform::Camera& camera = engine.camera();
    camera.worldHeight = 14.4f;
    camera.minimumWorldWidth = 25.6f;
    struct Case {
        int width, height;
        float worldWidth, worldHeight;
    };
    // The width is 14.4 times the aspect ratio unless that falls below 25.6. For 1024 x 768 it
    // would be 19.2, so the width is held at 25.6 and the height becomes 25.6 * 768 / 1024 = 19.2.
    const Case cases[] = {{1280, 720, 25.6f, 14.4f},
                          {2400, 1080, 32.0f, 14.4f},
                          {1024, 768, 25.6f, 19.2f},
                          {800, 800, 25.6f, 25.6f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        backend.screenWidth = c.width;
        backend.screenHeight = c.height;
        Step();
        EXPECT_NEAR(camera.worldWidth(), c.worldWidth, 1e-4);
        EXPECT_NEAR(camera.visibleWorldHeight(), c.worldHeight, 1e-4);
        const auto corner = camera.ScreenToWorldPoint(
            {static_cast<float>(c.width), static_cast<float>(c.height), 10.0f});
        EXPECT_NEAR(corner.x, c.worldWidth / 2.0f, 1e-4);
        EXPECT_NEAR(corner.y, c.worldHeight / 2.0f, 1e-4);
    }
}

}  // namespace
}  // namespace engine_test
