/*
 * Builds a hidden plate with a coloured, outlined word on it, for a bonus panel to show after a
 * wrong guess.
 */
#include "game/scenes/WrongGuessStamp.h"

#include "game/menus/PlayerMessages.h"
#include "game/scenes/SceneParts.h"
#include "platform/core/SceneObject.h"

namespace game::game_scene {
namespace {

constexpr float kWordSize = 0.9f;
constexpr platform::Color kWordColour{1.0f, 0.42f, 0.36f, 1.0f};

}  // namespace

platform::SceneObject& AddWrongGuessStamp(platform::Engine& engine, platform::SceneObject& panel,
                                          std::string name, int sortingOrder,
                                          platform::Vector3 position) {
    // The name is copied here, not moved, because the label's name is built from it below.
    platform::SceneObject& stamp = scene_parts::AddPicture(
        engine, &panel, name, "Common/UI/label_box", sortingOrder, position);
    platform::TextLabel& word =
        *scene_parts::AddText(engine, &stamp, name + "Word", player_messages::WRONG_GUESS,
                              sortingOrder + 1, {}, kWordSize)
             .label();
    word.color = kWordColour;
    // Its plate is small beside a white card: the outline keeps the word clear of both.
    word.outline = true;
    // The word is a child of the plate, so switching the plate on or off does both at once.
    stamp.SetActive(false);
    return stamp;
}

}  // namespace game::game_scene
