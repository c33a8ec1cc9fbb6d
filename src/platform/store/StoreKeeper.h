#pragma once

#include <string>

namespace platform {

// Where the store's file is only a working copy (in a browser, the page's memory, copied to its
// IndexedDB after each commit), the keeper of the lasting copy.
class StoreKeeper {
  public:
    virtual ~StoreKeeper() = default;
    // False while the lasting copy cannot be written (the browser refused the last copy, its
    // quota is full, or another tab holds the game): every commit is then refused as on a full
    // disk, so no change counts as saved that could be lost.
    virtual bool keeping() const = 0;
    // Why not, for the log line of a refused commit.
    virtual std::string refusal() const = 0;
    // After each commit that reached the file (an outermost Transaction's, or a write made
    // outside one) and at Save(): the file alone now holds the whole store as committed.
    virtual void Committed() = 0;
};

}  // namespace platform
