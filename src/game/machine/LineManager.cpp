/*
 * Keeps a list of winning line numbers and shows those lines together or in turn. EnableLine fills
 * the list, TurnBasedLineDisplay starts the cycle over it, and DisableAllLines ends the cycle and
 * empties the list. The cycle is a routine that starts itself again, with currentLine carrying its
 * place from step to step.
 */
#include "game/machine/LineManager.h"

#include "game/state/GLOBAL.h"
#include "platform/core/SceneObject.h"

namespace game {

namespace {
constexpr float kStepSeconds = 2.0f;
}

void LineManager::Start() {
    instance.Set(this);
}

void LineManager::OnDestroy() {
    instance.ClearIfStillMe(this);
}

void LineManager::SetLineShown(int lineNo, bool shown) {
    if (lineNo < 0 || lineNo >= static_cast<int>(Lines.size())) {
        return;
    }
    if (platform::SceneObject* line = Lines[static_cast<std::size_t>(lineNo)]) {
        line->SetActive(shown);
    }
}

void LineManager::EnableLine(int lineNo) {
    SetLineShown(lineNo, true);
    tmpLineNo.push_back(lineNo);
}

void LineManager::TurnBasedLineDisplay() {
    currentLine = 0;
    if (!tmpLineNo.empty()) {
        StartCoroutine("WaitForSomeTime", WaitForSomeTime());
    }
}

void LineManager::DisableAllLines() {
    // Stopped along with emptying the list, so no later step can light a line again.
    StopCoroutine("WaitForSomeTime");
    for (platform::SceneObject* line : Lines) {
        if (line != nullptr) {
            line->SetActive(false);
        }
    }
    tmpLineNo.clear();
}

void LineManager::EnableAllLines() {
    for (int lineNo : tmpLineNo) {
        SetLineShown(lineNo, true);
    }
}

void LineManager::DisableLine(int /*lineNo*/) {
    // The cycle clears the screen before it shows one line alone; every listed line goes.
    for (int listed : tmpLineNo) {
        SetLineShown(listed, false);
    }
}

platform::TimedRoutine LineManager::WaitForSomeTime() {
    co_await platform::WaitForSeconds{kStepSeconds};
    // With two winners the steps show the first at 2 s, the second at 4 s, both at 6 s, and the
    // first again at 8 s.
    if (currentLine < static_cast<int>(tmpLineNo.size())) {
        DisableLine(0);
        SetLineShown(tmpLineNo[static_cast<std::size_t>(currentLine)], true);
        ++currentLine;
        if (GLOBAL::freeSpin != 0) {
            // The next free spin follows soon: the first winning line stays until it clears.
            co_return;
        }
    } else {
        EnableAllLines();
        currentLine = 0;
    }
    StartCoroutine("WaitForSomeTime", WaitForSomeTime());
}

}  // namespace game
