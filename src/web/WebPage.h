#pragma once

#include <string>

#include "platform/core/Camera.h"

namespace web {

// What the program asks of the page around the canvas (web/page.js, window.slotsPage). Each
// call returns at once; the page does its part between frames.
namespace page {

// The first frame is on the screen: the page takes away its start-up picture, sets up its test
// hooks and starts fetching the packs no screen has asked for yet.
void FirstFrameShown();
// Fetches an asset pack now if it is not on its way already (the themes' packs, opened later).
void RequestPack(const std::string& name);
// Shows or takes away the page's loading state over the canvas.
void ShowLoading(bool shown);
// A line over the game that stays (another tab holds the game).
void ShowNotice(const std::string& text);
// The game could not start: the page shows why instead of the canvas.
void ShowFailure(const std::string& message);
// The safe area's insets (env(safe-area-inset-*)) in CSS pixels, as the page last measured them.
platform::ScreenInsets SafeInsets();
// The player said yes to quitting: the page leaves (back in the history, or closes an
// installed game's window).
void Leave();

}  // namespace page

}  // namespace web
