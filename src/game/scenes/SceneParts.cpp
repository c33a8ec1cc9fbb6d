/*
 * Makes pictures, buttons, labels, screen covers and layout slots out of plain scene objects.
 * Pictures are the common base: a button adds a collider and a click handler to one, a cover adds
 * a per-frame stretch, and a badge hangs a label under one. Slots show nothing themselves; they
 * are sized from the design screen and carry a PlaceObject that is told which corner or side they
 * belong to. Sizes given in pixels pass through one conversion to scene units, so colliders and
 * pictures share a scale. A side slot measures its target when it is made, so the target has to
 * exist first.
 */
#include "game/scenes/SceneParts.h"

#include <cmath>

#include "game/scenes/AssetCatalog.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

namespace game::scene_parts {
namespace {

constexpr int kDimPixels = 64;
// Until its first frame a cover is this large; from then on it follows the camera.
constexpr float kCoverWidthUnits = 80.0f;
constexpr float kCoverHeightUnits = 40.0f;
// Beyond the visible edges, so no rounding leaves a line of undimmed screen.
constexpr float kCoverOverreach = 1.1f;

// Gives 0 for a zero divisor. A parent scaled to nothing would otherwise put an infinite scale on
// the cover; with 0 the cover stays collapsed until the parent has a size again.
float Ratio(float a, float b) {
    return b == 0.0f ? 0.0f : a / b;
}

// Keeps a cover over all the camera shows, whatever the window's shape (the visible width
// follows its aspect) and whatever the scale of the popup it belongs to (a popup grows from a
// tenth of its size, and its cover with it).
void SpanTheScreen(platform::SceneObject& cover, platform::AnimationState& /*state*/,
                   float /*dt*/) {
    const platform::Camera& camera = cover.engine().camera();
    // The world scale takes in every ancestor, not just the direct parent, because the cover's
    // size on screen is the product of them all.
    const platform::Vector3 parentScale =
        cover.parent() != nullptr ? cover.parent()->lossyScale() : platform::Vector3::one();
    const float dimUnits = Units(kDimPixels);
    // Dividing by the parent's scale cancels it out: under a popup at 0.1 the local scale is ten
    // times what it is at 1, so the size on screen stays the same. Width and height are worked out
    // apart, so the picture is stretched out of its square shape.
    cover.localScale = {
        Ratio(camera.worldWidth() * kCoverOverreach, dimUnits * parentScale.x),
        Ratio(camera.visibleWorldHeight() * kCoverOverreach, dimUnits * parentScale.y), 1.0f};
    // Centred on the camera rather than on the parent, so a popup placed off-centre still dims the
    // full screen. The cover keeps its own z.
    cover.setPosition({camera.position.x, camera.position.y, cover.position().z});
}

}  // namespace

float Units(int pixels) {
    // The cast comes before the division, so a size that is no whole number of units keeps its
    // fraction.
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
    // The given pixel size sets only the touch area; the picture is drawn at its own size. Whoever
    // changes the picture must change these numbers too, or the two drift apart.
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
    // The collider is scaled along with the object: dimUnits times a scale of 80 / dimUnits makes
    // it 80 units wide, the same as the picture. Giving it 80 here would apply the stretch twice.
    cover.AddCollider({dimUnits, dimUnits, 1.0f});
    platform::AnimationState& span = cover.AddAnimation();
    span.enabled = true;
    span.driver = SpanTheScreen;
    // Without a handler no button is added, but the collider above stays, and that is what stops
    // touches from passing through.
    if (onClick) {
        cover.AddButton(std::move(onClick));
    }
    return cover;
}

platform::TextLabel& AddLevelBadge(platform::Engine& engine, platform::SceneObject* parent,
                                   std::string badgeName, std::string labelName, int sortingOrder) {
    constexpr float kTextSize = 0.4f;
    constexpr platform::Vector3 kOnThePlate{0.49f, 0.0f, 0.0f};
    platform::SceneObject& badge =
        AddPicture(engine, parent, std::move(badgeName), "Common/UI/level_badge", sortingOrder, {});
    // The label is a child of the badge, so the offset is measured from the badge's centre and
    // moves with it. It starts empty for the caller to fill through the returned reference, and
    // takes the next sorting order so that the plate does not hide it.
    return *AddText(engine, &badge, std::move(labelName), {}, sortingOrder + 1, kOnThePlate,
                    kTextSize)
                .label();
}

namespace {

// Half the design screen in scene units.
constexpr float HalfDesignWidth() {
    return static_cast<float>(assets::DESIGN_WIDTH) / assets::PIXELS_PER_UNIT / 2.0f;
}
constexpr float HalfDesignHeight() {
    return static_cast<float>(assets::DESIGN_HEIGHT) / assets::PIXELS_PER_UNIT / 2.0f;
}

// A slot measures by its collider but is never touched: its content takes the touches.
platform::SceneObject& AddSlot(platform::Engine& engine, platform::SceneObject* parent,
                               std::string name, platform::Vector3 designCentre,
                               platform::Vector3 size, PlaceObject::OBJECT_POSITION where,
                               platform::SceneObject* target) {
    platform::SceneObject& slot = engine.CreateObject(std::move(name), parent);
    slot.localPosition = designCentre;
    slot.AddCollider(size).enabled = false;
    auto& place = slot.AddComponent<PlaceObject>();
    place.objectPosition = where;
    place.targetObject = target;
    return slot;
}

}  // namespace

platform::SceneObject& AddCornerSlot(platform::Engine& engine, platform::SceneObject* parent,
                                     std::string name, platform::Vector3 designCentre,
                                     PlaceObject::OBJECT_POSITION corner, bool onTheMachine) {
    // Twice the distance from the centre to the design's edge, so the slot's outer side lies
    // exactly on that edge. With a half width of 10 and a centre at x = -8 the slot is 4 wide and
    // spans -10 to -6. The centre must lie inside the design screen: on its edge the size is 0,
    // and beyond it negative.
    const platform::Vector3 size{2.0f * (HalfDesignWidth() - std::abs(designCentre.x)),
                                 2.0f * (HalfDesignHeight() - std::abs(designCentre.y)), 1.0f};
    platform::SceneObject& slot =
        AddSlot(engine, parent, std::move(name), designCentre, size, corner, nullptr);
    // Corner slots that are not on the machine keep PlaceObject's own default column width.
    if (onTheMachine) {
        slot.GetComponent<PlaceObject>()->columnWidth = 2.0f * HalfDesignWidth();
    }
    return slot;
}

platform::SceneObject& AddSideSlot(platform::Engine& engine, platform::SceneObject* parent,
                                   std::string name, platform::SceneObject& target,
                                   platform::Vector3 designCentre,
                                   PlaceObject::OBJECT_POSITION side) {
    using Position = PlaceObject::OBJECT_POSITION;
    // Both values are read now and taken as the target's place on the design screen. The target
    // therefore needs a collider, must not have been moved yet, and must share this slot's parent
    // space for the distances to mean anything.
    const platform::Vector3 targetSize = target.collider()->size;
    const platform::Vector3 targetCentre = target.localPosition;
    platform::Vector3 size{1.0f, 1.0f, 1.0f};
    if (side == Position::LEFT_SIDE || side == Position::RIGHT_SIDE) {
        // The edge of the target that the slot touches. For a target centred at -6 and 4 wide, the
        // right edge is -4; a design centre of -3 then gives a width of 2, so the slot spans -4 to
        // -2 and its middle is the design centre.
        const float edge =
            targetCentre.x + (side == Position::RIGHT_SIDE ? 0.5f : -0.5f) * targetSize.x;
        size.x = 2.0f * std::abs(designCentre.x - edge);
        size.y = targetSize.y;
    } else {
        // The same sum turned upright. Whatever is not left, right or above is treated as below.
        // The slot takes the target's width here, as a left or right slot takes its height.
        const float edge =
            targetCentre.y + (side == Position::ABOVE_SIDE ? 0.5f : -0.5f) * targetSize.y;
        size.x = targetSize.x;
        size.y = 2.0f * std::abs(designCentre.y - edge);
    }
    return AddSlot(engine, parent, std::move(name), designCentre, size, side, &target);
}

}  // namespace game::scene_parts
