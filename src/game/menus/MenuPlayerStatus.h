#pragma once

#include <cstdint>

#include "platform/core/Component.h"

namespace platform {
struct TextLabel;
}

namespace game {

// The player's level and balance on the main menu and the theme selection. Both change there
// (the timed bonus, a rewarded video), so they are shown afresh whenever they differ.
class MenuPlayerStatus : public platform::Component {
  public:
    // Configured with the scene.
    platform::TextLabel* levelText = nullptr;
    platform::TextLabel* balanceText = nullptr;

    void Update() override;

  private:
    int shownLevel = -1;
    std::int64_t shownBalance = -1;
};

}  // namespace game
