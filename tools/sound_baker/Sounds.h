#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "Mix.h"

namespace sound {

// One clip of the catalogue and how to make it.
struct SoundMaker {
    std::string_view path;  // the catalogue's path, without extension
    std::function<StereoBuffer()> make;
    bool stereo;  // written as two channels; otherwise the left channel alone
    Level level;
};

std::vector<SoundMaker> musicMakers();   // Music.cpp
std::vector<SoundMaker> effectMakers();  // Effects.cpp

}  // namespace sound
