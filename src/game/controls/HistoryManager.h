#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "game/state/CONSTANT.h"
#include "game/state/SpinRecord.h"
#include "platform/core/Component.h"
#include "platform/run/SingleInstance.h"

namespace platform {
class SceneObject;
struct SpriteRenderer;
struct TextLabel;
}  // namespace platform

namespace game {

// The machine screen's history panel: the last spins the store kept, newest first, a few to a
// page, each with its grid drawn small in the symbols of the theme it was played on, its paid
// lines over the grid, its stake and win and what it led to. It opens from its button only
// while the machine is at rest (no spin, popup or other panel); the back key, the close button
// and Escape leave it, and Left and Right turn its pages.
class HistoryManager : public platform::Component {
  public:
    static inline thread_local platform::SingleInstance<HistoryManager> instance;

    static constexpr int SPINS_SHOWN = 100;  // the newest spins the panel pages through
    static constexpr int SPINS_PER_PAGE = 3;
    static constexpr int VISIBLE_ROWS = 3;  // of a grid; the entry slot above is not drawn

    // One spin's place on a page. Configured with the scene.
    struct Row {
        platform::SceneObject* row = nullptr;  // hidden when the page has no spin for it
        platform::SceneObject* grid = nullptr;
        // cells[row][reel], rows bottom up as in a SpinRecord's grid.
        std::array<std::array<platform::SpriteRenderer*, CONSTANT::REEL_COUNT>, VISIBLE_ROWS>
            cells{};
        std::array<platform::SceneObject*, CONSTANT::LINE_COUNT> lines{};  // by line number - 1
        platform::TextLabel* title = nullptr;
        platform::TextLabel* stake = nullptr;
        platform::TextLabel* outcome = nullptr;
    };

    // Configured with the scene.
    std::vector<Row> rows;
    platform::SceneObject* openButton = nullptr;  // the HISTORY button in the top bar
    platform::SceneObject* nxtButton = nullptr;
    platform::SceneObject* prevButton = nullptr;
    platform::TextLabel* pageText = nullptr;
    platform::TextLabel* emptyText = nullptr;
    // Pictures that follow the theme being played: each renderer with its name under
    // "Theme{n}/History/".
    std::vector<std::pair<platform::SpriteRenderer*, std::string>> themedPictures;
    // The symbol pictures' names under "Theme{n}/ReelObjects/", by symbol kind.
    std::array<std::string, CONSTANT::OBJECT_KIND_COUNT> symbolNames;
    // Where the spins come from: how many the store holds, and `count` of them newest first
    // after leaving out the `skip` newest.
    std::function<std::int64_t()> countSpins;
    std::function<std::vector<SpinRecord>(int count, int skip)> readSpins;

    void Start() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

    // The HISTORY button: opens the panel on its first page, if the machine is at rest.
    void OnHistory();
    void OnNext();
    void OnPrevious();
    void OnClose();

    int currentPage() const { return page; }  // 0 up
    int pageCount() const { return pages; }

  private:
    bool MachineAtRest() const;
    void ShowPage(int index);
    void ShowRow(Row& row, const SpinRecord* spin);

    int page = 0;
    int pages = 0;
    int spinsShown = 0;
};

}  // namespace game
