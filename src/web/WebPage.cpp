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

void Leave() {
    CallPage("leave", "");
}

}  // namespace web::page
