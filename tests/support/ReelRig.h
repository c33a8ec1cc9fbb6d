#pragma once

#include <array>
#include <deque>
#include <string>

#include "platform/core/Component.h"

namespace platform {
class Engine;
}

namespace testing_support {

// The symbols a spin should end with, as the machine's grid holds them: [row][reel], row 0 the
// bottom visible row, row 2 the top one, row 3 the hidden entry slot. KEEP leaves a cell as the
// reel drew it, unless the reel would then hold a special kind twice: such a kept cell becomes
// an OBJECT1.
struct RiggedGrid {
    static constexpr int KEEP = -1;
    std::array<std::array<int, 5>, 4> cells;

    // Only the three visible rows; the entry slot keeps what the reel drew.
    static RiggedGrid Visible(std::array<int, 5> top, std::array<int, 5> middle,
                              std::array<int, 5> bottom);
    // Every visible cell `fill`, except the cells a payline crosses, which get `line`.
    static RiggedGrid Payline(int pattern, std::array<int, 5> line, int fill);
};

// Makes spins end on chosen symbols without scripting every draw of a spin. The draws during a
// spin come from the harness's seeded fallback; the rig lets them happen, and in the frame a
// reel snaps (the reel's Update has laid its strip out, long before the machine reads the grid
// 1.08 s after the last reel was told to stop) it puts the queued symbols in place: a cell
// whose kind differs gets a fresh copy of that kind's template from the reel, exactly where and
// how the reel would have made it, and the drawn one is destroyed. One queued grid per spin, in
// order; with nothing queued spins end as drawn.
//
// Attach it after the machine screen is built: its Update must run after the reels' Updates.
// It refuses grids the reels could never show (WILD on reel 1 or 5, a special kind twice on one
// reel), so a rigged test cannot pass on an impossible result.
class ReelRig : public platform::Component {
  public:
    static ReelRig& Attach(platform::Engine& engine);

    void Queue(const RiggedGrid& grid);
    std::size_t queued() const { return queue_.size(); }
    int spinsRigged() const { return spinsRigged_; }

    void Update() override;

  private:
    void Apply(int reelIndex, const RiggedGrid& grid);
    static std::string Problem(const RiggedGrid& grid);

    std::deque<RiggedGrid> queue_;
    std::array<bool, 5> spinning_{};
    int spinsRigged_ = 0;
};

}  // namespace testing_support
