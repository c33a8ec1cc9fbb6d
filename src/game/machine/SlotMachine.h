#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "game/machine/MachinePopup.h"
#include "game/state/BonusGameChoice.h"
#include "game/state/CONSTANT.h"
#include "game/state/GameRecords.h"
#include "game/state/MachineSurface.h"
#include "game/state/SpinRecord.h"
#include "platform/core/Component.h"
#include "platform/run/SingleInstance.h"

namespace platform {
class SceneObject;
class ParticleEffect;
struct SpriteRenderer;
struct TextLabel;
}  // namespace platform

namespace game {

class Reel;

// The controller of the machine screen: sets the screen up for the selected theme, runs the spin
// cycle (debit, reels, timed stops, symbol grid), evaluates the grid (bonus, scatter, paylines),
// credits and presents the win, and decides what follows (free spin, automatic spin, idle).
//
// Timing of one spin, in seconds after SpinSlotMachine: reels told to stop at 1.0, 1.6, 2.3, 3.1
// and 4.0; the grid is read and evaluated at 5.08.
class SlotMachine : public platform::Component, public MachineSurface {
  public:
    static inline thread_local platform::SingleInstance<SlotMachine> instance;

    static constexpr int GRID_ROWS = game::GRID_ROWS;  // rows 0..2 visible, row 3 the entry slot
    using Grid = SymbolGrid;

    // Configured with the scene.
    std::array<platform::SceneObject*, CONSTANT::REEL_COUNT> allReel{};  // each carries a Reel
    platform::SceneObject* topCollider = nullptr;
    platform::SceneObject* buttomBG = nullptr;  // carries a sprite, re-skinned per theme
    platform::TextLabel* txtTotalWin = nullptr;
    platform::TextLabel* txttotalCredits = nullptr;
    platform::TextLabel* txtFreeSpin = nullptr;
    platform::TextLabel* txtLevelNumber = nullptr;
    platform::TextLabel* freeSpinMoneyWon = nullptr;
    // Coin showers either side of the free-spin result popup.
    std::vector<platform::ParticleEffect*> resultCoinParticles;
    platform::SceneObject* DoubleUpBtn = nullptr;
    platform::SceneObject* SpinBtn = nullptr;  // a collider and a sprite
    // The bonus-game panels, one per game in BonusGame order; bonusGameOfTheme[theme - 1] is
    // the entry a theme opens.
    std::vector<platform::SceneObject*> GamePlays;
    BonusGameChoice bonusGameOfTheme{static_cast<int>(DEFAULT_BONUS_GAMES[0]),
                                     static_cast<int>(DEFAULT_BONUS_GAMES[1]),
                                     static_cast<int>(DEFAULT_BONUS_GAMES[2])};
    std::vector<platform::SpriteRenderer*> MenuSpriteList;
    platform::SceneObject* instructionPanel = nullptr;
    // Indexed by MachinePopup.
    std::array<platform::SceneObject*, MACHINE_POPUP_COUNT> popups{};
    // The amount on the win banners, counted up with the WIN box.
    std::array<platform::TextLabel*, MACHINE_POPUP_COUNT> popupAmounts{};
    std::vector<platform::ParticleEffect*> coinParticles;

    float reelStopTime = 0.5f;
    int spinsStarted = 0;  // spins this screen has set going, for automatic play and tests
    // What a spin showed and won, for automatic play's statistics and tests: `spinTally` fills
    // while the spin in progress is evaluated and moves to `lastSpinTally` when the next starts.
    struct SpinTally {
        bool paid = false;         // debited (not a free spin)
        int bet = 0;               // bet per line
        std::int64_t lineWin = 0;  // credits its paylines won, paid now or into a free-spin run
        bool freeSpinsAwarded = false;
        bool bonusGameOpened = false;
    };
    SpinTally spinTally;
    SpinTally lastSpinTally;

    // Lifecycle: activation, deactivation, back key.
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnDestroy() override;

    // Screen set-up.
    void InitVariables();
    void ChangeTransformAccordingToTheme();
    void displayLevelNumber() override;
    int calculateGoogleAnalyticsEvent() const;
    void enableSpinBtn();
    void disableSpinBtn();
    void displayGamePlay();
    void OnInstruction();

    // Spin cycle.
    void SpinSlotMachine() override;
    bool isEnoughCredit() const;
    // false when the store could not keep the spin's debit: nothing of the spin happened.
    bool CalculateCredit();
    platform::TimedRoutine WaitForStopSlot();
    platform::TimedRoutine StopAllReel();
    void SetAllCurrentReelObjects();
    void PrformSpinOverActions() override;

    // Evaluation.
    void CheckingForWin();
    int GetTotalPowerObjectFromSlot(int objectNo);
    void CheckInReelForPower(int reelNo, int objectNo);
    void PlayPowerAnimation();
    void CheckForObjectInPattern(int patternIndex);
    void calculateScore();
    void PlayAnimationForSameObject();
    platform::TimedRoutine PlayObjectAnimation(platform::SceneObject* target);

    // Crediting, popups and what comes next.
    void DisplayCredit();
    void ShowCredits() override;  // the balance label, at once (also after a rewarded video)
    void ShowTotalWin(float win) override;
    void DisplayPopUp();
    platform::TimedRoutine PlayPopUpAnimation(platform::SceneObject* popup);
    platform::TimedRoutine IncreaseCredit();
    void DisplayCoinParticle();
    void StopParticle();
    void CheckForNextSpin() override;
    platform::TimedRoutine WaitForFreeSpin();
    void performNextAutoSpin();
    platform::TimedRoutine WaitForAutoSpin();
    platform::TimedRoutine displayFreeSpinPopup();
    void continueGameAfterFreeSpin();
    void StopSlotMachine();
    void ReportScore(std::int64_t score, std::string leaderboardID);
    void AddBonusWinToSpin(std::int64_t win) override;
    WinBand BonusWinBand(std::int64_t win) const override;
    bool CelebrationShowing() const override;
    // The biggest win band's banner gets every coin shower at once, not the usual one.
    void CelebrateTopBand();

    // Called by the double-up button: stops every routine of the machine, and whatever those
    // routines would have closed (a win popup, the coin shower) is closed here, so the machine
    // takes up normally when the double-up game hands back.
    void OnDoubleUpOpened() override;

    // Read-only views for the screen's other components and for tests.
    const Grid& symbolGrid() const { return slotObjects; }
    bool popupAnimated() const { return isPopupAnimated; }
    bool bonusActive() const { return isBonusActive; }
    float shownScore() const { return scoreToDisplay; }
    Reel* ReelAt(int index) const;

  private:
    void EndLastSpinFollowUps();
    void RefuseSpin(const std::string& message);
    // What the grid's paylines pay (the pay rule of LinePay.h, as the evaluation pays them);
    // owed from the moment the grid is read until the after-spin steps book it.
    std::int64_t GridLineWin() const;
    void OweLineWins();
    // The grid and what it decides, for the record of the spin.
    void RecordGrid();
    void EvaluateScatters();  // after-spin step 3
    void EvaluatePaylines();  // after-spin step 4
    // What the WIN box shows for the spin: its line wins and bonus win, and during a free-spin
    // run the run's total so far.
    float SpinWinShown() const;
    void FinishCountUp();
    // Ends a count-up that is still running as it would have ended by itself.
    void EndRunningCountUp();
    // A spin (or the screen) starts: the WIN box starts from the free-spin run's total, if any.
    void StartSpinWinBox();
    void SetShown(platform::SceneObject* object, bool shown);
    void SetControlTouchable(platform::SceneObject* control, bool touchable);

    // Scene units per frame: the first reel's speed, and how much faster each next reel turns.
    static constexpr float BASE_REEL_SPEED = 0.7f;
    static constexpr float REEL_SPEED_STEP = 0.05f;
    float speed = BASE_REEL_SPEED;
    int reelNo = 0;
    Grid slotObjects{};
    std::vector<platform::SceneObject*> sameObjects;
    int currrentObjectId = 0;
    int totalMatches = 0;
    std::int64_t currentLineAmount = 0;    // what the payline being evaluated pays
    GameRecords::SpinStart recordedStart;  // the spin being set going, for its record
    std::string imgPath;
    bool isBonusActive = false;
    int animationtime = 3;
    bool isPopupAnimated = false;
    bool isPopupDisplayed = false;
    float scoreToDisplay = 0.0f;  // what the WIN box shows, also between count-ups
    float countUpTarget = 0.0f;
    float countUpStep = 0.0f;
    bool countUpReports = false;    // a line win's count-up reports the balance when it ends
    std::int64_t spinBonusWin = 0;  // what a bonus game paid for the spin in progress
    // Set while a spin handed to a bonus game or the double-up game has not reached its end
    // (the controls enabled again, or the next spin under way): the game hands back with
    // IsGameSceneactive set, but a back key before the after-spin steps are done would leave the
    // machine and drop the free spins that same spin awarded.
    std::int64_t freeSpinResultChips = 0;  // what the free-spin result popup shows
    bool isHandBackPending = false;
};

}  // namespace game
