#pragma once

#include <memory>
#include <string>

#include "platform/ads/AdvertisingSdk.h"

namespace platform {

class SessionRecorder;

// The real advert network, with everything it tells the game noted for the recording: whether
// an advert is loaded or on the screen, each time the game asks, and every event of the
// rewarded video as the game's handlers receive it. What the game asks of it passes through
// unchanged. (The game subscribes one handler set to the video; its events are noted once per
// handler call.)
class RecordingAdvertisingSdk : public AdvertisingSdk {
  public:
    RecordingAdvertisingSdk(AdvertisingSdk& real, SessionRecorder& recorder);
    ~RecordingAdvertisingSdk() override;

    void Initialize(const std::string& appId) override { real_.Initialize(appId); }
    std::unique_ptr<InterstitialAd> CreateInterstitial(const std::string& unitId) override;
    RewardBasedVideoAd& RewardBasedVideo() override;
    bool AdvertOnScreen() const override;
    void DispatchEvents() override { real_.DispatchEvents(); }

  private:
    class Interstitial;
    class Video;

    AdvertisingSdk& real_;
    SessionRecorder& recorder_;
    std::unique_ptr<Video> video_;
};

}  // namespace platform
