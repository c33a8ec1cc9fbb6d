#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/run/SingleInstance.h"

namespace platform {
class SceneObject;
struct TextLabel;
}  // namespace platform

namespace game {

// The line and bet buttons and the automatic-spin menu of the machine screen. The bet per line
// is always an entry of one row of CONSTANT::betList: the player's level picks the row and the
// theme caps it, so higher levels open higher bets.
class MenuController : public platform::Component {
  public:
    // Set as soon as the component is created, so the machine can reach it before it first runs.
    static inline thread_local platform::SingleInstance<MenuController> insance;
    static MenuController* Instance() { return insance; }

    // Configured with the scene.
    platform::TextLabel* lineText = nullptr;
    platform::TextLabel* betText = nullptr;
    platform::TextLabel* totalBetText = nullptr;
    platform::SceneObject* AutoSpinMenu = nullptr;
    // Disabled and dimmed by the machine while the reels turn; this component only holds them.
    std::vector<platform::SceneObject*> menuButtons;
    platform::SceneObject* StopBtn = nullptr;
    // Entry k is the option for 5, 10, 20, 30 and 50 spins; each has a collider and a sprite.
    std::vector<platform::SceneObject*> autoSpinOptions;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    int getFirstIndex();
    int getMinBetValue();
    int getMaxBetValue();
    void DisplayBet();

    void OnLineIncrease();
    void OnLineDecrease();
    void OnBetIncrease();
    void OnBetDecrease();
    void setProperBetIndex();

    void OnAutoSpin();
    void setButtonsAccordingly();
    void onAutoSpin5();
    void onAutoSpin10();
    void onAutoSpin20();
    void onAutoSpin30();
    void onAutoSpin50();
    void startAutoSpin();

    // The rules behind the operations above, for any level and theme (theme 1 and 2 cap the
    // row; any other theme number is uncapped).
    static int BetRowFor(int level, int theme);
    static int MinBetFor(int level, int theme);
    static int MaxBetFor(int level, int theme);
    // Index (0..4) of the highest automatic-spin option the level allows.
    static constexpr int AUTO_SPIN_OPTION_COUNT = 5;
    static int HighestAutoSpinOptionFor(int level);
    // Spins of automatic-spin option k (0..4) and the level from which it is offered.
    static int AutoSpinCountOf(int option);
    static int LevelOpeningAutoSpinOption(int option);

    static constexpr int START_LINES = 10;
    static constexpr float LOCKED_OPTION_ALPHA = 0.6f;

  private:
    int BetAt(int index);
    void StepBet(int step);
    void SetAutoSpins(int count);
};

}  // namespace game
