#pragma once

namespace platform {
class Engine;
}

namespace game {

// The objects of the run's services, which every scene carries so that whichever scene a run
// starts on has them: the advert facade (when the settings choose an advert network) and the
// analytics sender (when they name an analytics service). Both outlive their scene; the copies
// of later scenes remove themselves. Built first, so they are set up before anything of the
// scene asks for an advert.
void BuildServiceObjects(platform::Engine& engine);

}  // namespace game
