#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/menus/InstructionManager.h"
#include "game/menus/MenuFixture.h"
#include "game/state/GLOBAL.h"

namespace {

using game::InstructionManager;
using testing_support::Harness;

// The machine screen's instruction panel with real pictures: theme 1 has every picture, theme 2
// lacks its paylines page.
class InstructionManagerTest : public ::testing::Test {
  protected:
    // Declared before the harness so that it is destroyed after it: members go in reverse order,
    // and the harness uses this folder as its asset root.
    testing_support::TempDir assets;
    std::unique_ptr<Harness> owned;
    Harness* h = nullptr;

    void SetUp() override {
        for (const char* theme : {"Theme1", "Theme2"}) {
            for (const char* picture : {"background", "page1", "page2", "odds", "page3",
                                        "instruction", "ways_to_win_lable"}) {
                if (std::string(theme) == "Theme2" && std::string(picture) == "page3") {
                    continue;
                }
                testing_support::WritePng(
                    assets.path() / theme / "Instructions" / (std::string(picture) + ".png"), 8, 8);
            }
        }
        // Built only once the pictures are on disk. gameScenes is off because the menu tests
        // register their own GameScene, which holds the instruction panel.
        owned = std::make_unique<Harness>(
            Harness::Options{.assetRoot = assets.path(), .gameScenes = false});
        h = owned.get();
        menu_test::RegisterMenuScenes(h->engine());
        game::GLOBAL::selectedTheme = 2;
        h->LoadScene("GameScene");
        h->Step();
    }

    void Open() {
        h->Object("InstructionPanel").SetActive(true);
        h->Step();
    }
    InstructionManager& manager() {
        return *h->Object("InstructionPanel").GetComponent<InstructionManager>();
    }
    // "(none)" stands both for an object without a renderer and for a renderer without a picture.
    // A path is relative to the asset root and has no extension, such as
    // Theme2/Instructions/page1.
    std::string PicturePath(std::string_view object) {
        const auto* renderer = h->Object(object).sprite();
        return renderer != nullptr && renderer->sprite ? renderer->sprite->path : "(none)";
    }
    // One character a page, X for active: the second page alone gives ".X..". Pages count from 1
    // here but their objects from 0, hence instScreens0 to instScreens3.
    std::string ShownPages() {
        std::string shown;
        for (int page = 1; page <= 4; ++page) {
            shown += h->IsActive("instScreens" + std::to_string(page - 1)) ? "X" : ".";
        }
        return shown;
    }
};

TEST_F(InstructionManagerTest, PanelStartsClosed) {
    EXPECT_FALSE(h->IsActive("InstructionPanel"));
}

TEST_F(InstructionManagerTest, OpeningShowsTheFirstPageInTheThemesPictures) {
    Open();
    EXPECT_EQ(InstructionManager::instance, &manager());
    EXPECT_EQ(manager().imagePath(), "Theme2/Instructions/");
    EXPECT_EQ(ShownPages(), "X...");
    EXPECT_TRUE(h->IsActive("nxtButton"));
    EXPECT_FALSE(h->IsActive("prevButton"));
    EXPECT_EQ(PicturePath("BG"), "Theme2/Instructions/background");
    ASSERT_TRUE(manager().insBG);
    EXPECT_EQ(manager().insBG->path, "Theme2/Instructions/background");
    EXPECT_EQ(PicturePath("instScreens0"), "Theme2/Instructions/page1");
    EXPECT_EQ(PicturePath("instScreens1"), "Theme2/Instructions/page2");
    EXPECT_EQ(PicturePath("instScreens2"), "Theme2/Instructions/odds");
    EXPECT_EQ(PicturePath("instScreens3"), "(none)") << "missing from the theme's folder";
}

TEST_F(InstructionManagerTest, PagingWithButtonsAndTheBackKey) {
    Open();
    ASSERT_TRUE(h->Touch("nxtButton"));
    EXPECT_EQ(ShownPages(), ".X..");
    EXPECT_EQ(PicturePath("lable"), "Theme2/Instructions/instruction");
    EXPECT_TRUE(h->IsActive("nxtButton"));
    EXPECT_TRUE(h->IsActive("prevButton"));

    ASSERT_TRUE(h->Touch("nxtButton"));
    EXPECT_EQ(ShownPages(), "..X.");
    EXPECT_EQ(PicturePath("lable"), "Theme2/Instructions/instruction");
    ASSERT_TRUE(h->Touch("nxtButton"));
    EXPECT_EQ(ShownPages(), "...X");
    EXPECT_EQ(PicturePath("lable"), "Theme2/Instructions/ways_to_win_lable");
    EXPECT_FALSE(h->IsActive("nxtButton"));
    EXPECT_TRUE(h->IsActive("prevButton"));

    // The back key steps back one page like prevButton, and closes the panel only when pressed on
    // the first page, as the later presses show.
    h->PressBack();
    EXPECT_EQ(ShownPages(), "..X.");
    EXPECT_EQ(PicturePath("lable"), "Theme2/Instructions/instruction");
    ASSERT_TRUE(h->Touch("prevButton"));
    EXPECT_EQ(ShownPages(), ".X..");
    ASSERT_TRUE(h->Touch("prevButton"));
    EXPECT_EQ(ShownPages(), "X...");
    EXPECT_FALSE(h->IsActive("prevButton"));
    EXPECT_TRUE(h->IsActive("nxtButton"));

    h->PressBack();
    EXPECT_FALSE(h->IsActive("InstructionPanel"));
    h->PressBack();  // nothing left for the panel to do
    EXPECT_FALSE(h->IsActive("InstructionPanel"));
}

TEST_F(InstructionManagerTest, ReopeningStartsOnTheFirstPageWithTheCurrentTheme) {
    Open();
    ASSERT_TRUE(h->Touch("nxtButton"));
    ASSERT_TRUE(h->Touch("nxtButton"));
    ASSERT_TRUE(h->Touch("nxtButton"));
    ASSERT_TRUE(h->Touch("InstructionCloseButton"));
    EXPECT_FALSE(h->IsActive("InstructionPanel"));
    // Closing from the fourth page leaves no page active; the next opening must start again from
    // the first.
    EXPECT_EQ(ShownPages(), "....");

    // Theme 2 had no paylines page; theme 1 has one, found by the page's own name.
    game::GLOBAL::selectedTheme = 1;
    Open();
    EXPECT_EQ(ShownPages(), "X...");
    EXPECT_EQ(manager().currentPage(), 0);
    EXPECT_FALSE(h->IsActive("prevButton"));
    EXPECT_TRUE(h->IsActive("nxtButton"));
    EXPECT_EQ(PicturePath("instScreens3"), "Theme1/Instructions/page3");
    // The heading keeps what it last showed until the first page change.
    EXPECT_EQ(PicturePath("lable"), "Theme2/Instructions/ways_to_win_lable");
}

TEST_F(InstructionManagerTest, CallsPastTheLastPageStayOnIt) {
    Open();
    // Four calls from page 0 give 1, 2, 3, 3: the last has no page to go to. One step back then
    // lands on page 2, so the extra call was not counted.
    for (int press = 0; press < 4; ++press) {
        manager().OnNext();
    }
    EXPECT_EQ(manager().currentPage(), 3);
    EXPECT_EQ(ShownPages(), "...X");
    manager().OnPrevoius();
    EXPECT_EQ(ShownPages(), "..X.");
}

}  // namespace
