/*
 * Stands between the game and a real advert network and notes what the network says in a
 * SessionRecorder. Questions go to the real object first, then the answer is noted and handed back
 * as it came, while requests to load or show are passed on without a note. Events travel the other
 * way: Subscribe gives the real video handlers that note the event and then call the game's own.
 * The wrappers and those handlers hold the recorder by reference, so it must outlive them all.
 */
#include "platform/replay/RecordingAdvertisingSdk.h"

#include <utility>

#include "platform/replay/SessionRecorder.h"

namespace platform {
namespace {

using Kind = AdvertNote::Kind;

// Notes an event, then lets the game's handler hear it.
std::function<void()> Noting(SessionRecorder& recorder, Kind kind, std::function<void()> handler) {
    // The returned function owns the game's handler but only refers to the recorder.
    return [&recorder, kind, handler = std::move(handler)] {
        // Noting comes first so that whatever the handler then asks is noted after its cause: a
        // closed handler that calls IsLoaded leaves Closed, then VideoLoaded.
        recorder.NoteAdvert({kind, false, {}, 0.0});
        // Calling an empty std::function throws, so an event the game set no handler for is noted
        // and goes no further.
        if (handler) {
            handler();
        }
    };
}

}  // namespace

class RecordingAdvertisingSdk::Interstitial : public InterstitialAd {
  public:
    Interstitial(std::unique_ptr<InterstitialAd> real, SessionRecorder& recorder)
        : real_(std::move(real)), recorder_(recorder) {}
    void LoadAd(const AdRequest& request) override { real_->LoadAd(request); }
    bool IsLoaded() const override {
        const bool loaded = real_->IsLoaded();
        recorder_.NoteAdvert({Kind::InterstitialLoaded, loaded, {}, 0.0});
        return loaded;
    }
    void Show() override { real_->Show(); }

  private:
    std::unique_ptr<InterstitialAd> real_;
    SessionRecorder& recorder_;
};

class RecordingAdvertisingSdk::Video : public RewardBasedVideoAd {
  public:
    Video(RewardBasedVideoAd& real, SessionRecorder& recorder) : real_(real), recorder_(recorder) {}

    Subscription Subscribe(Handlers handlers) override {
        SessionRecorder& r = recorder_;
        Handlers noted;
        noted.loaded = Noting(r, Kind::Loaded, std::move(handlers.loaded));
        noted.failedToLoad = [&r, h = std::move(handlers.failedToLoad)](const std::string& m) {
            r.NoteAdvert({Kind::FailedToLoad, false, m, 0.0});
            if (h) {
                h(m);
            }
        };
        noted.opening = Noting(r, Kind::Opening, std::move(handlers.opening));
        noted.started = Noting(r, Kind::Started, std::move(handlers.started));
        noted.rewarded = [&r, h = std::move(handlers.rewarded)](const Reward& reward) {
            r.NoteAdvert({Kind::Rewarded, false, reward.type, reward.amount});
            if (h) {
                h(reward);
            }
        };
        noted.closed = Noting(r, Kind::Closed, std::move(handlers.closed));
        noted.leavingApplication =
            Noting(r, Kind::LeavingApplication, std::move(handlers.leavingApplication));
        // The real video's own subscription is returned, which is why Unsubscribe can pass it
        // straight back.
        return real_.Subscribe(std::move(noted));
    }
    void Unsubscribe(Subscription subscription) override { real_.Unsubscribe(subscription); }
    void LoadAd(const AdRequest& request, const std::string& unitId) override {
        real_.LoadAd(request, unitId);
    }
    bool IsLoaded() const override {
        const bool loaded = real_.IsLoaded();
        recorder_.NoteAdvert({Kind::VideoLoaded, loaded, {}, 0.0});
        return loaded;
    }
    void Show() override { real_.Show(); }

  private:
    RewardBasedVideoAd& real_;
    SessionRecorder& recorder_;
};

RecordingAdvertisingSdk::RecordingAdvertisingSdk(AdvertisingSdk& real, SessionRecorder& recorder)
    : real_(real), recorder_(recorder) {}

// Defined here because deleting video_ needs the complete Video, which the header only declares.
RecordingAdvertisingSdk::~RecordingAdvertisingSdk() = default;

std::unique_ptr<InterstitialAd> RecordingAdvertisingSdk::CreateInterstitial(
    const std::string& unitId) {
    return std::make_unique<Interstitial>(real_.CreateInterstitial(unitId), recorder_);
}

RewardBasedVideoAd& RecordingAdvertisingSdk::RewardBasedVideo() {
    // Made on the first call and kept, so later calls return the same wrapper.
    if (!video_) {
        video_ = std::make_unique<Video>(real_.RewardBasedVideo(), recorder_);
    }
    return *video_;
}

bool RecordingAdvertisingSdk::AdvertOnScreen() const {
    const bool onScreen = real_.AdvertOnScreen();
    recorder_.NoteAdvert({Kind::OnScreen, onScreen, {}, 0.0});
    return onScreen;
}

}  // namespace platform
