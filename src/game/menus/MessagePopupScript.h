#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/run/SingleInstance.h"

namespace platform {
struct TextLabel;
}

namespace game {

// The general message box: one for the whole run, shown with a text, closed by its button or,
// on the machine screen, by the back key. While it is open there the machine ignores the back key.
class MessagePopupScript : public platform::Component {
  public:
    static MessagePopupScript* Instance() { return instance; }

    platform::TextLabel* MessageBox = nullptr;  // configured with the scene

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void DisplayPopupWithMessage(std::string msg);
    void HidePopup();

  private:
    static inline thread_local platform::SingleInstance<MessagePopupScript> instance;

    // The back key is looked at once a frame after every Update has run: this object is made
    // long before the machine, whose Update must see the popup still open in the frame in which
    // the key closes it, or one press would close the popup and leave the machine too. A delayed
    // call outlives the hiding of the popup, so the watch never misses a frame.
    void WatchBackKey();

    bool hasShownMessage = false;
};

}  // namespace game
