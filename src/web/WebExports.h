#pragma once

namespace web {

class WebGame;

// The game the page's calls (web/page.js: the browser's back button, hiding, closing, and the
// test hooks window.slotsTest) reach; null before it has started and when it could not.
void SetExportedGame(WebGame* game);

}  // namespace web
