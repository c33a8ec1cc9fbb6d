#include "platform/replay/ReplayAdvertisingSdk.h"

#include <vector>

#include "platform/replay/ReplayBackend.h"

namespace platform {

using Kind = AdvertNote::Kind;

class ReplayAdvertisingSdk::Interstitial : public InterstitialAd {
  public:
    explicit Interstitial(const ReplayAdvertisingSdk& sdk) : sdk_(sdk) {}
    void LoadAd(const AdRequest&) override {}
    bool IsLoaded() const override { return sdk_.Answer(Kind::InterstitialLoaded); }
    void Show() override {}

  private:
    const ReplayAdvertisingSdk& sdk_;
};

class ReplayAdvertisingSdk::Video : public RewardBasedVideoAd {
  public:
    explicit Video(const ReplayAdvertisingSdk& sdk) : sdk_(sdk) {}
    Subscription Subscribe(Handlers handlers) override {
        subscribers_[++last_] = std::move(handlers);
        return last_;
    }
    void Unsubscribe(Subscription subscription) override { subscribers_.erase(subscription); }
    void LoadAd(const AdRequest&, const std::string&) override {}
    bool IsLoaded() const override { return sdk_.Answer(Kind::VideoLoaded); }
    void Show() override {}

    void Raise(const AdvertNote& note) {
        // A handler may unsubscribe: go over a copy.
        const std::map<Subscription, Handlers> now = subscribers_;
        for (const auto& [id, h] : now) {
            switch (note.kind) {
                case Kind::Loaded:
                    if (h.loaded)
                        h.loaded();
                    break;
                case Kind::FailedToLoad:
                    if (h.failedToLoad)
                        h.failedToLoad(note.text);
                    break;
                case Kind::Opening:
                    if (h.opening)
                        h.opening();
                    break;
                case Kind::Started:
                    if (h.started)
                        h.started();
                    break;
                case Kind::Rewarded:
                    if (h.rewarded)
                        h.rewarded(Reward{note.text, note.amount});
                    break;
                case Kind::Closed:
                    if (h.closed)
                        h.closed();
                    break;
                case Kind::LeavingApplication:
                    if (h.leavingApplication)
                        h.leavingApplication();
                    break;
                default:
                    break;
            }
        }
    }

  private:
    const ReplayAdvertisingSdk& sdk_;
    std::map<Subscription, Handlers> subscribers_;
    Subscription last_ = 0;
};

ReplayAdvertisingSdk::ReplayAdvertisingSdk(const Recording& recording, const ReplayBackend& frames)
    : recording_(recording), frames_(frames) {
    if (recording.end) {
        closing_.adverts = recording.end->adverts;
    }
}

ReplayAdvertisingSdk::~ReplayAdvertisingSdk() = default;

std::unique_ptr<InterstitialAd> ReplayAdvertisingSdk::CreateInterstitial(const std::string&) {
    return std::make_unique<Interstitial>(*this);
}

RewardBasedVideoAd& ReplayAdvertisingSdk::RewardBasedVideo() {
    if (!video_) {
        video_ = std::make_unique<Video>(*this);
    }
    return *video_;
}

const RecordedFrame* ReplayAdvertisingSdk::Sync() const {
    const unsigned long long frame = frames_.noteFrame();
    if (frame != frame_) {
        frame_ = frame;
        nextNote_ = 0;
        eventsRaised_ = false;
    }
    if (frame < recording_.frames.size()) {
        return &recording_.frames[frame];
    }
    return frame == recording_.frames.size() ? &closing_ : nullptr;
}

bool ReplayAdvertisingSdk::Answer(Kind kind) const {
    const RecordedFrame* frame = Sync();
    if (frame != nullptr) {
        while (nextNote_ < frame->adverts.size() &&
               !AdvertNote::IsAnswer(frame->adverts[nextNote_].kind)) {
            ++nextNote_;
        }
        if (nextNote_ < frame->adverts.size() && frame->adverts[nextNote_].kind == kind) {
            return frame->adverts[nextNote_++].answer;
        }
    }
    ++unanswered_;
    return false;
}

void ReplayAdvertisingSdk::DispatchEvents() {
    const RecordedFrame* frame = Sync();
    if (frame == nullptr || eventsRaised_) {
        return;
    }
    eventsRaised_ = true;
    if (!video_) {
        return;
    }
    for (const AdvertNote& note : frame->adverts) {
        if (!AdvertNote::IsAnswer(note.kind)) {
            video_->Raise(note);
        }
    }
}

}  // namespace platform
