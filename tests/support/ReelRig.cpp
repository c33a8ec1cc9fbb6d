/*
 * Turns a wished-for result into what the reels show once they stop. Queue lets a grid in only if
 * Problem finds nothing against it, and Update compares each reel's motion with that of the frame
 * before, held in spinning_, to catch the frame it comes to rest. Apply then swaps that reel's
 * symbols for those of the front grid in queue_, which stays there until the fifth reel is served.
 * So a grid should be queued before the first reel of its spin stops, and the fifth reel must stop
 * last.
 */
#include "support/ReelRig.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "game/machine/Reel.h"
#include "game/machine/ReelObject.h"
#include "game/machine/SlotMachine.h"
#include "game/state/CONSTANT.h"
#include "game/state/GLOBAL.h"
#include "game/state/LinePattern.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

namespace testing_support {

using game::CONSTANT;

RiggedGrid RiggedGrid::Visible(std::array<int, 5> top, std::array<int, 5> middle,
                               std::array<int, 5> bottom) {
    RiggedGrid grid;
    grid.cells[0] = bottom;
    grid.cells[1] = middle;
    grid.cells[2] = top;
    grid.cells[3].fill(KEEP);
    return grid;
}

RiggedGrid RiggedGrid::Payline(int pattern, std::array<int, 5> line, int fill) {
    RiggedGrid grid;
    for (int row = 0; row < 3; ++row) {
        grid.cells[static_cast<std::size_t>(row)].fill(fill);
    }
    grid.cells[3].fill(KEEP);
    // Each entry of the pattern is the row its line crosses on that reel: where rows[2] is 0,
    // line[2] goes to the bottom cell of the third reel.
    const auto& rows = game::LinePattern::allLinePattern[static_cast<std::size_t>(pattern)];
    for (std::size_t reel = 0; reel < 5; ++reel) {
        grid.cells[static_cast<std::size_t>(rows[reel])][reel] = line[reel];
    }
    return grid;
}

ReelRig& ReelRig::Attach(platform::Engine& engine) {
    return engine.CreateObject("ReelRig").AddComponent<ReelRig>();
}

std::string ReelRig::Problem(const RiggedGrid& grid) {
    for (int reel = 0; reel < 5; ++reel) {
        // Counted anew for each reel, the hidden row included; kept cells are skipped, since what
        // the reel will draw there is not known yet.
        std::map<int, int> specials;
        for (int row = 0; row < 4; ++row) {
            const int kind =
                grid.cells[static_cast<std::size_t>(row)][static_cast<std::size_t>(reel)];
            if (kind == RiggedGrid::KEEP) {
                continue;
            }
            // Apply uses the kind as an index into the reel's templates, so its range has to be
            // settled here.
            if (kind < 0 || kind >= CONSTANT::OBJECT_KIND_COUNT) {
                return "kind " + std::to_string(kind) + " on reel " + std::to_string(reel + 1);
            }
            if (kind == CONSTANT::WILD && (reel == 0 || reel == 4)) {
                return "a WILD on reel " + std::to_string(reel + 1);
            }
            if (kind >= CONSTANT::WILD && ++specials[kind] > 1) {
                return "kind " + std::to_string(kind) + " twice on reel " +
                       std::to_string(reel + 1);
            }
        }
    }
    return {};
}

void ReelRig::Queue(const RiggedGrid& grid) {
    const std::string problem = Problem(grid);
    if (!problem.empty()) {
        // Records a test failure without ending the test, and the grid is left out, so grids
        // queued later each serve one spin earlier.
        ADD_FAILURE() << "the reels can never show this grid: " << problem;
        return;
    }
    queue_.push_back(grid);
}

void ReelRig::Update() {
    game::SlotMachine* machine = game::SlotMachine::instance;
    if (machine == nullptr) {
        return;
    }
    for (int i = 0; i < 5; ++i) {
        game::Reel* reel = machine->ReelAt(i);
        if (reel == nullptr) {
            continue;
        }
        const bool moving =
            std::any_of(reel->objectList.begin(), reel->objectList.end(), [](auto* symbol) {
                const auto* o = symbol->template GetComponent<game::ReelObject>();
                return o != nullptr && o->isSpin;
            });
        const auto index = static_cast<std::size_t>(i);
        if (moving) {
            spinning_[index] = true;
            continue;
        }
        if (!spinning_[index]) {
            continue;
        }
        // Snapped in this frame.
        spinning_[index] = false;
        // The flag is already down here, so a grid queued after a reel has stopped leaves that
        // reel alone until its next spin.
        if (queue_.empty()) {
            continue;
        }
        Apply(i, queue_.front());
        // The grid is dropped only now because the other four reels need it first; were the fifth
        // to stop early, the later ones would take the next spin's grid.
        if (i == 4) {
            queue_.pop_front();
            ++spinsRigged_;
        }
    }
}

void ReelRig::Apply(int reelIndex, const RiggedGrid& grid) {
    game::Reel& reel = *game::SlotMachine::instance->ReelAt(reelIndex);
    platform::Engine& e = engine();
    const std::size_t rows = std::min<std::size_t>(reel.objectList.size(), 4);
    std::array<int, 4> wanted{};
    std::array<bool, 4> rigged{};
    for (std::size_t row = 0; row < rows; ++row) {
        const int kind = grid.cells[row][static_cast<std::size_t>(reelIndex)];
        rigged[row] = kind != RiggedGrid::KEEP;
        const auto* drawn = reel.objectList[row]->GetComponent<game::ReelObject>();
        wanted[row] = rigged[row] ? kind : (drawn != nullptr ? drawn->objectType : 0);
    }
    // A kept cell must not give the reel a second symbol of a special kind the rig placed.
    for (std::size_t row = 0; row < rows; ++row) {
        // If the rig puts a SCATTER on row 0 and the reel drew one on kept row 2, row 2 becomes an
        // OBJECT1; ordinary kinds may repeat and are passed over.
        if (rigged[row] || wanted[row] < CONSTANT::WILD) {
            continue;
        }
        for (std::size_t other = 0; other < rows; ++other) {
            if (rigged[other] && wanted[other] == wanted[row]) {
                wanted[row] = CONSTANT::OBJECT1;
            }
        }
    }
    const std::string folder =
        "Theme" + std::to_string(game::GLOBAL::selectedTheme) + "/ReelObjects/";
    for (std::size_t row = 0; row < rows; ++row) {
        const int kind = wanted[row];
        platform::SceneObject* drawn = reel.objectList[row];
        auto* drawnSymbol = drawn->GetComponent<game::ReelObject>();
        if (drawnSymbol == nullptr || drawnSymbol->objectType == kind) {
            continue;
        }
        const platform::Template& made = reel.reelObjects[static_cast<std::size_t>(kind)];
        platform::SceneObject& copy = e.Instantiate(made, drawn->position(), &reel.gameObject());
        if (platform::SpriteRenderer* renderer = copy.sprite()) {
            const std::string name = renderer->spriteName();
            renderer->sprite = name.empty() ? nullptr : e.resources().LoadSprite(folder + name);
        }
        if (auto* symbol = copy.GetComponent<game::ReelObject>()) {
            // Update reads this flag: if it were true, the reel would look as if it were spinning
            // again.
            symbol->isSpin = false;
            symbol->objectSpeed = reel.reelSpeed;
            symbol->objectType = kind;
            symbol->objDestroyPosition = drawnSymbol->objDestroyPosition;
        }
        // The list must point at the copy before the drawn symbol goes, or the reel would keep a
        // pointer to a destroyed object.
        reel.objectList[row] = &copy;
        e.Destroy(*drawn);
    }
}

}  // namespace testing_support
