#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Sprite.h"
#include "platform/core/Template.h"
#include "platform/run/SingleInstance.h"

namespace platform {
class ParticleEffect;
class SceneObject;
struct ScrollArea;
}  // namespace platform

namespace game {

// The machine screen's hand-offs: loads the balance when the screen is built, announces the
// total win of a bonus game, opens the double-up game and leaves for the main menu. Also keeps
// the stored balance in step on request of the bonus games and the machine.
class GuiManager : public platform::Component {
  public:
    // Set when the component first runs.
    static inline thread_local platform::SingleInstance<GuiManager> instance;

    // Configured with the scene.
    platform::SceneObject* doubleUpPanel = nullptr;  // the double-up game starts when it opens
    platform::SceneObject* doubleUpButton = nullptr;
    platform::SceneObject* highScoreListAnchor = nullptr;  // parent and top of the line list
    platform::ScrollArea* scrollArea = nullptr;
    platform::Template lineButton;              // copied for each entry of the line list
    platform::SceneObject* winPopUp = nullptr;  // has a child "txtMessage" with a label
    // On the bonus-win popup: the banner of the win's band (its sprite one of `bandPictures`,
    // by popup entry) and the coin showers of a win in a band.
    platform::SceneObject* winPopUpBand = nullptr;
    std::vector<platform::SpritePtr> bandPictures;
    std::vector<platform::ParticleEffect*> winPopUpCoins;
    std::vector<platform::ParticleEffect*> winPopUpTopCoins;  // more of them, the biggest band's

    std::vector<platform::SceneObject*> listClone;  // copies made by onLine, in creation order

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void StoreGameMoney();
    // `win` is what the bonus game has already credited; a product of egg picks can pass the
    // 32-bit range, so it is taken whole.
    void DisplayTotalWinPopup(std::int64_t win);
    platform::TimedRoutine PlayPopUpAnimation(platform::SceneObject* target);
    void hideBounsPopup();
    void OnShowDoubleUpGamePlay();
    void OnTakeWin();
    void OnBack();
    void onLine();
    void OnLineButton();

    // The leaderboard the balance is reported to; empty when the settings name none.
    static const std::string& GetLeaderboardID() { return LeaderboardID; }

  private:
    // A bonus game's win is presented by size as a line win is, by the machine's win bands
    // measured against the spin's total bet: the band's banner, sound and coins.
    void PresentBand(std::int64_t win);
    void StopCoins();

    // From the settings ("leaderboard.id"), read when the component is created.
    static thread_local std::string LeaderboardID;
    // What the player is told of credits paid back at the start (empty: nothing was owed).
    std::string creditedBackMessage;
};

}  // namespace game
