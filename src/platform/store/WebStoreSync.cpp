#include "platform/store/WebStoreSync.h"

#include <emscripten/emscripten.h>

#include <utility>

namespace platform {
namespace {

// The error of the load (index 0, empty when it loaded) and the lines that the page's preRun
// left for the log: copies the text at `index` into `buffer` (cut to fit) and returns 1, or 0
// past the last.
EM_JS(int, slots_store_loaded_text, (int index, char* buffer, int size), {
    var web = Module["slotsWeb"];
    var texts = [web.storeError].concat(web.notes);
    if (index >= texts.length) {
        return 0;
    }
    stringToUTF8(String(texts[index] || ""), buffer, size);
    return 1;
});

EM_JS(int, slots_store_keeping, (), {
    var sync = Module["slotsWeb"].storeSync;
    return sync && sync.keeping() ? 1 : 0;
});

EM_JS(int, slots_store_synced, (), {
    var sync = Module["slotsWeb"].storeSync;
    return !sync || sync.synced() ? 1 : 0;
});

// Copies the file now, at the commit, so the copy is the store as committed whatever runs
// before it is written (SlotsStoreSync.commit).
EM_JS(void, slots_store_committed, (const char* path),
      { SlotsStoreSync.commit(Module["slotsWeb"], UTF8ToString(path)); });

}  // namespace

WebStoreSync::Loaded WebStoreSync::Read() {
    Loaded loaded;
    char text[1024];
    for (int index = 0; slots_store_loaded_text(index, text, sizeof text) != 0; ++index) {
        if (index == 0) {
            loaded.error = text;
        } else {
            loaded.notes.emplace_back(text);
        }
    }
    return loaded;
}

WebStoreSync::WebStoreSync(std::filesystem::path file, bool writesBack)
    : file_(std::move(file)), writesBack_(writesBack) {}

bool WebStoreSync::keeping() const {
    return writesBack_ && slots_store_keeping() != 0;
}

std::string WebStoreSync::refusal() const {
    return writesBack_ ? "the browser's storage did not take the last saved copy"
                       : "the game is open in another tab, which alone saves it";
}

void WebStoreSync::Committed() {
    if (writesBack_) {
        slots_store_committed(file_.c_str());
    }
}

bool WebStoreSync::synced() const {
    return slots_store_synced() != 0;
}

}  // namespace platform
