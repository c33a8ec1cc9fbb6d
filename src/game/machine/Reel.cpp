/*
 * Builds a reel's strip of random symbols, keeps it supplied while it turns and brings it to rest.
 * The symbols move themselves; one that drops below destroyPosition calls
 * GenerateObjectWhenDestroyObject, which appends its replacement to objectList. Setting isStop
 * makes Update brake frame by frame and then snap the strip into list order. The reel's number and
 * speed must be set before InitializeObjects, because the symbols created there depend on both.
 */
#include "game/machine/Reel.h"

#include <algorithm>

#include "game/audio/SoundManager.h"
#include "game/machine/ReelObject.h"
#include "game/machine/SymbolDraw.h"
#include "game/state/GLOBAL.h"
#include "platform/Services.h"
#include "platform/core/Engine.h"
#include "platform/random/Random.h"

namespace game {

// With the reel at y = 0 and a spacing of 2.7, symbols enter at 2.7 and are replaced below -8.1,
// one spacing under the bottom slot at -5.4.
void Reel::InitVariables() {
    const platform::Vector3 own = gameObject().position();
    initPosition = own + platform::Vector3{0.0f, objectSpace, 0.0f};
    destroyPosition = own + platform::Vector3{0.0f, -3.0f * objectSpace, 0.0f};
}

void Reel::InitializeObjects() {
    InitVariables();
    imgPath = "Theme" + std::to_string(GLOBAL::selectedTheme) + "/ReelObjects/";
    // Laid out top-down in list order, the reverse of the layout after a snap.
    for (int k = 0; k < 4; ++k) {
        platform::Vector3 at = initPosition;
        at.y = initPosition.y - static_cast<float>(k) * objectSpace;
        CreateObject(at, false);
    }
}

void Reel::CreateObject(platform::Vector3 position, bool isMoving) {
    objectNo = getObjectNumberForReel();
    if (objectNo < 0 || objectNo >= static_cast<int>(reelObjects.size())) {
        platform::LogLine("Reel " + std::to_string(currentReelNumber) +
                          " has no template for symbol kind " + std::to_string(objectNo));
        return;
    }
    platform::SceneObject& copy = engine().Instantiate(
        reelObjects[static_cast<std::size_t>(objectNo)], position, &gameObject());
    // The template's sprite only supplies a name; the picture comes from the selected theme's
    // folder, so imgPath must be set first.
    if (platform::SpriteRenderer* renderer = copy.sprite()) {
        const std::string name = renderer->spriteName();
        renderer->sprite = name.empty() ? nullptr : engine().resources().LoadSprite(imgPath + name);
    }
    if (auto* symbol = copy.GetComponent<ReelObject>()) {
        symbol->isSpin = isMoving;
        symbol->objectSpeed = reelSpeed;
        symbol->objectType = objectNo;
        symbol->objDestroyPosition = destroyPosition;
    }
    objectList.push_back(&copy);
}

void Reel::GenerateObjectWhenDestroyObject(platform::SceneObject* obj) {
    // Removed before the draw, so the departing symbol no longer counts in IsReelContainsPower.
    // Appending the new one keeps the list oldest first, which is bottom to top once the strip has
    // turned over.
    std::erase(objectList, obj);
    CreateObject(initPosition, true);
}

// Draws by rejection: the first number sets the range of the second, and the pair is drawn afresh
// until SymbolDraw accepts the kind for this reel and what it already holds.
int Reel::getObjectNumberForReel() {
    platform::Random& random = platform::Services::random();
    while (true) {
        const int first = random.Range(0, SymbolDraw::FIRST_DRAW_END);
        const int kind = random.Range(0, SymbolDraw::SecondDrawEnd(first));
        if (SymbolDraw::Accepts(kind, currentReelNumber,
                                [this](int special) { return IsReelContainsPower(special); })) {
            return kind;
        }
    }
}

bool Reel::IsReelContainsPower(int kind) const {
    return std::any_of(objectList.begin(), objectList.end(), [&](platform::SceneObject* o) {
        const auto* symbol = o->GetComponent<ReelObject>();
        return symbol != nullptr && symbol->objectType == kind;
    });
}

void Reel::SpinReel() {
    for (platform::SceneObject* child : gameObject().children()) {
        if (auto* symbol = child->GetComponent<ReelObject>()) {
            symbol->objectSpeed = reelSpeed;
            symbol->isSpin = true;
        }
    }
}

// Only passes the reduced speed on; the symbols keep falling until AdjustReelObjectPosition clears
// isSpin.
void Reel::StopReel() {
    for (platform::SceneObject* child : gameObject().children()) {
        if (auto* symbol = child->GetComponent<ReelObject>()) {
            symbol->objectSpeed = reelSpeed;
        }
    }
}

void Reel::AdjustReelObjectPosition() {
    const float z = gameObject().position().z;
    for (std::size_t k = 0; k < objectList.size(); ++k) {
        platform::SceneObject* o = objectList[k];
        // Entry 0 lands two spacings below the reel's own position and entry 3 one above it,
        // wherever the symbols were on screen.
        o->setPosition({initPosition.x,
                        initPosition.y - 3.0f * objectSpace + static_cast<float>(k) * objectSpace,
                        z});
        if (auto* symbol = o->GetComponent<ReelObject>()) {
            symbol->isSpin = false;
        }
    }
}

void Reel::Update() {
    // From 0.7 with a stopSpeed of 0.25, the first frame leaves 0.45 and the second 0.2, which is
    // low enough to snap in that same frame. Clearing isStop makes the snap and its sound happen
    // once per stop.
    if (isStop && reelSpeed >= stopSpeed) {
        reelSpeed -= stopSpeed;
        StopReel();
    }
    if (reelSpeed <= stopSpeed && isStop) {
        AdjustReelObjectPosition();
        if (SoundManager::instance != nullptr) {
            SoundManager::instance->PlayStopReelSound();
        }
        isStop = false;
    }
}

}  // namespace game
