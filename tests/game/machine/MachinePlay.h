#pragma once

// A patient player for whole spin cycles on the machine screen: starts a spin and answers
// whatever the machine waits for (the free-spin result, a bonus panel, the bonus-win popup)
// until the spin button can be touched again. Used by the golden run and the benchmarks.

#include <string>

#include "game/bonus/CardTouchListener.h"
#include "game/bonus/EggTouchListener.h"
#include "game/bonus/MainScript.h"
#include "game/bonus/OddOrEven.h"
#include "game/controls/GuiManager.h"
#include "game/machine/SlotMachine.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

namespace machine_testing {

// Presses the button of `object`'s child `buttonName` if `object` is shown; true if it did.
inline bool PressIfShown(platform::SceneObject* object, const std::string& buttonName) {
    if (object == nullptr || !object->activeInHierarchy()) {
        return false;
    }
    platform::SceneObject* button = object->FindChild(buttonName);
    if (button == nullptr || button->button() == nullptr) {
        return false;
    }
    auto handler = button->button()->onClick;
    handler();
    return true;
}

// Ends a bonus game the way its own control does, taking what it has won so far.
inline bool LeaveBonusGame(platform::SceneObject* panel) {
    if (panel == nullptr || !panel->activeInHierarchy()) {
        return false;
    }
    if (auto* cards = panel->GetComponent<game::CardTouchListener>()) {
        cards->HidePickTheCardPanel();
    } else if (auto* eggs = panel->GetComponent<game::EggTouchListener>()) {
        eggs->OnBack();
    } else if (auto* oddOrEven = panel->GetComponent<game::OddOrEven>()) {
        oddOrEven->HideOddOrEvenPanel();
    } else if (auto* numberSpin = panel->GetComponent<game::MainScript>()) {
        numberSpin->HideSpinItPanel();
    } else {
        return PressIfShown(panel, panel->name() + "Continue");
    }
    return true;
}

// One spin cycle, from the spin press to the spin button touchable again; `onFrame` runs after
// every frame. Returns the frames run, or -1 if the cycle did not end within `maxFrames`.
template <class OnFrame>
int PlaySpinCycle(platform::Engine& engine, int maxFrames, OnFrame&& onFrame) {
    game::SlotMachine* machine = game::SlotMachine::instance;
    if (machine == nullptr) {
        return -1;
    }
    machine->SpinSlotMachine();
    for (int frames = 1; frames <= maxFrames; ++frames) {
        engine.Step();
        onFrame();
        machine = game::SlotMachine::instance;
        if (machine->SpinBtn->collider()->enabled) {
            return frames;
        }
        PressIfShown(machine->popups[game::FREE_SPIN_RESULT_POPUP], "continueGameAfterFreeSpin");
        for (platform::SceneObject* panel : machine->GamePlays) {
            if (panel != nullptr) {
                LeaveBonusGame(panel);
            }
        }
        if (game::GuiManager::instance != nullptr) {
            PressIfShown(game::GuiManager::instance->winPopUp, "hideBounsPopup");
        }
    }
    return -1;
}

inline int PlaySpinCycle(platform::Engine& engine, int maxFrames) {
    return PlaySpinCycle(engine, maxFrames, [] {});
}

}  // namespace machine_testing
