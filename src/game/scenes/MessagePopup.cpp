/*
 * Builds the message popup: a cover over the screen, a frame, a text and a close button in rising
 * layers, with the script on the root holding the text's label and closing the popup.
 */
#include "game/scenes/MessagePopup.h"

#include "game/controls/PopupKeys.h"
#include "game/menus/MessagePopupScript.h"
#include "game/scenes/SceneParts.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

namespace game {
namespace {

using scene_parts::Units;

// In front of everything the scenes show but the scene transition.
constexpr int kPopupOrder = 400;
// These sizes place the text and the button only; the frame picture is added without a size, so
// they have to match its artwork.
constexpr int kPopupWidth = 660;
constexpr int kPopupHeight = 360;
constexpr int kCloseSize = 70;

}  // namespace

void BuildMessagePopup(platform::Engine& engine) {
    platform::SceneObject& popup = engine.CreateObject("MessagePopup");
    auto& script = popup.AddComponent<MessagePopupScript>();
    scene_parts::AddScreenCover(engine, &popup, "MessagePopupBlocker", kPopupOrder);
    scene_parts::AddPicture(engine, &popup, "MessagePopupFrame", "Common/Popups/message",
                            kPopupOrder + 1, {});

    platform::SceneObject& text = scene_parts::AddText(engine, &popup, "MessageBox", "",
                                                       kPopupOrder + 2, {0.0f, 0.3f, 0.0f}, 0.6f);
    // Leaves 50 pixels free on either side of a centred text.
    text.label()->maxWidth = Units(kPopupWidth - 100);
    script.MessageBox = text.label();

    // 330 - 70 = 260 pixels right and 180 - 70 = 110 up, so the button's edges stay 35 pixels
    // inside the frame.
    const platform::Vector3 corner{Units(kPopupWidth) / 2.0f - Units(kCloseSize),
                                   Units(kPopupHeight) / 2.0f - Units(kCloseSize), 0.0f};
    // Its one button, which Space and Enter press too; the back key is the script's own.
    popup.AddComponent<PopupKeys>().mainButton = &scene_parts::AddPictureButton(
        engine, &popup, "MessagePopupClose", "Common/UI/button_close", kCloseSize, kCloseSize,
        kPopupOrder + 3, corner, [&script] { script.HidePopup(); });
}

}  // namespace game
