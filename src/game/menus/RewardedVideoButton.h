#pragma once

#include "platform/core/Component.h"

namespace platform {
class SceneObject;
struct TextLabel;
}  // namespace platform

namespace game {

// The main menu's "+2000" button as the player sees it: shown only with an advert network that
// has a rewarded video to load; while the video loads it says so; and a press that found
// nothing loaded (it asks for a load, as every such press does) shows the video as soon as that
// load is done, for as long as the menu is open.
class RewardedVideoButton : public platform::Component {
  public:
    static constexpr float DOT_SECONDS = 0.3f;  // one more dot of the loading text

    // Configured with the scene.
    platform::SceneObject* button = nullptr;
    platform::TextLabel* loadingText = nullptr;

    void OnEnable() override;
    void Update() override;

    // Bound to the button.
    void OnPress();

    bool waitingToShow() const { return showWhenLoaded; }

  private:
    bool showWhenLoaded = false;
    float loadingSeconds = 0.0f;
};

}  // namespace game
