#pragma once

namespace platform {
class Engine;
}

namespace game {

// Adds the general message popup (MessagePopupScript) to a scene; both scenes call it. The first
// copy survives scene loads and later copies remove themselves.
void BuildMessagePopup(platform::Engine& engine);

}  // namespace game
