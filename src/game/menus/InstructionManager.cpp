/*
 * Shows one entry of instScreens at a time. A page turn notes the page being left in oldScreenNo,
 * moves currentScreenNo and calls DisplayScreens, which bounds the index, refreshes buttons and
 * heading, and swaps the pages. OnEnable must come first, since it rewinds to page 0 and sets the
 * imgPath that later heading pictures are loaded from.
 */
#include "game/menus/InstructionManager.h"

#include <algorithm>

#include "game/audio/SoundManager.h"
#include "game/state/GLOBAL.h"
#include "game/state/MachineSurface.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

namespace game {
namespace {

void PlayClick() {
    if (SoundManager::instance != nullptr) {
        SoundManager::instance->PlayButtonClickSound();
    }
}

void SetShown(platform::SceneObject* object, bool shown) {
    if (object != nullptr) {
        object->SetActive(shown);
    }
}

}  // namespace

// Shows page 0 without hiding the others, so it relies on OnClose having hidden the page that was
// open last.
void InstructionManager::OnEnable() {
    currentScreenNo = 0;
    oldScreenNo = 0;
    ShowPage(0, true);
    SetShown(nxtButton, true);
    SetShown(prevButton, false);
    ChangeInstructionAccordingToTheme();
}

void InstructionManager::Start() {
    instance.Set(this);
}

void InstructionManager::OnDestroy() {
    instance.ClearIfStillMe(this);
}

// The machine screen makes its machine before this panel, so the machine's Update has already
// seen the panel open in the frame in which the back key closes it.
void InstructionManager::Update() {
    if (!engine().input().backKeyDown) {
        return;
    }
    // From page 2 the key goes to page 1; on page 0 it closes the panel.
    if (currentScreenNo <= 0) {
        OnClose();
        return;
    }
    oldScreenNo = currentScreenNo;
    --currentScreenNo;
    DisplayScreens();
}

void InstructionManager::ChangeInstructionAccordingToTheme() {
    imgPath = "Theme" + std::to_string(GLOBAL::selectedTheme) + "/Instructions/";
    if (BG != nullptr) {
        LoadThemedPicture(BG);
        insBG = BG->sprite;
    }
    for (platform::SpriteRenderer* renderer : InstructionSpriteList) {
        LoadThemedPicture(renderer);
    }
}

void InstructionManager::LoadThemedPicture(platform::SpriteRenderer* renderer) {
    if (renderer == nullptr) {
        return;
    }
    // The first lookup creates an empty entry. A sprite that has a name refreshes it; after a
    // failed load the renderer has none, and the remembered name is used.
    std::string& name = pictureNames[renderer];
    if (!renderer->spriteName().empty()) {
        name = renderer->spriteName();
    }
    renderer->sprite = name.empty() ? nullptr : engine().resources().LoadSprite(imgPath + name);
}

void InstructionManager::OnNext() {
    oldScreenNo = currentScreenNo;
    ++currentScreenNo;
    DisplayScreens();
}

void InstructionManager::OnPrevoius() {
    oldScreenNo = currentScreenNo;
    --currentScreenNo;
    DisplayScreens();
}

void InstructionManager::DisplayScreens() {
    const int pages = static_cast<int>(instScreens.size());
    // Only reachable by calling the handlers directly past an end; stay on a real page.
    currentScreenNo = std::clamp(currentScreenNo, 0, std::max(0, pages - 1));
    PlayClick();
    SetShown(prevButton, currentScreenNo != 0);
    // With 3 pages, index 2 is the last (2 + 1 == 3), which hides the next button and changes the
    // heading.
    const bool lastPage = currentScreenNo + 1 == pages;
    if (lable != nullptr) {
        lable->sprite = engine().resources().LoadSprite(
            imgPath + (lastPage ? "ways_to_win_lable" : "instruction"));
    }
    SetShown(nxtButton, !lastPage);
    // Hide before show: when the clamp puts the index back, both numbers are equal (OnNext on page
    // 2 of 0 to 2), and the reverse order would leave that page hidden.
    ShowPage(oldScreenNo, false);
    ShowPage(currentScreenNo, true);
}

void InstructionManager::OnClose() {
    PlayClick();
    ShowPage(currentScreenNo, false);
    gameObject().SetActive(false);
    if (MachineSurface* machine = MachineSurface::Current()) {
        machine->IsGameSceneactive = true;
    }
    if (SoundManager::instance != nullptr) {
        SoundManager::instance->PlayGamePlaySound();
    }
}

// An index outside the list does nothing, which covers an empty instScreens, where the clamp still
// yields 0.
void InstructionManager::ShowPage(int index, bool shown) {
    if (index >= 0 && index < static_cast<int>(instScreens.size())) {
        SetShown(instScreens[static_cast<std::size_t>(index)], shown);
    }
}

}  // namespace game
