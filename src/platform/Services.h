#pragma once

#include <string_view>

namespace platform {

class PrefsStore;
class Clock;
class Random;
class Log;
class Device;
class Settings;
class Leaderboard;
class AdvertisingSdk;
class HttpClient;

// The services the game is written against. The program (or a test) owns the objects and
// installs them here for the length of a run; game code reaches them through the accessors.
struct ServiceSet {
    PrefsStore* prefs = nullptr;
    Clock* clock = nullptr;
    Random* random = nullptr;
    Log* log = nullptr;
    Device* device = nullptr;
    Settings* settings = nullptr;
    Leaderboard* leaderboard = nullptr;  // none on platforms without a leaderboard service
    AdvertisingSdk* ads = nullptr;       // none when the settings choose no advert network
    HttpClient* http = nullptr;          // none when nothing is to be sent
};

class Services {
  public:
    static void Install(const ServiceSet& set);
    static void Reset();
    static const ServiceSet& current();

    static PrefsStore& prefs();
    static Clock& clock();
    static Random& random();
    static Log& log();
    static Device& device();
    static Settings& settings();
    static Leaderboard* leaderboard();
    static AdvertisingSdk* ads();
    static HttpClient* http();
};

// Writes one line to the installed log; does nothing when none is installed.
void LogLine(std::string_view text);

}  // namespace platform
