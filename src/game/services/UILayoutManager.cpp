/*
 * Maps two opposite screen corners into the world and hands them to the layout container as its
 * bounds. Start does this once, and Update repeats it when the camera's pixel size differs from
 * the one last used. Without a camera or a background neither does anything.
 */
#include "game/services/UILayoutManager.h"

#include "platform/core/Camera.h"
#include "platform/core/LayoutContainer.h"

namespace game {
namespace {

// The interface plane's distance term for the camera's screen-to-world mapping.
constexpr float kLayoutDepth = -3.0f;

}  // namespace

UILayoutManager::UILayoutManager() {
    instance.Set(this);
}

UILayoutManager::~UILayoutManager() {
    instance.ClearIfStillMe(this);
}

void UILayoutManager::Start() {
    if (background != nullptr) {
        coResizeLayout(*background);
    }
}

void UILayoutManager::Update() {
    if (background == nullptr || _UICamera == nullptr) {
        return;
    }
    if (_UICamera->screenWidth() != stretchedWidth ||
        _UICamera->screenHeight() != stretchedHeight) {
        coResizeLayout(*background);
    }
}

void UILayoutManager::coResizeLayout(platform::LayoutContainer& layout) {
    if (_UICamera == nullptr) {
        return;
    }
    // Recorded so that Update stops asking until the next change. Both begin at 0, so a camera
    // assigned only after Start is still noticed by Update.
    stretchedWidth = _UICamera->screenWidth();
    stretchedHeight = _UICamera->screenHeight();
    const platform::Vector3 lowerLeft = _UICamera->ScreenToWorldPoint({0.0f, 0.0f, kLayoutDepth});
    const platform::Vector3 upperRight = _UICamera->ScreenToWorldPoint(
        {static_cast<float>(stretchedWidth), static_cast<float>(stretchedHeight), kLayoutDepth});
    layout.SetBounds(lowerLeft, upperRight);
}

}  // namespace game
