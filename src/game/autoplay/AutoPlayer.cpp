/*
 * Plays the game by stepping the engine and then, after each frame, looking at which objects are
 * shown and calling the handler that fits. While no SlotMachine instance exists, the menu step
 * heads for the chosen theme; once one does, the machine step works down a fixed order: count new
 * spins, end on a message, clear popups and bonus games, and start spins only at rest. Nothing
 * here blocks: a step that finds the game busy returns true and looks again a frame later. The
 * spin total comes from the machine's own counter, which also resets the stall limit.
 */
#include "game/autoplay/AutoPlayer.h"

#include <algorithm>
#include <array>
#include <string>

#include "game/bonus/CardManager.h"
#include "game/controls/GuiManager.h"
#include "game/controls/MenuController.h"
#include "game/machine/SlotMachine.h"
#include "game/menus/MenuManager.h"
#include "game/menus/MessagePopupScript.h"
#include "game/menus/PlayerMessages.h"
#include "game/progression/BonusManager.h"
#include "game/progression/ProgressBar.h"
#include "game/progression/ThemeManager.h"
#include "game/state/CONSTANT.h"
#include "game/state/GLOBAL.h"
#include "game/state/SceneNames.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

namespace game {
namespace {

// How to start each automatic-spin option, by option index.
constexpr std::array<void (MenuController::*)(), MenuController::AUTO_SPIN_OPTION_COUNT>
    kAutoSpinOptions{&MenuController::onAutoSpin5, &MenuController::onAutoSpin10,
                     &MenuController::onAutoSpin20, &MenuController::onAutoSpin30,
                     &MenuController::onAutoSpin50};

// Null counts as hidden, so objects a scene may lack can be passed unchecked.
bool Shown(const platform::SceneObject* object) {
    return object != nullptr && object->activeInHierarchy();
}

// Applied to the spin button, this is how the machine step tells rest from a spin under way.
bool Touchable(const platform::SceneObject* object) {
    return Shown(object) && object->collider() != nullptr && object->collider()->enabled;
}

}  // namespace

AutoPlayer::AutoPlayer(platform::Engine& engine, Options options)
    : engine_(engine), options_(std::move(options)) {}

AutoPlayer::Result AutoPlayer::Run() {
    Result result;
    engine_.LoadSceneNow(engine_.scenes().IndexOf(MAIN_MENU_SCENE));
    // The stall limit runs from here until the first spin, so time spent in the menus counts
    // towards it.
    lastSpinAt_ = engine_.time().time;
    while (true) {
        engine_.Step();
        ++result.frames;
        // Tested straight after the step, before any handler is called on a game that is about to
        // quit.
        if (engine_.quitRequested()) {  // the window was closed, or a replay ran out of frames
            result.outcome = Outcome::Stopped;
            result.message = "automatic play was ended after " + std::to_string(spins_) +
                             " spins: the game was asked to quit";
            break;
        }
        std::string stop;
        // Only the menu step fills `stop`; the machine step writes its outcome and message into
        // `result` itself and ends play by returning false.
        const bool goOn =
            SlotMachine::instance != nullptr ? PlayMachineFrame(result) : PlayMenuFrame(stop);
        if (!stop.empty()) {
            result.outcome = Outcome::Stopped;
            result.message = stop;
        }
        if (!goOn || !stop.empty()) {
            break;
        }
        if (engine_.time().time - lastSpinAt_ > options_.stallSeconds) {
            result.outcome = Outcome::Stopped;
            result.message = "automatic play is stuck: no spin has started for " +
                             std::to_string(static_cast<int>(options_.stallSeconds)) +
                             " seconds of game time (a bonus game without an automatic player?)";
            break;
        }
    }
    result.spins = spins_;
    return result;
}

bool AutoPlayer::PlayMenuFrame(std::string& stop) {
    if (BonusManager::instance != nullptr && Shown(BonusManager::instance->popupObject)) {
        BonusManager::instance->hidePopup();
    }
    MenuManager* menu = MenuManager::instance;
    if (menu == nullptr) {
        return true;
    }
    if (Shown(menu->mainMenu) && !Shown(menu->themeSelection)) {
        menu->OnPlay();
        return true;
    }
    ThemeManager* themes = engine_.FindObjectOfType<ThemeManager>();
    if (themes == nullptr || GLOBAL::selectedTheme == options_.theme) {
        return true;  // the machine is loading
    }
    // Checked before the theme is pressed, since a locked theme would otherwise leave play waiting
    // in the menu until the stall limit. THEME_PRICES is indexed from 0, so theme 3 reads entry 2.
    if (themes->GetUnlockedTheme() < options_.theme) {
        stop =
            "theme " + std::to_string(options_.theme) + " opens at level " +
            std::to_string(CONSTANT::THEME_PRICES[static_cast<std::size_t>(options_.theme - 1)]) +
            " and the player is at level " + std::to_string(GLOBAL::getLevelNumber()) +
            "; choose a lower --theme";
        return false;
    }
    switch (options_.theme) {
        case 2:
            themes->OnTheme2();
            break;
        case 3:
            themes->OnTheme3();
            break;
        default:
            themes->OnTheme1();
    }
    return true;
}

void AutoPlayer::SetUpMachine() {
    MenuController* controls = MenuController::Instance();
    if (controls == nullptr) {
        return;
    }
    if (options_.lines) {
        // The request is clamped first, so 0 becomes 1. The loop has no step limit: it relies on
        // OnLineIncrease reaching every count from 1 to LINE_COUNT, wrapping round when the
        // current count is already higher.
        const int lines = std::clamp(*options_.lines, 1, CONSTANT::LINE_COUNT);
        while (GLOBAL::selectedLine != lines) {
            controls->OnLineIncrease();
        }
    }
    if (options_.bet) {
        // The highest bet of the row at or below the one asked for; the lowest if all are above.
        const auto& row = CONSTANT::betList[static_cast<std::size_t>(controls->getFirstIndex())];
        int want = row.front();
        for (int bet : row) {
            // The last match wins, which is the highest bet only while the row ascends: with 1, 5,
            // 10 and a request for 7, `want` ends at 5.
            if (bet <= *options_.bet && bet >= controls->getMinBetValue() &&
                bet <= controls->getMaxBetValue()) {
                want = bet;
            }
        }
        // At most BET_ROWS presses, so a bet the button never reaches leaves the loop instead of
        // hanging it.
        for (int step = 0; step < CONSTANT::BET_ROWS && GLOBAL::selectedbet != want; ++step) {
            controls->OnBetIncrease();
        }
    }
    // Not reached when the controls are missing, so the setup is tried again at the next rest.
    machineSetUp_ = true;
}

bool AutoPlayer::Idle() const {
    const SlotMachine* machine = SlotMachine::instance;
    return Touchable(machine->SpinBtn) && GLOBAL::autoSpin == 0 && GLOBAL::freeSpin == 0 &&
           !Shown(machine->popups[FREE_SPIN_RESULT_POPUP]);
}

// Leaves `spins` alone, as Run fills it for every ending. The balance is cut to a whole number for
// the message.
void AutoPlayer::RanOutOfCredit(Result& result) const {
    result.outcome = Outcome::OutOfCredit;
    result.message =
        "the credit ran out after " + std::to_string(spins_) + " spins: the balance is " +
        std::to_string(static_cast<std::int64_t>(GLOBAL::totalCredit)) + " and a spin costs " +
        std::to_string(GLOBAL::selectedLine * GLOBAL::selectedbet);
}

bool AutoPlayer::PlayMachineFrame(Result& result) {
    SlotMachine* machine = SlotMachine::instance;
    // A different machine object means a newly loaded screen: its lines and bet must be set again
    // and its counter compared from 0, while spins_ carries on.
    if (machineSeen_ != machine) {
        machineSeen_ = machine;
        machineSetUp_ = false;
        spinsSeenOnScreen_ = 0;
        return true;  // its components run their first step in the coming frame
    }
    if (machine->spinsStarted != spinsSeenOnScreen_) {
        // Adds the difference, so several starts within one frame all count: a counter going from
        // 5 to 7 adds 2.
        spins_ += machine->spinsStarted - spinsSeenOnScreen_;
        spinsSeenOnScreen_ = machine->spinsStarted;
        lastSpinAt_ = engine_.time().time;
        if (options_.onSpin) {
            options_.onSpin(spins_);
        }
        if (spins_ >= options_.spins && GLOBAL::autoSpin > 0) {
            machine->StopSlotMachine();
        }
    }
    if (MessagePopupScript::Instance() != nullptr &&
        Shown(&MessagePopupScript::Instance()->gameObject())) {
        const platform::TextLabel* box = MessagePopupScript::Instance()->MessageBox;
        // An automatic run that meets too little credit ends with the machine saying so.
        if (box != nullptr && box->text == player_messages::NOT_ENOUGH_CREDITS) {
            RanOutOfCredit(result);
            return false;
        }
        result.outcome = Outcome::Stopped;
        result.message = "the game stopped play: " + (box != nullptr ? box->text : std::string());
        return false;
    }
    if (ProgressBar* bar = ProgressBar::instance; bar != nullptr && Shown(bar->transperentBg)) {
        bar->HideText();
    }
    if (Shown(machine->popups[FREE_SPIN_RESULT_POPUP])) {
        machine->continueGameAfterFreeSpin();
        return true;
    }
    // The first player that acts takes the whole frame, so the order of the list decides between
    // them.
    for (const BonusGamePlayer& player : BonusGamePlayers()) {
        if (player(engine_)) {
            return true;
        }
    }
    if (PlayDoubleUpFrame()) {
        return true;
    }
    if (!Touchable(machine->SpinBtn)) {
        return true;  // a spin or its presentation is under way
    }
    // Done before the credit check, because lines and bet set the price: 20 lines at 5 each cost
    // 100.
    if (!machineSetUp_) {
        SetUpMachine();
    }
    // Free spins skip the check, so they are played out even with an empty balance.
    if (GLOBAL::freeSpin <= 0 && !machine->isEnoughCredit()) {
        RanOutOfCredit(result);
        return false;
    }
    // TakeDoubleUp counts a win each time it is asked, so it must run only at true rest; when it
    // declines, the same frame goes on to start a spin or to finish.
    if (!Idle() || TakeDoubleUp()) {
        return true;
    }
    const std::int64_t left = options_.spins - spins_;
    if (left <= 0) {
        result.message = "played " + std::to_string(spins_) + " spins; the balance is " +
                         std::to_string(static_cast<std::int64_t>(GLOBAL::totalCredit));
        return false;
    }
    MenuController* controls = MenuController::Instance();
    // Fewer spins left than the shortest run holds are played one by one.
    if (controls == nullptr || left < MenuController::AutoSpinCountOf(0)) {
        machine->SpinSlotMachine();  // a single spin, as the spin button starts it
        return true;
    }
    // The longest run the level offers that does not go past the spins asked for.
    const int highest = MenuController::HighestAutoSpinOptionFor(GLOBAL::getLevelNumber());
    int option = 0;
    for (int k = 0; k <= highest; ++k) {
        // With runs of 5, 10, 20, 30 and 50 all open and 27 spins left, this settles on 20; the
        // next rest has 7 left and takes 5, and the last two go singly.
        if (MenuController::AutoSpinCountOf(k) <= left) {
            option = k;
        }
    }
    controls->OnAutoSpin();
    (controls->*kAutoSpinOptions[static_cast<std::size_t>(option)])();
    return true;
}

bool AutoPlayer::TakeDoubleUp() {
    const SlotMachine* machine = SlotMachine::instance;
    GuiManager* gui = GuiManager::instance;
    if (options_.doubleUpEvery <= 0 || gui == nullptr || !Touchable(machine->DoubleUpBtn)) {
        return false;
    }
    // With doubleUpEvery at 3, the third, sixth and ninth wins are taken and the others left.
    if (++winsAtRest_ % options_.doubleUpEvery != 0) {
        return false;
    }
    doubleUpGuessed_ = false;
    gui->OnShowDoubleUpGamePlay();
    return true;
}

bool AutoPlayer::PlayDoubleUpFrame() {
    const GuiManager* gui = GuiManager::instance;
    if (gui == nullptr || !Shown(gui->doubleUpPanel)) {
        return false;
    }
    CardManager* cards = gui->doubleUpPanel->GetComponent<CardManager>();
    if (cards == nullptr) {
        return false;
    }
    // The popup comes first, because it must be closed before the panel can be used further. The
    // guess flag then lets one guess through per visit; the next free frame leaves the panel.
    if (Shown(cards->winPopUp)) {
        cards->continueGameAfterPopup();
    } else if (!Shown(cards->topCollider)) {  // the card is dealt and the guesses are free
        if (!doubleUpGuessed_) {
            doubleUpGuessed_ = true;
            cards->OnRedButtonClicked();
        } else {
            cards->HideDoubleUpPanel();
        }
    }
    // True for as long as the panel is open, even when nothing was pressed, which keeps the
    // machine step from spinning behind it.
    return true;
}

}  // namespace game
