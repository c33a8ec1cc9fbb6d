/*
 * Keeps scenes in a vector where a scene's index is its position, so lookups by name scan the
 * vector and lookups by index are range-checked.
 */
#include "platform/core/SceneRegistry.h"

namespace platform {

int SceneRegistry::Register(std::string name, Builder builder) {
    scenes_.push_back({std::move(name), std::move(builder)});
    return count() - 1;
}

// Names are not checked for duplicates on registration; the earliest entry with a matching name
// wins here.
int SceneRegistry::IndexOf(std::string_view name) const {
    for (int i = 0; i < count(); ++i) {
        if (scenes_[static_cast<std::size_t>(i)].name == name) {
            return i;
        }
    }
    return -1;
}

const std::string& SceneRegistry::NameOf(int index) const {
    static const std::string none;
    return index >= 0 && index < count() ? scenes_[static_cast<std::size_t>(index)].name : none;
}

// The pointer refers into the vector, so a later Register that makes it grow leaves the pointer
// dangling.
const SceneRegistry::Builder* SceneRegistry::BuilderOf(int index) const {
    return index >= 0 && index < count() ? &scenes_[static_cast<std::size_t>(index)].builder
                                         : nullptr;
}

}  // namespace platform
