/*
 * Checks the object tree: which objects can be found, when activity changes run hooks, what a
 * destroyed branch takes with it, and how positions pass through parents. An object counts as
 * active only if it and its ancestors are switched on, and lookups, hooks and routines follow that
 * combined state rather than the object's own flag. Destroying takes a branch out of the lookups
 * at once, while its hooks wait for the end of the frame.
 */
#include "platform/core/SceneObject.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "EngineFixture.h"

namespace engine_test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

class SceneObjectTest : public EngineTest {};

TEST_F(SceneObjectTest, AnObjectUnderAnInactiveParentIsNeitherFoundNorLive) {
    auto& parent = engine.CreateObject("parent");
    auto& child = engine.CreateObject("child", &parent);
    auto& recorder = child.AddComponent<Recorder>(events, "child");
    parent.SetActive(false);
    // The child's own flag is untouched by its parent, which is what lets it come back by itself
    // when the parent does.
    EXPECT_TRUE(child.activeSelf());
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_EQ(engine.Find("child"), nullptr);
    EXPECT_EQ(engine.FindIncludingInactive("child"), &child);
    EXPECT_EQ(engine.FindObjectOfType<Recorder>(), nullptr);

    parent.SetActive(true);
    EXPECT_EQ(engine.Find("child"), &child);
    EXPECT_EQ(engine.FindObjectOfType<Recorder>(), &recorder);
    engine.Destroy(child);
    EXPECT_EQ(engine.FindObjectOfType<Recorder>(), nullptr) << "a dying component is not live";
}

TEST_F(SceneObjectTest, ChildrenAreFoundByNameDirectlyOrDepthFirst) {
    auto& root = engine.CreateObject("root");
    auto& left = engine.CreateObject("left", &root);
    // Two objects share the name "leaf". The search finishes the branch under "left" before it
    // enters "right", so this one is found.
    auto& deepFirst = engine.CreateObject("leaf", &left);
    auto& right = engine.CreateObject("right", &root);
    engine.CreateObject("leaf", &right);
    EXPECT_EQ(root.FindChild("left"), &left);
    EXPECT_EQ(root.FindChild("leaf"), nullptr) << "grandchildren are not children";
    EXPECT_EQ(root.FindDescendant("leaf"), &deepFirst);
    EXPECT_EQ(root.FindDescendant("nothing"), nullptr);
    EXPECT_THAT(root.children(), ElementsAre(&left, &right));
}

TEST_F(SceneObjectTest, HooksRunOnlyWhenActivityInTheHierarchyChanges) {
    auto& parent = engine.CreateObject("parent");
    parent.AddComponent<Recorder>(events, "parent");
    auto& child = engine.CreateObject("child", &parent);
    child.AddComponent<Recorder>(events, "child");
    Step();
    events.clear();

    parent.SetActive(true);
    EXPECT_THAT(events, IsEmpty()) << "already active";
    parent.SetActive(false);
    events.clear();
    // Changes only the child's own flag, as the parent already keeps it off. The effect shows
    // later, when the parent comes back without it.
    child.SetActive(false);
    EXPECT_THAT(events, IsEmpty()) << "already inactive in the hierarchy";
    parent.SetActive(true);
    EXPECT_THAT(events, ElementsAre("parent.OnEnable")) << "the child stays off by itself";
}

TEST_F(SceneObjectTest, DestroyingAnObjectEndsItsChildrenTheirRoutinesAndTheirDelayedCalls) {
    struct Busy : Recorder {
        using Recorder::Recorder;
        // At 60 frames a second 0.1 s is about 6 frames, so both this and the delayed call are
        // still pending when the parent is destroyed.
        platform::TimedRoutine Wait() {
            co_await platform::WaitForSeconds{0.1f};
            Record("routine");
        }
    };
    auto& parent = engine.CreateObject("parent");
    parent.AddComponent<Recorder>(events, "parent");
    auto& child = engine.CreateObject("child", &parent);
    auto& busy = child.AddComponent<Busy>(events, "child");
    auto& asleep = engine.CreateObject("asleep", &child);
    asleep.SetActive(false);
    asleep.AddComponent<Recorder>(events, "asleep");  // never active, so never awake
    Step();
    busy.StartCoroutine(busy.Wait());
    busy.Invoke("later", 0.1f, [&] { events.push_back("delayed"); });
    events.clear();

    engine.Destroy(parent);
    EXPECT_EQ(engine.FindIncludingInactive("asleep"), nullptr) << "gone from the scene at once";
    EXPECT_THAT(events, IsEmpty()) << "its hooks wait for the end of the frame";
    Step();
    // Nothing from "asleep": a component that was never awake gets no OnDestroy. The order between
    // parent and child is left open on purpose.
    EXPECT_THAT(events, UnorderedElementsAre("parent.OnDisable", "parent.OnDestroy",
                                             "child.OnDisable", "child.OnDestroy"));
    EXPECT_EQ(engine.scheduler().routineCount(), 0u);
    events.clear();
    // A third of a second, well past the 0.1 s at which the routine and the call would have
    // recorded something.
    Step(20);
    EXPECT_THAT(events, IsEmpty());
}

TEST_F(SceneObjectTest, PositionsAndScalesComposeWithTheParentAndReparentingKeepsWhatIsAsked) {
    auto& parent = engine.CreateObject("parent");
    parent.localPosition = {10, 0, 0};
    parent.localScale = {2, 2, 1};
    auto& child = engine.CreateObject("child", &parent);
    child.localPosition = {1, 2, 0};
    child.localScale = {3, 1, 1};
    // The parent's scale applies to the child's offset before the parent's position is added: 10 +
    // 2 * 1 = 12 and 0 + 2 * 2 = 4.
    EXPECT_EQ(child.position(), (platform::Vector3{12, 4, 0}));
    EXPECT_EQ(child.lossyScale(), (platform::Vector3{6, 2, 1}));

    child.SetParent(nullptr);  // keeps where it is in the world
    EXPECT_EQ(child.localPosition, (platform::Vector3{12, 4, 0}));
    EXPECT_THAT(parent.children(), IsEmpty());
    // The local position stays as it is and is now read through the parent, so the object moves in
    // the world: 10 + 2 * 12 = 34 and 2 * 4 = 8.
    child.SetParent(&parent, /*keepWorldPosition=*/false);
    EXPECT_EQ(child.localPosition, (platform::Vector3{12, 4, 0}));
    EXPECT_EQ(child.position(), (platform::Vector3{34, 8, 0}));
    // Sets the world position, so the parent is undone to get the local one: (0 - 10) / 2 = -5.
    child.setPosition({0, 0, 0});
    EXPECT_EQ(child.localPosition, (platform::Vector3{-5, 0, 0}));
}

}  // namespace
}  // namespace engine_test
