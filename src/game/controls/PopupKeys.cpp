/*
 * Lets keys work an open popup through its main button. OnEnable notes the opening frame, and
 * Update ignores that frame, then checks for a key and for a reachable button before it consumes
 * the key and runs the handler.
 */
#include "game/controls/PopupKeys.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

namespace game {

void PopupKeys::OnEnable() {
    shownInFrame = engine().time().frameCount;
}

void PopupKeys::Update() {
    platform::Engine& game = engine();
    if (game.time().frameCount == shownInFrame) {
        return;
    }
    const bool confirm = game.input().KeyDown(platform::Key::Confirm);
    const bool back = game.input().backKeyDown && onBack;
    if ((!confirm && !back) || !MainButtonReachable()) {
        return;
    }
    // Confirm wins when both keys go down in one frame; the back key is then left unconsumed.
    if (confirm) {
        game.ConsumeKey(platform::Key::Confirm);
        auto handler = mainButton->button()->onClick;  // the handler may change the button
        if (handler) {
            handler();
        }
        return;
    }
    game.ConsumeBackKey();
    // Copied before the call, because the handler may replace onBack while it runs.
    auto handler = onBack;
    handler();
}

bool PopupKeys::MainButtonReachable() const {
    if (mainButton == nullptr || !mainButton->activeInHierarchy() ||
        mainButton->button() == nullptr) {
        return false;
    }
    const platform::Vector3 centre = engine().camera().WorldToScreenPoint(mainButton->position());
    return engine().Raycast({centre.x, centre.y}) == mainButton;
}

}  // namespace game
