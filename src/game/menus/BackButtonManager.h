#pragma once

#include "platform/core/Component.h"

namespace game {

// Gives the back key its meaning on the main menu: theme selection → main menu → quit
// confirmation. One lives for the whole run, whichever scene made it first.
class BackButtonManager : public platform::Component {
  public:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

  private:
    static inline BackButtonManager* instance = nullptr;
};

}  // namespace game
