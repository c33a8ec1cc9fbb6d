#pragma once

namespace platform {
class Engine;
}  // namespace platform

namespace game {

class HistoryManager;

// Builds the machine screen's history panel (inactive, with its HistoryManager reading the
// spins the store kept) and returns its manager; the top bar's HISTORY button opens it. Built
// after the machine, so that the machine sees the panel open in the frame its back key closes.
HistoryManager& BuildHistoryPanel(platform::Engine& engine);

}  // namespace game
