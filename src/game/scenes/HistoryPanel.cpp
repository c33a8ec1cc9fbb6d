/*
 * Builds the spin history panel as a tree of scene objects and wires it to the HistoryManager
 * component on its root. The manager is created first and given two callbacks onto the stored
 * spins; then the cover, the background, one hidden row per spin of a page, the texts and the
 * buttons are added, and the manager gets pointers to the parts it has to change. Positions are
 * worked out from the pixel measures of the artwork in the asset catalogue, so the layout follows
 * those constants. Spin data does not pass through here while building: the manager pulls it later
 * through the callbacks.
 */
#include "game/scenes/HistoryPanel.h"

#include <string>
#include <vector>

#include "game/controls/HistoryManager.h"
#include "game/scenes/AssetCatalog.h"
#include "game/scenes/SceneParts.h"
#include "game/state/GameHistory.h"
#include "game/state/GameRecords.h"
#include "platform/Services.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

namespace game {
namespace {

using scene_parts::AddPicture;
using scene_parts::AddPictureButton;
using scene_parts::AddText;
using scene_parts::Units;

// With the instruction panel (which never shows at the same time): above the machine screen
// and its popups, below the message popup and the scene transition.
constexpr int kPanelOrder = 200;
// One layer per kind of part, each directly above the last: rows cover the background, line
// pictures cross over the symbols, and texts and buttons stay on top. A part added between two
// kinds needs the later ones moved up.
constexpr int kBackgroundOrder = kPanelOrder + 1;
constexpr int kRowOrder = kPanelOrder + 2;
constexpr int kSymbolOrder = kPanelOrder + 3;
constexpr int kLineOrder = kPanelOrder + 4;
constexpr int kTextOrder = kPanelOrder + 5;
constexpr int kButtonOrder = kPanelOrder + 6;

// A page with more spins than the artwork has places would put rows outside the drawn frame, so a
// mismatch stops the build.
static_assert(HistoryManager::SPINS_PER_PAGE == assets::HISTORY_ROWS,
              "the background is drawn with a place for each spin of a page");

// The panel's background lies centred on the screen; these are its heights in scene units.
float BackgroundY(float pixelsFromTop) {
    // Pixels count down from the panel's top edge while scene heights grow upwards, hence the
    // subtraction. A panel 1000 pixels high would give 500 pixels above the centre for 0, and 0
    // for 500.
    return (static_cast<float>(assets::HISTORY_PANEL_HEIGHT) / 2.0f - pixelsFromTop) /
           assets::PIXELS_PER_UNIT;
}
constexpr int kRowPitch = assets::HISTORY_ROW_HEIGHT + assets::HISTORY_ROW_GAP;
// The centre of the top row, because pictures are placed by their centre; the lower rows are
// reached by subtracting kRowSpacing once per index.
const float kFirstRowY = BackgroundY(assets::HISTORY_ROWS_TOP + assets::HISTORY_ROW_HEIGHT / 2.0f);
const float kRowSpacing = static_cast<float>(kRowPitch) / assets::PIXELS_PER_UNIT;
const float kPageTextY = BackgroundY(assets::HISTORY_PAGE_PLATE_CENTRE);
// Halfway down the area of the rows; the text for an empty history and both page arrows share this
// height.
const float kRowsCentreY =
    BackgroundY((assets::HISTORY_ROWS_TOP + assets::HISTORY_ROWS_BOTTOM) / 2.0f);
// The page arrows stand outside the panel, either side of the rows, as on the instructions.
constexpr float kArrowX = 11.4f;
constexpr platform::Vector3 kCloseButton{9.7f, 5.5f, 0.0f};

constexpr float kHeadingTextSize = 0.44f;
constexpr float kColumnTextSize = 0.42f;
constexpr float kPageTextSize = 0.4f;
constexpr float kEmptyTextSize = 0.5f;
constexpr platform::Color kHeadingColour{1.0f, 0.88f, 0.54f, 1.0f};

// A row's parts, in scene units from the row's centre.
constexpr int kRowWidth = assets::HISTORY_ROW_WIDTH;
constexpr int kRowHeight = assets::HISTORY_ROW_HEIGHT;
// Pixel 0 is the row's left edge and comes out negative; kRowWidth / 2 gives 0, the row's centre.
float RowX(int pixelsFromLeft) {
    return Units(pixelsFromLeft - kRowWidth / 2);
}
// Flipped like BackgroundY: pixel 0, the row's top edge, comes out positive.
float RowY(int pixelsFromTop) {
    return Units(kRowHeight / 2 - pixelsFromTop);
}
// The grid's cells, a third of the machine's spacing (3 units across, 2.7 up).
constexpr float kCellScale = 1.0f / static_cast<float>(assets::HISTORY_GRID_DIVISOR);
constexpr float kReelSpacing = 3.0f * kCellScale;
constexpr float kRowStep = 2.7f * kCellScale;

// Makes a left-aligned text between two pixel columns of a row. The x handed over is the column's
// left edge, not its middle, and the height is the midpoint of top and bottom, which are already
// scene units. The width limit keeps the text from running past the right column.
platform::TextLabel& ColumnText(platform::Engine& engine, platform::SceneObject& row,
                                const std::string& name, int left, int right, float top,
                                float bottom, float size) {
    platform::TextLabel& label = *AddText(engine, &row, name, {}, kTextOrder,
                                          {RowX(left), (top + bottom) / 2.0f, 0.0f}, size)
                                      .label();
    label.align = platform::TextLabel::Align::Left;
    label.maxWidth = Units(right - left);
    return label;
}

// Builds one row with its grid, line pictures and texts, and returns the pointers to them. The Row
// holds bare pointers to objects under the panel, so it can be copied into the manager's list but
// must not be used once the panel is gone.
HistoryManager::Row BuildRow(platform::Engine& engine, platform::SceneObject& panel,
                             HistoryManager& manager, int index) {
    const std::string name = "HistoryRow" + std::to_string(index);
    HistoryManager::Row row;
    row.row = &AddPicture(engine, &panel, name, "Theme1/History/row", kRowOrder,
                          {0.0f, kFirstRowY - kRowSpacing * static_cast<float>(index), 0.0f});
    // Registered under the last part of its path, without the theme folder, so that the same name
    // can be looked up for another theme. The pictures from Common are the same in all themes and
    // are not registered.
    manager.themedPictures.emplace_back(row.row->sprite(), "row");

    // The grid object sits at the middle of the grid's area, so cells and line pictures can be
    // placed around its centre.
    const float gridX = RowX(assets::HISTORY_GRID_LEFT + assets::HISTORY_GRID_WIDTH / 2);
    row.grid = &engine.CreateObject(name + "Grid", row.row);
    row.grid->localPosition = {gridX, 0.0f, 0.0f};
    for (int r = 0; r < HistoryManager::VISIBLE_ROWS; ++r) {
        for (int reel = 0; reel < CONSTANT::REEL_COUNT; ++reel) {
            // The symbol is loaded from the theme the spin was played on when it is shown.
            platform::SceneObject& cell = engine.CreateObject(
                name + "Cell" + std::to_string(r) + std::to_string(reel), row.grid);
            // Reel 2 and row 1 fall on the grid's centre. With a cell scale of a third, reel 0
            // lies 2 units to the left and row 0 lies 0.9 units below, so row 0 is the lowest one.
            cell.localPosition = {kReelSpacing * static_cast<float>(reel - 2),
                                  kRowStep * static_cast<float>(r - 1), 0.0f};
            // Symbol pictures have the machine's full size and are shrunk here; the line pictures
            // below are added without a scale.
            cell.localScale = {kCellScale, kCellScale, 1.0f};
            row.cells[static_cast<std::size_t>(r)][static_cast<std::size_t>(reel)] =
                &cell.AddSprite(nullptr, kSymbolOrder);
        }
    }
    // Lines count from 1 in the picture names but from 0 in the array: line_1 goes to lines[0].
    for (int line = 1; line <= CONSTANT::LINE_COUNT; ++line) {
        platform::SceneObject& drawn =
            AddPicture(engine, row.grid, name + "Line" + std::to_string(line),
                       "Common/History/line_" + std::to_string(line), kLineOrder, {});
        drawn.SetActive(false);
        row.lines[static_cast<std::size_t>(line - 1)] = &drawn;
    }

    // Two pixels below the middle of the heading strip. Passing it as both top and bottom makes
    // ColumnText's midpoint the same height.
    const float headingY = RowY(assets::HISTORY_HEADING_BOTTOM / 2 + 2);
    row.title = &ColumnText(engine, *row.row, name + "Title", assets::HISTORY_TEXT_LEFT,
                            kRowWidth - 16, headingY, headingY, kHeadingTextSize);
    row.title->color = kHeadingColour;
    const float top = RowY(assets::HISTORY_HEADING_BOTTOM);
    const float bottom = RowY(kRowHeight - 6);
    // Stops 24 pixels short of the outcome column, so that a long stake text cannot touch it.
    row.stake = &ColumnText(engine, *row.row, name + "Stake", assets::HISTORY_TEXT_LEFT,
                            assets::HISTORY_OUTCOME_LEFT - 24, top, bottom, kColumnTextSize);
    row.outcome = &ColumnText(engine, *row.row, name + "Outcome", assets::HISTORY_OUTCOME_LEFT,
                              kRowWidth - 12, top, bottom, kColumnTextSize);
    row.row->SetActive(false);
    return row;
}

}  // namespace

// The button callbacks hold the manager by reference; it is a component of the panel the buttons
// belong to.
HistoryManager& BuildHistoryPanel(platform::Engine& engine) {
    platform::SceneObject& panel = engine.CreateObject("HistoryPanel");
    panel.SetActive(false);
    auto& manager = panel.AddComponent<HistoryManager>();
    manager.countSpins = [] {
        // The grid of a spin that won nothing waits for the next balance change; the panel
        // opens on it, so it goes into the store first.
        GameRecords::Flush();
        return GameHistory::Count(platform::Services::prefs());
    };
    // Unlike countSpins this does not flush the pending spin, so count first when the newest one
    // must be included.
    manager.readSpins = [](int count, int skip) {
        // A record the store holds but that cannot be read shows as a spin whose reels never
        // stopped; the log says which and why.
        std::vector<std::string> problems;
        std::vector<SpinRecord> spins =
            GameHistory::Newest(platform::Services::prefs(), count, skip, problems);
        for (const std::string& problem : problems) {
            platform::LogLine("History panel: " + problem);
        }
        return spins;
    };
    // Copied index by index, so symbolNames needs a slot for each catalogue entry and keeps the
    // catalogue's order of symbol kinds.
    for (std::size_t kind = 0; kind < assets::SYMBOL_NAMES.size(); ++kind) {
        manager.symbolNames[kind] = std::string(assets::SYMBOL_NAMES[kind]);
    }

    scene_parts::AddScreenCover(engine, &panel, "HistoryBlocker", kPanelOrder);
    platform::SceneObject& background = AddPicture(
        engine, &panel, "HistoryBackground", "Theme1/History/background", kBackgroundOrder, {});
    manager.themedPictures.emplace_back(background.sprite(), "background");
    // Rows are added top to bottom, so index 0 in manager.rows is the top place on the page.
    for (int k = 0; k < HistoryManager::SPINS_PER_PAGE; ++k) {
        manager.rows.push_back(BuildRow(engine, panel, manager, k));
    }
    manager.pageText = AddText(engine, &panel, "HistoryPage", {}, kTextOrder,
                               {0.0f, kPageTextY, 0.0f}, kPageTextSize)
                           .label();
    manager.emptyText = AddText(engine, &panel, "HistoryEmpty", {}, kTextOrder,
                                {0.0f, kRowsCentreY, 0.0f}, kEmptyTextSize)
                            .label();

    manager.nxtButton = &AddPictureButton(engine, &panel, "HistoryNext", "Common/UI/button_next",
                                          80, 80, kButtonOrder, {kArrowX, kRowsCentreY, 0.0f},
                                          [&manager] { manager.OnNext(); });
    manager.prevButton = &AddPictureButton(
        engine, &panel, "HistoryPrevious", "Common/UI/button_prev", 80, 80, kButtonOrder,
        {-kArrowX, kRowsCentreY, 0.0f}, [&manager] { manager.OnPrevious(); });
    AddPictureButton(engine, &panel, "HistoryClose", "Common/UI/button_close", 70, 70, kButtonOrder,
                     kCloseButton, [&manager] { manager.OnClose(); });
    return manager;
}

}  // namespace game
