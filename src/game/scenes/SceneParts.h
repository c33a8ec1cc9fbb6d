#pragma once

#include <functional>
#include <string>

#include "game/services/PlaceObject.h"
#include "platform/core/Math.h"

namespace platform {
class Engine;
class SceneObject;
struct TextLabel;
}  // namespace platform

// Small builders that both scenes make their objects with.
namespace game::scene_parts {

// Scene units covered by a picture of `pixels` pixels.
float Units(int pixels);

// A child (or root, without `parent`) showing the picture `path` at `position` (local).
platform::SceneObject& AddPicture(platform::Engine& engine, platform::SceneObject* parent,
                                  std::string name, const std::string& path, int sortingOrder,
                                  platform::Vector3 position);

// A picture of `widthPixels` x `heightPixels` that calls `onClick` when touched.
platform::SceneObject& AddPictureButton(platform::Engine& engine, platform::SceneObject* parent,
                                        std::string name, const std::string& path, int widthPixels,
                                        int heightPixels, int sortingOrder,
                                        platform::Vector3 position, std::function<void()> onClick);

// A text label; `fontSize` is the line height in scene units.
platform::SceneObject& AddText(platform::Engine& engine, platform::SceneObject* parent,
                               std::string name, std::string text, int sortingOrder,
                               platform::Vector3 position, float fontSize);

// A translucent dark cover over the whole screen, whatever its shape, that swallows every
// touch aimed at what lies behind it; with `onClick` a touch on it calls that.
platform::SceneObject& AddScreenCover(platform::Engine& engine, platform::SceneObject* parent,
                                      std::string name, int sortingOrder,
                                      std::function<void()> onClick = {});

// The level badge (a star and a plate) with its label written on the plate, right of the star,
// so that levels of three digits still fit beside it. Returns the label.
platform::TextLabel& AddLevelBadge(platform::Engine& engine, platform::SceneObject* parent,
                                   std::string badgeName, std::string labelName, int sortingOrder);

// A slot that pins what is put in it (as children at its centre) against a screen corner: it
// reaches from `corner` to as far beyond `designCentre`, so on the design screen its content
// sits at `designCentre`, and on any other shape at the same distance from that corner.
// `onTheMachine`: on screens wider than the design the corner is that of the design's width
// instead, so the content stays on the machine rather than across the edge of its frame.
platform::SceneObject& AddCornerSlot(platform::Engine& engine, platform::SceneObject* parent,
                                     std::string name, platform::Vector3 designCentre,
                                     PlaceObject::OBJECT_POSITION corner,
                                     bool onTheMachine = false);

// A slot placed edge to edge beside `target` (another slot, made before it), sized so that on
// the design screen its content sits at `designCentre`.
platform::SceneObject& AddSideSlot(platform::Engine& engine, platform::SceneObject* parent,
                                   std::string name, platform::SceneObject& target,
                                   platform::Vector3 designCentre,
                                   PlaceObject::OBJECT_POSITION side);

}  // namespace game::scene_parts
