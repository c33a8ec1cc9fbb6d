#pragma once

#include "platform/core/Component.h"
#include "platform/run/SingleInstance.h"

namespace game {

// Gives the back key its meaning on the main menu: theme selection → main menu → quit
// confirmation. One lives for the whole run, whichever scene made it first.
class BackButtonManager : public platform::Component {
  public:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

  private:
    static inline thread_local platform::SingleInstance<BackButtonManager> instance;
};

}  // namespace game
