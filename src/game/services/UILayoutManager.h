#pragma once

#include "platform/core/Component.h"
#include "platform/run/SingleInstance.h"

namespace platform {
class Camera;
class LayoutContainer;
}  // namespace platform

namespace game {

// Stretches one layout container over the whole screen when it first runs, and again whenever
// the window changes size, so what it holds covers every screen shape exactly.
class UILayoutManager : public platform::Component {
  public:
    static inline thread_local platform::SingleInstance<UILayoutManager> instance;

    // Configured with the scene.
    platform::Camera* _UICamera = nullptr;
    platform::LayoutContainer* background = nullptr;

    UILayoutManager();
    ~UILayoutManager() override;

    void Start() override;
    void Update() override;

    void coResizeLayout(platform::LayoutContainer& layout);

  private:
    int stretchedWidth = 0;
    int stretchedHeight = 0;
};

}  // namespace game
