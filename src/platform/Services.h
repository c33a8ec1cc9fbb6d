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
// installs them for the length of a run with a RunScope; game code reaches them through the
// accessors. They belong to the thread that plays the run.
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
    // Replaces the services of the run on this thread (a test that swaps one in mid-run).
    static void Install(const ServiceSet& set);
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
