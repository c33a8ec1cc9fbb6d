/*
 * Builds the basic pieces of a screen, namely pictures, buttons, texts and full-screen covers, as
 * objects the engine creates under a given parent. Buttons and covers start as pictures and then
 * gain a collider and, for covers only if one is given, a click handler. Picture sizes arrive in
 * pixels and are converted, while positions are already in scene units.
 */
#include "game/scenes/GameSceneLayout.h"

#include "game/scenes/AssetCatalog.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

namespace game::game_scene {

namespace {
constexpr int kDimPixels = 64;  // the translucent cover picture, stretched
}

float Units(int pixels) {
    // The cast comes before the division so that the fraction survives: at 50 pixels per unit, 64
    // pixels give 1.28.
    return static_cast<float>(pixels) / assets::PIXELS_PER_UNIT;
}

platform::SceneObject& AddPicture(platform::Engine& engine, platform::SceneObject* parent,
                                  std::string name, const std::string& path, int sortingOrder,
                                  platform::Vector3 position) {
    platform::SceneObject& object = engine.CreateObject(std::move(name), parent);
    object.AddSprite(engine.resources().LoadSprite(path), sortingOrder);
    object.localPosition = position;
    return object;
}

platform::SceneObject& AddButton(platform::Engine& engine, platform::SceneObject* parent,
                                 std::string name, const std::string& path, int widthPixels,
                                 int heightPixels, int sortingOrder, platform::Vector3 position,
                                 std::function<void()> onClick) {
    platform::SceneObject& button =
        AddPicture(engine, parent, std::move(name), path, sortingOrder, position);
    // The touch area comes from the caller's pixel size, not from the loaded picture, so the two
    // must be kept in step by hand.
    button.AddCollider({Units(widthPixels), Units(heightPixels), 1.0f});
    button.AddButton(std::move(onClick));
    return button;
}

platform::SceneObject& AddText(platform::Engine& engine, platform::SceneObject* parent,
                               std::string name, std::string text, int sortingOrder,
                               platform::Vector3 position, float fontSize) {
    platform::SceneObject& object = engine.CreateObject(std::move(name), parent);
    // Order and size are set on the label, but the object is returned; callers reach the label
    // through it.
    platform::TextLabel& label = object.AddLabel(std::move(text));
    label.sortingOrder = sortingOrder;
    label.fontSize = fontSize;
    object.localPosition = position;
    return object;
}

platform::SceneObject& AddScreenCover(platform::Engine& engine, platform::SceneObject* parent,
                                      std::string name, int sortingOrder,
                                      std::function<void()> onClick) {
    platform::SceneObject& cover =
        AddPicture(engine, parent, std::move(name), "Common/Popups/dim", sortingOrder, {});
    const float picture = Units(kDimPixels);
    // The picture is stretched over the cover; the collider is given in the stretched units.
    cover.localScale = {kScreenCover.x / picture, kScreenCover.y / picture, 1.0f};
    cover.AddCollider({picture, picture, 1.0f});
    // Without a handler the cover still has its collider, so it can block touches without reacting
    // to them.
    if (onClick) {
        cover.AddButton(std::move(onClick));
    }
    return cover;
}

}  // namespace game::game_scene
