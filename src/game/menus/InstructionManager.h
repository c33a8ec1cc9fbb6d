#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Sprite.h"
#include "platform/run/SingleInstance.h"

namespace platform {
class SceneObject;
struct SpriteRenderer;
}  // namespace platform

namespace game {

// The machine screen's instruction panel: pages of the theme being played, paged with next,
// previous and the back key; closing it hands the back key back to the machine.
class InstructionManager : public platform::Component {
  public:
    static inline thread_local platform::SingleInstance<InstructionManager> instance;

    // Configured with the scene.
    std::vector<platform::SceneObject*> instScreens;  // the pages, in reading order
    platform::SceneObject* nxtButton = nullptr;
    platform::SceneObject* prevButton = nullptr;
    platform::SpriteRenderer* BG = nullptr;  // draws the panel's background
    platform::SpritePtr insBG;               // the theme's background picture, once loaded
    std::vector<platform::SpriteRenderer*> InstructionSpriteList;  // pictures that follow the theme
    platform::SpriteRenderer* lable = nullptr;                     // the heading

    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void ChangeInstructionAccordingToTheme();
    void OnNext();
    void OnPrevoius();
    void DisplayScreens();
    void OnClose();

    int currentPage() const { return currentScreenNo; }
    const std::string& imagePath() const { return imgPath; }

  private:
    // Loads the theme's version of a picture into `renderer`. The name is remembered, so a
    // picture missing from one theme's folder is still found in the next theme's.
    void LoadThemedPicture(platform::SpriteRenderer* renderer);
    void ShowPage(int index, bool shown);

    int currentScreenNo = 0;
    int oldScreenNo = 0;
    std::string imgPath;
    std::map<const platform::SpriteRenderer*, std::string> pictureNames;
};

}  // namespace game
