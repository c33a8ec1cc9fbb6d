#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Template.h"

namespace platform {
class SceneObject;
}

namespace game {

// One reel: a strip of four symbols that fall while it spins, are replaced from the top as they
// leave the window, and snap onto fixed slots when it stops. The order of `objectList`, not the
// screen position during a spin, is the result: entry k ends in slot k (0 bottom row, 3 the
// hidden entry slot above the window).
class Reel : public platform::Component {
  public:
    // One template per symbol kind, in kind order; configured with the scene.
    std::vector<platform::Template> reelObjects;
    float reelSpeed = 0.0f;     // scene units per frame
    int currentReelNumber = 0;  // 1 (leftmost) to 5
    bool isStop = false;
    std::vector<platform::SceneObject*> objectList;

    void InitVariables();
    void InitializeObjects();
    void CreateObject(platform::Vector3 position, bool isMoving);
    void GenerateObjectWhenDestroyObject(platform::SceneObject* obj);
    int getObjectNumberForReel();
    bool IsReelContainsPower(int kind) const;
    void SpinReel();
    void StopReel();
    void AdjustReelObjectPosition();
    void Update() override;

    float objectSpacing() const { return objectSpace; }

  private:
    platform::Vector3 destroyPosition{};
    platform::Vector3 initPosition{};
    // Both must be in place before the machine initialises the reel.
    float objectSpace = 2.7f;
    float stopSpeed = 0.25f;
    int objectNo = 0;
    std::string imgPath;
};

}  // namespace game
