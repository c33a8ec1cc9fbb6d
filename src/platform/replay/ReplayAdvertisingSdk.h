#pragma once

#include <memory>
#include <string>

#include "platform/ads/AdvertisingSdk.h"
#include "platform/replay/Recording.h"

namespace platform {

class ReplayBackend;

// The advert network of a recorded session, played back without any network: each question
// the game asks is answered as it was answered in that frame, and the events of the rewarded
// video the game heard in a frame are raised at that frame's first DispatchEvents (and those it
// heard as the run closed, after its last frame, when it closes again). Nothing is
// loaded or shown. A question the recording does not have at that point is answered "no" and
// counted: the game has gone another way by then.
class ReplayAdvertisingSdk : public AdvertisingSdk {
  public:
    ReplayAdvertisingSdk(const Recording& recording, const ReplayBackend& frames);
    ~ReplayAdvertisingSdk() override;

    void Initialize(const std::string&) override {}
    std::unique_ptr<InterstitialAd> CreateInterstitial(const std::string& unitId) override;
    RewardBasedVideoAd& RewardBasedVideo() override;
    bool AdvertOnScreen() const override { return Answer(AdvertNote::Kind::OnScreen); }
    void DispatchEvents() override;

    unsigned long long unansweredQuestions() const { return unanswered_; }

  private:
    class Interstitial;
    class Video;

    const RecordedFrame* Sync() const;
    bool Answer(AdvertNote::Kind kind) const;

    const Recording& recording_;
    const ReplayBackend& frames_;
    RecordedFrame closing_;  // what was heard after the last frame, as the run closed
    std::unique_ptr<Video> video_;
    mutable unsigned long long frame_ = ~0ull;
    mutable std::size_t nextNote_ = 0;
    mutable bool eventsRaised_ = false;
    mutable unsigned long long unanswered_ = 0;
};

}  // namespace platform
