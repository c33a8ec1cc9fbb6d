/*
 * Shows the newest stored spins a page at a time in a fixed set of rows. Enabling the panel takes
 * the spin count and derives the page count from it; each page turn then asks readSpins for that
 * page's records alone and hands one to each row, a null record hiding its row. Opening clears the
 * machine's IsGameSceneactive flag and closing sets it again, so the two must stay paired.
 */
#include "game/controls/HistoryManager.h"

#include <algorithm>

#include "game/audio/SoundManager.h"
#include "game/controls/SpinDescription.h"
#include "game/state/GLOBAL.h"
#include "game/state/MachineSurface.h"
#include "platform/Services.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

namespace game {
namespace {

const std::string kNothingPlayed = "No spins played yet";
const std::string kUnreadable = "The history cannot be read right now";

void PlayClick() {
    if (SoundManager::instance != nullptr) {
        SoundManager::instance->PlayButtonClickSound();
    }
}

void SetShown(platform::SceneObject* object, bool shown) {
    if (object != nullptr) {
        object->SetActive(shown);
    }
}

void SetText(platform::TextLabel* label, std::string text) {
    if (label != nullptr) {
        label->text = std::move(text);
    }
}

}  // namespace

void HistoryManager::Start() {
    instance.Set(this);
}

void HistoryManager::OnDestroy() {
    instance.ClearIfStillMe(this);
}

void HistoryManager::OnEnable() {
    // Loaded again at each opening, because the selected theme may have changed since the last
    // one.
    const std::string folder = "Theme" + std::to_string(GLOBAL::selectedTheme) + "/History/";
    for (auto& [renderer, name] : themedPictures) {
        if (renderer != nullptr) {
            renderer->sprite = engine().resources().LoadSprite(folder + name);
        }
    }
    // Without a source the panel counts as empty. The clamp comes before the narrowing to int, so
    // a negative count becomes 0 and a huge one becomes SPINS_SHOWN.
    const std::int64_t stored = countSpins ? countSpins() : 0;
    spinsShown = static_cast<int>(std::clamp<std::int64_t>(stored, 0, SPINS_SHOWN));
    // Rounds up: 7 spins give (7 + 2) / 3 = 3 pages. No spins would give 0, so the floor of 1
    // keeps the clamp in ShowPage valid and leaves a page to carry the empty text.
    pages = std::max(1, (spinsShown + SPINS_PER_PAGE - 1) / SPINS_PER_PAGE);
    ShowPage(0);
}

// The machine screen makes its machine before this panel, so the machine's Update has already
// seen the panel open in the frame in which the back key closes it.
void HistoryManager::Update() {
    const platform::Input& input = engine().input();
    // Returns after closing, so an arrow key pressed in the same frame cannot turn a page of the
    // closed panel.
    if (input.backKeyDown) {
        OnClose();
        return;
    }
    // The page limits are tested here although ShowPage clamps as well: without the test, a key at
    // either end would still sound the click.
    if (input.KeyDown(platform::Key::Left) && page > 0) {
        OnPrevious();
    } else if (input.KeyDown(platform::Key::Right) && page + 1 < pages) {
        OnNext();
    }
}

bool HistoryManager::MachineAtRest() const {
    const MachineSurface* machine = MachineSurface::Current();
    // With no current machine there is nothing to open the panel over, so this counts as not at
    // rest.
    if (machine == nullptr || !machine->IsGameSceneactive || machine->CelebrationShowing()) {
        return false;
    }
    // The top bar's buttons are touchable only between spins: not while the reels turn, nor
    // during a run of free or automatic spins, nor while a spin's after-steps are pending.
    const platform::SceneObject* button = openButton;
    // An unset button leaves the decision to the machine's flags above; a button without a
    // collider refuses the opening.
    return button == nullptr || (button->activeInHierarchy() && button->collider() != nullptr &&
                                 button->collider()->enabled);
}

void HistoryManager::OnHistory() {
    // A press while the panel is already open must not sound the click or clear the flag a second
    // time.
    if (gameObject().activeSelf() || !MachineAtRest()) {
        return;
    }
    PlayClick();
    if (MachineSurface* machine = MachineSurface::Current()) {
        machine->IsGameSceneactive = false;
    }
    gameObject().SetActive(true);
}

void HistoryManager::OnNext() {
    PlayClick();
    ShowPage(page + 1);
}

void HistoryManager::OnPrevious() {
    PlayClick();
    ShowPage(page - 1);
}

void HistoryManager::OnClose() {
    // Setting the flag on a panel that is not open could wake the machine while something else
    // holds it inactive.
    if (!gameObject().activeSelf()) {
        return;
    }
    PlayClick();
    gameObject().SetActive(false);
    if (MachineSurface* machine = MachineSurface::Current()) {
        machine->IsGameSceneactive = true;
    }
}

void HistoryManager::ShowPage(int index) {
    // Relies on OnEnable having set pages to at least 1; at its initial 0 the upper bound would
    // lie below the lower one.
    page = std::clamp(index, 0, pages - 1);
    const int skip = page * SPINS_PER_PAGE;
    // The last page may be short: with 7 spins, page 2 skips 6 and asks for min(3, 1) = 1.
    const int count = std::min(SPINS_PER_PAGE, spinsShown - skip);
    std::vector<SpinRecord> spins;
    if (count > 0 && readSpins) {
        spins = readSpins(count, skip);
    }
    for (std::size_t k = 0; k < rows.size(); ++k) {
        // A row is filled only if its record was both read and asked for, so a source that returns
        // too many records shows none of the extra ones.
        ShowRow(rows[k], k < spins.size() && static_cast<int>(k) < count ? &spins[k] : nullptr);
    }
    SetShown(prevButton, page > 0);
    SetShown(nxtButton, page + 1 < pages);
    SetText(pageText, spinsShown > 0
                          ? "Page " + std::to_string(page + 1) + " of " + std::to_string(pages)
                          : std::string());
    // A store that holds spins but gave none back could not be read: say so rather than show
    // an empty page as if nothing had been played.
    const bool unreadable = count > 0 && spins.empty();
    SetText(emptyText, spinsShown == 0 ? kNothingPlayed : unreadable ? kUnreadable : "");
    if (unreadable) {
        platform::LogLine("The history panel read no spins where the store counts " +
                          std::to_string(spinsShown));
    }
}

void HistoryManager::ShowRow(Row& row, const SpinRecord* spin) {
    SetShown(row.row, spin != nullptr);
    if (spin == nullptr) {
        return;
    }
    const SpinDescription description = DescribeSpin(*spin);
    SetText(row.title, description.title);
    SetText(row.stake, description.stake);
    SetText(row.outcome, description.outcome);

    // The theme is the one stored with the spin, not the selected one, and is clamped because it
    // becomes part of a folder name.
    const int theme = std::clamp(spin->theme, 1, static_cast<int>(CONSTANT::THEME_COUNT));
    const std::string folder = "Theme" + std::to_string(theme) + "/ReelObjects/";
    for (int r = 0; r < VISIBLE_ROWS; ++r) {
        for (int reel = 0; reel < CONSTANT::REEL_COUNT; ++reel) {
            platform::SpriteRenderer* cell =
                row.cells[static_cast<std::size_t>(r)][static_cast<std::size_t>(reel)];
            if (cell == nullptr) {
                continue;
            }
            const int kind =
                spin->grid[static_cast<std::size_t>(r)][static_cast<std::size_t>(reel)];
            // A spin that never stopped, a kind out of range or a kind without a name empties the
            // cell. The range test must come before the lookup in symbolNames.
            const bool known = spin->stopped && kind >= 0 && kind < CONSTANT::OBJECT_KIND_COUNT &&
                               !symbolNames[static_cast<std::size_t>(kind)].empty();
            cell->sprite = known ? engine().resources().LoadSprite(
                                       folder + symbolNames[static_cast<std::size_t>(kind)])
                                 : nullptr;
        }
    }
    // Rows are reused from page to page, so the lines of the spin shown before are hidden first.
    for (platform::SceneObject* line : row.lines) {
        SetShown(line, false);
    }
    for (const PaidLine& paid : spin->paidLines) {
        if (paid.line >= 1 && paid.line <= CONSTANT::LINE_COUNT) {
            SetShown(row.lines[static_cast<std::size_t>(paid.line - 1)], true);
        }
    }
}

}  // namespace game
