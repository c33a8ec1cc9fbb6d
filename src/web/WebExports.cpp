// The functions the page calls (web/page.js). Every answer is a number or a JSON text, so the
// page hands it on as it is.
#include "web/WebExports.h"

#include <emscripten/emscripten.h>

#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>

#include "game/state/LedgerAudit.h"
#include "game/state/StoredKeys.h"
#include "platform/backends/sdl/ObjectCentre.h"
#include "platform/backends/sdl/SdlBackend.h"
#include "platform/core/Engine.h"
#include "platform/store/PrefsStore.h"
#include "platform/web/WebServices.h"
#include "web/WebGame.h"

namespace web {
namespace {

WebGame* exported = nullptr;

// The last answer of a call that returns text: the page copies it out before the next call.
std::string answer;

const char* Answer(std::string text) {
    answer = std::move(text);
    return answer.c_str();
}

std::string Quoted(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
            out += escaped;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

// JSON numbers are doubles in the page: exact up to 2^53, which every balance a test reaches is.
std::string Number(std::int64_t value) {
    return std::to_string(value);
}

}  // namespace

void SetExportedGame(WebGame* game) {
    exported = game;
}

}  // namespace web

using web::exported;

extern "C" {

EMSCRIPTEN_KEEPALIVE void slots_back() {
    if (exported != nullptr) {
        exported->Back();
    }
}

EMSCRIPTEN_KEEPALIVE void slots_set_away(int away) {
    if (exported != nullptr) {
        exported->SetAway(away != 0);
    }
}

EMSCRIPTEN_KEEPALIVE void slots_flush() {
    if (exported != nullptr) {
        exported->Flush();
    }
}

EMSCRIPTEN_KEEPALIVE int slots_test_ready() {
    return exported != nullptr && exported->firstFrameShown() ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE double slots_test_frame_count() {
    return exported != nullptr ? static_cast<double>(exported->engine().time().frameCount) : 0.0;
}

EMSCRIPTEN_KEEPALIVE const char* slots_test_scene() {
    return web::Answer(exported != nullptr ? web::Quoted(exported->engine().activeSceneName())
                                           : "null");
}

// Where a scene object's centre (its collider's, when it has one) is on the canvas, in CSS
// pixels from the canvas's top-left corner; null when no active object has that name.
EMSCRIPTEN_KEEPALIVE const char* slots_test_object_center(const char* name) {
    if (exported == nullptr || name == nullptr) {
        return web::Answer("null");
    }
    const auto window = platform::ObjectWindowCentre(exported->engine(), exported->backend(), name);
    if (!window) {
        return web::Answer("null");
    }
    return web::Answer("{\"x\":" + std::to_string(window->x) +
                       ",\"y\":" + std::to_string(window->y) + "}");
}

EMSCRIPTEN_KEEPALIVE const char* slots_test_ledger_audit() {
    if (exported == nullptr) {
        return web::Answer("null");
    }
    const game::LedgerAudit audit = game::LedgerAudit::Of(exported->platform().store());
    __int128 sum = 0;
    for (const game::LedgerAudit::Total& total : audit.totals) {
        sum += total.amount;
    }
    const __int128 top = std::numeric_limits<std::int64_t>::max();
    const __int128 bottom = std::numeric_limits<std::int64_t>::min();
    const auto ledgerSum = static_cast<std::int64_t>(sum > top ? top : sum < bottom ? bottom : sum);
    return web::Answer(std::string("{\"ok\":") + (audit.ok() ? "true" : "false") +
                       ",\"balance\":" + (audit.balance ? web::Number(*audit.balance) : "null") +
                       ",\"ledgerSum\":" + web::Number(ledgerSum) +
                       ",\"entries\":" + web::Number(audit.entries) + "}");
}

EMSCRIPTEN_KEEPALIVE const char* slots_test_balance() {
    if (exported == nullptr) {
        return web::Answer("null");
    }
    const game::LedgerAudit audit = game::LedgerAudit::Of(exported->platform().store());
    return web::Answer(audit.balance ? web::Number(*audit.balance) : "null");
}

EMSCRIPTEN_KEEPALIVE const char* slots_test_ledger_entries(int last) {
    if (exported == nullptr) {
        return web::Answer("[]");
    }
    std::string out = "[";
    for (const auto& entry : exported->platform().store().LedgerEntries(last > 0 ? last : 1)) {
        if (out.size() > 1) {
            out += ',';
        }
        out += "{\"seq\":" + web::Number(entry.seq) + ",\"at\":" + web::Quoted(entry.at) +
               ",\"amount\":" + web::Number(entry.amount) +
               ",\"reason\":" + web::Quoted(entry.reason) +
               ",\"balance\":" + web::Number(entry.balance) + "}";
    }
    return web::Answer(out + "]");
}

// The stored level, as the game reads it when the key is absent.
EMSCRIPTEN_KEEPALIVE int slots_test_level() {
    if (exported == nullptr) {
        return 0;
    }
    return exported->platform().store().GetInt(game::stored_keys::GAME_LEVEL, 1);
}

EMSCRIPTEN_KEEPALIVE int slots_test_store_synced() {
    return exported != nullptr && exported->platform().storeSynced() ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE int slots_test_paused() {
    return exported != nullptr && exported->paused() ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE int slots_test_tab_locked() {
    return exported != nullptr && exported->platform().tabLocked() ? 1 : 0;
}

}  // extern "C"
