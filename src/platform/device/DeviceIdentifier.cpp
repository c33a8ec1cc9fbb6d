/*
 * Makes and checks device ids, and keeps one in the preferences store. The same format check
 * guards stored values, so whatever StoredDeviceIdentifier returns passes it.
 */
#include "platform/device/DeviceIdentifier.h"

#include <algorithm>
#include <cstdint>
#include <random>

#include "platform/log/Log.h"
#include "platform/log/LogText.h"
#include "platform/store/PrefsStore.h"

namespace platform {
namespace {

constexpr std::size_t kIdLength = 32;  // 128 bits in hexadecimal

}  // namespace

// Uppercase digits are rejected, as is text of any other length.
bool IsDeviceIdentifier(const std::string& text) {
    return text.size() == kIdLength && std::all_of(text.begin(), text.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

std::string NewDeviceIdentifier() {
    std::random_device entropy;
    constexpr char kDigits[] = "0123456789abcdef";
    std::string id;
    while (id.size() < kIdLength) {
        // Each draw supplies 32 bits, or eight digits, so four draws fill the id. The lowest four
        // bits come first: 0x1234abcd adds "dcba4321".
        std::uint32_t bits = entropy();
        for (int i = 0; i < 8; ++i, bits >>= 4) {
            id += kDigits[bits & 0xF];
        }
    }
    return id;
}

std::string StoredDeviceIdentifier(PrefsStore& store, const std::string& key, Log& log) {
    if (store.HasKey(key)) {
        const std::string stored = store.GetString(key);
        if (IsDeviceIdentifier(stored)) {
            return stored;
        }
        log.Write("device: the store's '" + key + "' does not hold a device id ('" +
                  LogText(stored) + "'); a new one replaces it");
    }
    const std::string id = NewDeviceIdentifier();
    PrefsStore::Transaction transaction(store);
    store.SetString(key, id);
    // The result of Commit decides whether the id counts as kept; the caller gets the new id
    // either way.
    if (!transaction.Commit()) {
        log.Write("device: cannot keep the device id in the store; it holds for this run only");
    }
    return id;
}

}  // namespace platform
