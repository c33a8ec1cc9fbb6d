/*
 * Drives the spin history panel on the real machine screen, while its spins come from a list in
 * the test instead of a store. The panel asks countSpins how many spins there are and readSpins
 * for one page of them; each read is noted, so tests can check what was asked for as well as what
 * is shown. Tests fill the list, open the panel by its button and then turn pages by touch or key.
 * They also check that the panel and the machine behind it do not both react to one key.
 */
#include "game/controls/HistoryManager.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "game/machine/MachineFixture.h"
#include "game/menus/MessagePopupScript.h"
#include "game/scenes/AssetCatalog.h"
#include "game/scenes/Scenes.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "support/TempDir.h"

namespace {

using namespace machine_testing;
using game::HistoryManager;
using game::SpinRecord;

// Spin `id` of theme 2 on 20 lines at 100: every cell of reel k holds symbol k, line 3 paid.
SpinRecord Recorded(std::int64_t id) {
    SpinRecord spin;
    spin.id = id;
    spin.at = "2026-12-25T11:17:54.000Z";
    spin.theme = 2;
    spin.lines = 20;
    spin.betPerLine = 100;
    spin.stopped = true;
    for (auto& row : spin.grid) {
        for (int reel = 0; reel < 5; ++reel) {
            row[static_cast<std::size_t>(reel)] = reel;
        }
    }
    // The paid line's 150 is the whole lineWin, so the record agrees with itself.
    spin.paidLines = {{3, 0, 3, 150}};
    spin.lineWin = 150;
    return spin;
}

// The machine screen with its history panel reading from a list of spins held here, newest
// last, as the store would count and give them back.
class HistoryManagerTest : public MachineFixture {
  protected:
    testing_support::TempDir pictures;
    std::vector<SpinRecord> stored;
    std::vector<std::pair<int, int>> reads;  // (count, skip) of every read
    // Makes each read come back empty while the count still tells of spins.
    bool readFails = false;

    void SetUp() override {
        // The symbols of theme 2, which the recorded spins were played on.
        for (std::string_view symbol : game::assets::SYMBOL_NAMES) {
            testing_support::WritePng(
                pictures.path() / "Theme2" / "ReelObjects" / (std::string(symbol) + ".png"), 130,
                130);
        }
        // The pictures are written before this, as their folder is handed over as the asset root
        // when the screen opens.
        Open(1, 100000, kSeed, {}, Harness::Options{.assetRoot = pictures.path()});
        HistoryManager& manager = history();
        // Both functions look at the list when they are called, so spins stored after SetUp() are
        // seen too.
        manager.countSpins = [this] { return static_cast<std::int64_t>(stored.size()); };
        manager.readSpins = [this](int count, int skip) {
            reads.emplace_back(count, skip);
            std::vector<SpinRecord> newest;
            // k counts back from the newest spin: with 250 stored, k = 99 gives index 250 - 1 - 99
            // = 150, which is spin 151. Reading past the oldest spin returns fewer records than
            // asked for.
            for (int k = skip;
                 !readFails && k < skip + count && k < static_cast<int>(stored.size()); ++k) {
                newest.push_back(stored[stored.size() - 1 - static_cast<std::size_t>(k)]);
            }
            return newest;
        };
    }

    // Ids carry on from what is already stored, so an id is the spin's place in the list plus one
    // and the highest id is the newest spin.
    void Store(int count) {
        for (int k = 0; k < count; ++k) {
            stored.push_back(Recorded(static_cast<std::int64_t>(stored.size()) + 1));
        }
    }
    HistoryManager& history() { return *h->Object("HistoryPanel").GetComponent<HistoryManager>(); }
    // False if the button refuses the touch, and also if it takes the touch but the panel stays
    // shut.
    bool OpenHistory() { return h->Touch("HistoryBtn") && h->IsActive("HistoryPanel"); }
    std::string RowTitle(int row) { return h->Label("HistoryRow" + std::to_string(row) + "Title"); }
    // The key takes effect in the frame stepped here, so a test can check the result right after
    // the call.
    void PressKey(platform::Key key) {
        h->backend().InjectKey(key);
        h->Step();
    }
};

// Five spins at three to a page fill two pages, so the first page offers Next but not Previous.
// The panel is opened twice because it is closed in two ways, by the back key and by its own
// button, and both must wake the machine again.
TEST_F(HistoryManagerTest, OpensAtRestOnTheNewestSpinsAndTheBackKeyLeavesItNotTheMachine) {
    Store(5);
    ASSERT_TRUE(OpenHistory());
    EXPECT_FALSE(machine().IsGameSceneactive) << "the machine's own back key waits";
    EXPECT_EQ(RowTitle(0).substr(0, 6), "Spin 5");
    EXPECT_EQ(RowTitle(1).substr(0, 6), "Spin 4");
    EXPECT_EQ(RowTitle(2).substr(0, 6), "Spin 3");
    EXPECT_EQ(h->Label("HistoryPage"), "Page 1 of 2");
    EXPECT_FALSE(h->IsActive("HistoryPrevious"));
    EXPECT_TRUE(h->IsActive("HistoryNext"));
    EXPECT_EQ(h->Label("HistoryEmpty"), "");

    // The grid in the symbols of the spin's own theme, its paid line drawn over it.
    const platform::SpritePtr& cell = h->Object("HistoryRow0Cell23").sprite()->sprite;
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->path, "Theme2/ReelObjects/Object4");
    EXPECT_TRUE(h->IsActive("HistoryRow0Line3"));
    EXPECT_FALSE(h->IsActive("HistoryRow0Line1"));

    h->PressBack();
    EXPECT_FALSE(h->IsActive("HistoryPanel"));
    EXPECT_TRUE(machine().IsGameSceneactive);
    // A change of scene happens in a later frame, so two more are run to let a wrongly handled
    // back key show itself.
    h->Step(2);
    EXPECT_EQ(engine().activeSceneName(), game::GAME_SCENE) << "the back key only closed the panel";

    ASSERT_TRUE(OpenHistory());
    ASSERT_TRUE(h->Touch("HistoryClose"));
    EXPECT_FALSE(h->IsActive("HistoryPanel"));
    EXPECT_TRUE(machine().IsGameSceneactive);
}

TEST_F(HistoryManagerTest, PagesThroughTheLastHundredSpinsOnly) {
    Store(250);
    // Left and Right also change the number of lines on the machine, so the count is kept for
    // comparison after the keys were used.
    const int lines = GLOBAL::selectedLine;
    ASSERT_TRUE(OpenHistory());
    // 250 spins are stored but only the newest 100 count: 33 full pages and one more with a single
    // spin.
    EXPECT_EQ(history().pageCount(), 34);  // 100 spins, three to a page
    EXPECT_EQ(reads.back(), std::make_pair(3, 0));
    PressKey(platform::Key::Right);
    EXPECT_EQ(history().currentPage(), 1);
    // The second page skips three spins, so it begins at 250 - 3 = 247.
    EXPECT_EQ(RowTitle(0).substr(0, 8), "Spin 247");
    PressKey(platform::Key::Left);
    EXPECT_EQ(history().currentPage(), 0);
    PressKey(platform::Key::Left);
    EXPECT_EQ(history().currentPage(), 0) << "no page before the first";
    EXPECT_EQ(GLOBAL::selectedLine, lines) << "Left and Right turned the pages, not the lines";

    // Next disappears on the last page, which ends the loop.
    while (h->IsActive("HistoryNext")) {
        ASSERT_TRUE(h->Touch("HistoryNext"));
    }
    EXPECT_EQ(history().currentPage(), 33);
    EXPECT_EQ(h->Label("HistoryPage"), "Page 34 of 34");
    // Page index 33 skips 33 * 3 = 99 spins and may ask for just one more. Asking for a full three
    // would bring in spins 150 and 149, which lie beyond the hundred.
    EXPECT_EQ(reads.back(), std::make_pair(1, 99)) << "the hundredth spin alone, no older one";
    EXPECT_EQ(RowTitle(0).substr(0, 8), "Spin 151");
    EXPECT_TRUE(h->IsActive("HistoryRow0"));
    EXPECT_FALSE(h->IsActive("HistoryRow1"));
    EXPECT_FALSE(h->IsActive("HistoryRow2"));
    EXPECT_TRUE(h->IsActive("HistoryPrevious"));
}

TEST_F(HistoryManagerTest, SaysWhenNothingWasPlayedOrTheStoreGaveNothingBack) {
    ASSERT_TRUE(OpenHistory());
    EXPECT_EQ(h->Label("HistoryEmpty"), "No spins played yet");
    EXPECT_EQ(h->Label("HistoryPage"), "");
    EXPECT_FALSE(h->IsActive("HistoryRow0"));
    EXPECT_FALSE(h->IsActive("HistoryNext"));
    h->PressBack();

    Store(4);
    // The count now says 4 but the read gives nothing. The panel must not claim that nothing was
    // played, so this case has a message of its own.
    readFails = true;
    ASSERT_TRUE(OpenHistory());
    EXPECT_EQ(h->Label("HistoryEmpty"), "The history cannot be read right now");
    EXPECT_FALSE(h->IsActive("HistoryRow0"));
}

// Only the machine at rest opens the panel, whether the button is touched or its handler
// called; and once open, the keys work the panel and never the machine behind it.
TEST_F(HistoryManagerTest, OpensOnlyWhileTheReelsRestAndNothingElseIsOpen) {
    Store(2);
    PressSpin(Losing());
    h->Step();
    EXPECT_FALSE(h->Touch("HistoryBtn"));
    // Called directly as well, because a refused touch alone would not show that the handler
    // itself checks the state of the machine.
    history().OnHistory();
    EXPECT_FALSE(h->IsActive("HistoryPanel")) << "while the reels turn";
    RunUntil([this] { return SpinTouchable(); });

    game::MessagePopupScript::Instance()->DisplayPopupWithMessage("A message");
    h->Step();
    history().OnHistory();
    EXPECT_FALSE(h->IsActive("HistoryPanel")) << "under a message popup";
    // Each obstacle is removed before the next one is set up, so that every refusal has a single
    // cause.
    game::MessagePopupScript::Instance()->HidePopup();
    h->Step();

    machine().OnInstruction();
    h->Step();
    history().OnHistory();
    EXPECT_FALSE(h->IsActive("HistoryPanel")) << "over the instructions";
    h->PressBack();

    // The panel opens now that the reels rest and nothing covers them, so the refusals above were
    // not due to a panel that never opens.
    ASSERT_TRUE(OpenHistory());
    const int spins = machine().spinsStarted;
    PressKey(platform::Key::Confirm);
    // Leaves a spin several frames to start, in case the key did reach the machine.
    h->Step(10);
    EXPECT_EQ(machine().spinsStarted, spins) << "Space spun the machine behind the panel";
}

}  // namespace
