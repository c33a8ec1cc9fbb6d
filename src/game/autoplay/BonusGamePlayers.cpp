// Each bonus game's fixed simple choice for automatic play, tried in order once a frame while
// the machine is shown. A bonus game that waits for a touch adds its player here; the last one
// closes the popup that announces a bonus game's win.
#include "game/autoplay/AutoPlayChoices.h"
#include "game/autoplay/AutoPlayer.h"
#include "game/bonus/CardTouchListener.h"
#include "game/bonus/EggTouchListener.h"
#include "game/bonus/MainScript.h"
#include "game/bonus/OddOrEven.h"
#include "game/controls/GuiManager.h"
#include "game/machine/SlotMachine.h"
#include "platform/core/Button.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

namespace game {
namespace {

// The component of type T on the open bonus panel, if that panel is T's game.
template <class T>
T* OpenGame() {
    const SlotMachine* machine = SlotMachine::instance;
    if (machine == nullptr) {
        return nullptr;
    }
    for (platform::SceneObject* panel : machine->GamePlays) {
        if (panel != nullptr && panel->activeInHierarchy()) {
            return panel->GetComponent<T>();
        }
    }
    return nullptr;
}

// The first card of the row.
bool PickTheFirstCard(platform::Engine&) {
    CardTouchListener* game = OpenGame<CardTouchListener>();
    if (game == nullptr || game->picked()) {
        return false;
    }
    for (platform::SceneObject* card : game->gameObject().children()) {
        if (game->PickCard(card)) {
            return true;
        }
    }
    return false;
}

// The eggs in order, first one not yet open.
bool PickTheFirstClosedEgg(platform::Engine&) {
    EggTouchListener* game = OpenGame<EggTouchListener>();
    if (game == nullptr || !game->takingPicks()) {
        return false;
    }
    for (platform::SceneObject* egg : game->allEggs) {
        if (game->PickEgg(egg)) {
            return true;
        }
    }
    return false;
}

bool GuessOddOrEven(platform::Engine&) {
    OddOrEven* game = OpenGame<OddOrEven>();
    if (game == nullptr || game->rolling()) {
        return false;
    }
    if (autoplay::ODD_OR_EVEN_GUESS == OddOrEven::EVEN) {
        game->OnEven();
    } else {
        game->OnOdd();
    }
    return true;
}

bool GuessAwayFromTheMiddleNumber(platform::Engine&) {
    MainScript* game = OpenGame<MainScript>();
    if (game == nullptr || game->spinning() || game->tiles().size() < 3) {
        return false;
    }
    const platform::TextLabel* middle = game->tiles()[1]->label();
    const bool higher = middle != nullptr && !middle->text.empty() &&
                        autoplay::GuessesHigherFrom(middle->text.front() - '0');
    if (higher) {
        game->OnHigher();
    } else {
        game->OnLower();
    }
    return true;
}

// The popup that announces a bonus game's win waits for its button.
bool CloseTheTotalWinPopup(platform::Engine&) {
    GuiManager* gui = GuiManager::instance;
    if (gui == nullptr || gui->winPopUp == nullptr || !gui->winPopUp->activeInHierarchy()) {
        return false;
    }
    gui->hideBounsPopup();
    return true;
}

}  // namespace

const std::vector<AutoPlayer::BonusGamePlayer>& AutoPlayer::BonusGamePlayers() {
    static const std::vector<BonusGamePlayer> players{PickTheFirstCard, PickTheFirstClosedEgg,
                                                      GuessOddOrEven, GuessAwayFromTheMiddleNumber,
                                                      CloseTheTotalWinPopup};
    return players;
}

}  // namespace game
