#pragma once

#include "platform/core/Component.h"
#include "platform/run/SingleInstance.h"

namespace platform {
class SceneObject;
}

namespace game {

// The level meter of the machine screen. Each paid spin adds a share that depends on the bet;
// a full bar raises the level and pays a reward that depends on the theme. The fill is kept in
// the store under "CurrentDiamondScale" as the horizontal scale of the fill object.
class ProgressBar : public platform::Component {
  public:
    // Configured with the scene.
    platform::SceneObject* ProgressBg = nullptr;  // horizontal scale = fill, 0..1
    // Set when the component first runs.
    static inline thread_local platform::SingleInstance<ProgressBar> instance;
    platform::SceneObject* progressAnimation = nullptr;  // restarted at every paid spin
    platform::SceneObject* ProgressText = nullptr;       // the level-up message, has a label
    platform::SceneObject* transperentBg = nullptr;      // a touch on it calls HideText

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void WinningProgress();
    platform::TimedRoutine IncreseProgress();
    bool CheckForFilledProgressBar();
    void GetFilledProgressMoney();
    void setDiamondsAndProgressBar();
    void HideText();
    void setTransperentBgActive();
    int getCurrentDiamond();
    bool checkForProgress();

    // Seconds between a paid spin's start and its share reaching the bar.
    static constexpr float PROGRESS_DELAY = 1.3f;
    // Spins at the top bet of the current row that fill the bar.
    static constexpr float SPINS_AT_TOP_BET = 25.0f;

  private:
    float progress = 0.0f;  // the share added by the latest spin
    // Whether the stored fill has been put on the bar: until then the bar shows the scene's
    // default and must not be written back over the stored fill.
    bool fillLoaded = false;
};

}  // namespace game
