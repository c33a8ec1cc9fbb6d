#pragma once

#include <optional>
#include <string>

#include "platform/clock/DateTime.h"
#include "platform/core/Component.h"
#include "platform/run/SingleInstance.h"

namespace platform {
class SceneObject;
struct TextLabel;
}  // namespace platform

namespace game {

// The timed bonus: once per run, at the first main menu, it grants a level-dependent amount of
// credits when a whole bonus period has passed since the stored period start, or starts a new
// period otherwise. Its object survives scene loads, so the check runs once per run.
class BonusManager : public platform::Component {
  public:
    static inline thread_local platform::SingleInstance<BonusManager> instance;

    // The length of one bonus period.
    static constexpr double PERIOD_HOURS = 4.0;

    platform::SceneObject* popupObject = nullptr;  // configured with the scene
    bool showLable = false;  // this run's check started a new period instead of granting
    platform::TextLabel* bonusText = nullptr;  // configured with the scene

    // The award check runs as soon as the component exists, so that nothing on the main menu
    // (the theme selection's countdown restarting a period that ran out) can come first.
    void Awake() override;
    void OnDestroy() override;

    int getBonusChipsAccordingToLevel();
    void hidePopup();

    // The period start stored under `key`, or none when the key is empty or does not hold a
    // readable instant. A stored value that is present but unreadable is logged once here.
    static std::optional<platform::DateTime> ReadPeriodStart(const std::string& key);
    static void WritePeriodStart(const std::string& key, platform::DateTime instant);

  private:
    void StartNewPeriod();
    void GrantBonus();

    platform::DateTime currentDate;
};

}  // namespace game
