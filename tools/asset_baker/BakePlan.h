#pragma once

#include <string>
#include <vector>

#include "Drawings.h"

namespace baker {

// One picture to make: its file (catalogue path with the placeholders filled in, without the
// extension), its size and how to draw it.
struct BakeJob {
    std::string path;
    int width;
    int height;
    DrawFn draw;
    DrawRequest request;
};

// Pictures reported together on one progress line.
struct BakeGroup {
    std::string title;
    std::vector<BakeJob> jobs;
};

// Every picture of the game's asset catalogue, in groups. Refuses (BakeError) a catalogue
// entry that has no drawing and a drawing that no entry asks for, so the pictures and the
// catalogue cannot drift apart.
std::vector<BakeGroup> planBake();

}  // namespace baker
