#pragma once

#include <array>
#include <string>

#include "game/state/CONSTANT.h"
#include "platform/clock/DateTime.h"
#include "platform/core/Component.h"

namespace platform {
class SceneObject;
struct TextLabel;
}  // namespace platform

namespace game {

// The theme selection of the main menu: which themes the level has opened, starting the
// machine with the chosen one, and the countdown of the timed bonus period.
class ThemeManager : public platform::Component {
  public:
    // Configured with the scene.
    std::array<platform::SceneObject*, CONSTANT::THEME_COUNT> Themes{};  // entry k: theme k + 1
    std::array<platform::SceneObject*, CONSTANT::THEME_COUNT>
        themeLocks{};                                    // shown while a theme is locked
    platform::SceneObject* txtUnLockThememsg = nullptr;  // carries the unlock message label
    platform::TextLabel* txtBonusTimerMsg = nullptr;

    void OnEnable() override;
    void Start() override;
    void OnApplicationPause(bool paused) override;

    int GetUnlockedTheme();
    void OnTheme1();
    void OnTheme2();
    void OnTheme3();
    void unlockTheme(int themeNo);
    void DisplayGameScene();

    platform::TimedRoutine takeStringForBonusTimer();

  private:
    void HideUnlockMessage();
    // The period start stored under `key`; an unreadable or future one is replaced by a new
    // period from now (both keys), with a line in the log.
    static platform::DateTime PeriodStartNoLaterThan(const std::string& key,
                                                     platform::DateTime now);
    static void RestartPeriod(platform::DateTime now);

    std::string stringToDisplay;
    float hour = 0.0f;
    float min = 0.0f;
    float sec = 0.0f;
    platform::DateTime oldDate;
};

}  // namespace game
