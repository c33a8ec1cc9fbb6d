#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Engine;

// Scenes are built in code: one builder per scene, registered by name; the index is the
// order of registration.
class SceneRegistry {
  public:
    using Builder = std::function<void(Engine&)>;

    int Register(std::string name, Builder builder);  // returns the scene's index
    int IndexOf(std::string_view name) const;         // -1 when unknown
    const std::string& NameOf(int index) const;
    const Builder* BuilderOf(int index) const;
    int count() const { return static_cast<int>(scenes_.size()); }

  private:
    struct Entry {
        std::string name;
        Builder builder;
    };
    std::vector<Entry> scenes_;
};

}  // namespace platform
