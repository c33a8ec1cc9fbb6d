#include "web/WebPage.h"

#include <emscripten/emscripten.h>

namespace web::page {
namespace {

// The page's side is in web/page.js; a page without it (the program run under node) gets none
// of these calls, and the game does not depend on them.
// clang-format off
EM_JS(void, CallPage, (const char* what, const char* text), {
    const page = typeof window !== 'undefined' ? window.slotsPage : undefined;
    const name = UTF8ToString(what);
    if (page && typeof page[name] === 'function') {
        page[name](UTF8ToString(text));
    }
});

EM_JS(void, ReadSafeInsets, (int* out), {
    const page = typeof window !== 'undefined' ? window.slotsPage : undefined;
    const insets = page && typeof page.safeInsets === 'function' ? page.safeInsets() : [];
    for (let i = 0; i < 4; ++i) {
        HEAP32[(out >> 2) + i] = Math.max(0, Math.ceil(Number(insets[i]) || 0));
    }
});
// clang-format on

}  // namespace

void FirstFrameShown() {
    CallPage("firstFrameShown", "");
}

void RequestPack(const std::string& name) {
    CallPage("requestPack", name.c_str());
}

void ShowLoading(bool shown) {
    CallPage("showLoading", shown ? "1" : "");
}

void ShowNotice(const std::string& text) {
    CallPage("showNotice", text.c_str());
}

void ShowFailure(const std::string& message) {
    CallPage("showFailure", message.c_str());
}

platform::ScreenInsets SafeInsets() {
    int values[4] = {0, 0, 0, 0};  // left, right, top, bottom
    ReadSafeInsets(values);
    return {values[0], values[1], values[2], values[3]};
}

void Leave() {
    CallPage("leave", "");
}

}  // namespace web::page
