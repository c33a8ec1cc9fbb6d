// Each bonus game's fixed simple choice for automatic play, tried in order once a frame while
// the machine is shown. A bonus game that waits for a touch adds its player here, before the
// last one, which presses the "Continue" button of a panel that offers one.
#include "game/autoplay/AutoPlayer.h"
#include "game/machine/SlotMachine.h"
#include "platform/core/Button.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

namespace game {
namespace {

bool PressContinueOfAnOpenPanel(platform::Engine&) {
    const SlotMachine* machine = SlotMachine::instance;
    if (machine == nullptr) {
        return false;
    }
    for (platform::SceneObject* panel : machine->GamePlays) {
        if (panel == nullptr || !panel->activeInHierarchy()) {
            continue;
        }
        platform::SceneObject* button = panel->FindChild(panel->name() + "Continue");
        if (button != nullptr && button->activeInHierarchy() && button->button() != nullptr &&
            button->button()->onClick) {
            auto press = button->button()->onClick;  // the handler may hide its own button
            press();
            return true;
        }
    }
    return false;
}

}  // namespace

void RegisterBonusGamePlayers() {
    static const bool registered = [] {
        AutoPlayer::BonusGamePlayers().push_back(PressContinueOfAnOpenPanel);
        return true;
    }();
    (void)registered;
}

}  // namespace game
