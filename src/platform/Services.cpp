/*
 * Keeps one set of service pointers per thread and hands the services out. Accessors returning a
 * reference stop the program when their service is missing; those returning a pointer give null,
 * which the caller must check.
 */
#include "platform/Services.h"

#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "platform/log/Log.h"
#include "platform/run/RunValue.h"

namespace platform {
namespace {

thread_local ServiceSet installed = RunValue(installed, ServiceSet{});

template <class T>
T& Require(T* service, const char* name) {
    // Aborting here names the missing service, where dereferencing null would be undefined
    // behaviour.
    if (service == nullptr) {
        std::fprintf(stderr, "internal error: the %s service is used before it is installed\n",
                     name);
        std::abort();
    }
    return *service;
}

}  // namespace

void Services::Install(const ServiceSet& set) {
    // Copies the pointers, not the objects, and replaces the whole set: a field left null removes
    // that service.
    installed = set;
}
const ServiceSet& Services::current() {
    return installed;
}

PrefsStore& Services::prefs() {
    return Require(installed.prefs, "store");
}
Clock& Services::clock() {
    return Require(installed.clock, "clock");
}
Random& Services::random() {
    return Require(installed.random, "random");
}
Log& Services::log() {
    return Require(installed.log, "log");
}
Device& Services::device() {
    return Require(installed.device, "device");
}
Settings& Services::settings() {
    return Require(installed.settings, "settings");
}
Leaderboard* Services::leaderboard() {
    return installed.leaderboard;
}
AdvertisingSdk* Services::ads() {
    return installed.ads;
}
HttpClient* Services::http() {
    return installed.http;
}

void LogLine(std::string_view text) {
    // Tests the pointer directly, since log() would abort without a log.
    if (installed.log != nullptr) {
        installed.log->Write(text);
    }
}

}  // namespace platform
