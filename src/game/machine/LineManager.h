#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/run/SingleInstance.h"

namespace platform {
class SceneObject;
}

namespace game {

// The payline display: one line object per payline, the lines that won in the current spin, and
// the turn-based cycle that shows all winning lines, then each alone, two seconds per step.
class LineManager : public platform::Component {
  public:
    static inline thread_local platform::SingleInstance<LineManager> instance;

    // Configured with the scene: one object per payline, in payline order.
    std::vector<platform::SceneObject*> Lines;
    std::vector<int> tmpLineNo;  // in the order enabled; duplicates kept

    void Start() override;
    void OnDestroy() override;

    void EnableLine(int lineNo);
    void TurnBasedLineDisplay();
    void DisableAllLines();
    void EnableAllLines();
    void DisableLine(int lineNo);
    platform::TimedRoutine WaitForSomeTime();

    int currentLineIndex() const { return currentLine; }

  private:
    void SetLineShown(int lineNo, bool shown);

    int currentLine = 0;
};

}  // namespace game
