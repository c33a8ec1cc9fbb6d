#include "game/scenes/SceneParts.h"

#include "game/scenes/AssetCatalog.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

namespace game::scene_parts {
namespace {

constexpr int kDimPixels = 64;
// Far wider and taller than any screen shape the camera can show.
constexpr float kCoverWidthUnits = 80.0f;
constexpr float kCoverHeightUnits = 40.0f;

}  // namespace

float Units(int pixels) {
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

platform::SceneObject& AddPictureButton(platform::Engine& engine, platform::SceneObject* parent,
                                        std::string name, const std::string& path, int widthPixels,
                                        int heightPixels, int sortingOrder,
                                        platform::Vector3 position, std::function<void()> onClick) {
    platform::SceneObject& button =
        AddPicture(engine, parent, std::move(name), path, sortingOrder, position);
    button.AddCollider({Units(widthPixels), Units(heightPixels), 1.0f});
    button.AddButton(std::move(onClick));
    return button;
}

platform::SceneObject& AddText(platform::Engine& engine, platform::SceneObject* parent,
                               std::string name, std::string text, int sortingOrder,
                               platform::Vector3 position, float fontSize) {
    platform::SceneObject& object = engine.CreateObject(std::move(name), parent);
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
    const float dimUnits = Units(kDimPixels);
    // The picture is stretched over the cover; the collider is given in the stretched units.
    cover.localScale = {kCoverWidthUnits / dimUnits, kCoverHeightUnits / dimUnits, 1.0f};
    cover.AddCollider({dimUnits, dimUnits, 1.0f});
    if (onClick) {
        cover.AddButton(std::move(onClick));
    }
    return cover;
}

}  // namespace game::scene_parts
