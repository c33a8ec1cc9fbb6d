/*
 * Answers the game's advert questions and raises its video events from the notes of the frame
 * being replayed. Questions from the interstitial, the video and AdvertOnScreen end in Answer,
 * while DispatchEvents feeds the video's queue; both first call Sync, which asks the backend for
 * the frame and resets the shared cursor and flag when it has changed. The ad objects hold a
 * reference to this SDK, so it must outlive them.
 */
#include "platform/replay/ReplayAdvertisingSdk.h"

#include <utility>
#include <vector>

#include "platform/ads/AdvertEventQueue.h"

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
        return events_.Subscribe(std::move(handlers));
    }
    void Unsubscribe(Subscription subscription) override { events_.Unsubscribe(subscription); }
    void LoadAd(const AdRequest&, const std::string&) override {}
    bool IsLoaded() const override { return sdk_.Answer(Kind::VideoLoaded); }
    void Show() override {}

    // The recorded events go to the subscribers as the real network's queue gave them out.
    void Raise(const AdvertNote& note) {
        AdvertEventQueue::Event event;
        event.kind = QueueKind(note.kind);
        event.message = note.text;
        event.reward = Reward{note.text, note.amount};
        events_.Raise(std::move(event));
    }
    void Dispatch() { events_.Dispatch(); }

  private:
    static AdvertEventQueue::Kind QueueKind(Kind kind) {
        using Queued = AdvertEventQueue::Kind;
        switch (kind) {
            case Kind::Loaded:
                return Queued::Loaded;
            case Kind::FailedToLoad:
                return Queued::FailedToLoad;
            case Kind::Opening:
                return Queued::Opening;
            case Kind::Started:
                return Queued::Started;
            case Kind::Rewarded:
                return Queued::Rewarded;
            case Kind::Closed:
                return Queued::Closed;
            case Kind::LeavingApplication:
                return Queued::LeavingApplication;
            default:  // answers never reach the queue
                return Queued::Loaded;
        }
    }

    const ReplayAdvertisingSdk& sdk_;
    AdvertEventQueue events_;
};

ReplayAdvertisingSdk::ReplayAdvertisingSdk(const Recording& recording, const ReplayBackend& frames)
    : recording_(recording), frames_(frames) {
    if (recording.end) {
        closing_.adverts = recording.end->adverts;
    }
}

// Defined here because destroying the unique_ptr needs the complete Video class, which the header
// only declares.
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

// Finds the notes that apply now. With three recorded frames, indices 0 to 2 give those frames, 3
// gives closing_, and 4 or more gives null. frame_ starts at the largest value, so the first call
// for frame 0 counts as a change too.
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

// Events are skipped, and the next answer is used up only if its kind matches. With notes Loaded,
// VideoLoaded, OnScreen, asking for OnScreen first returns false and adds to unanswered_, but the
// cursor stays on VideoLoaded; asking for VideoLoaded and then OnScreen still finds both.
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
    // Set before any handler runs, so a nested call in the same frame does not raise the events
    // twice. It is also set when no video exists yet, so a video created later in the frame does
    // not get them.
    eventsRaised_ = true;
    if (!video_) {
        return;
    }
    for (const AdvertNote& note : frame->adverts) {
        if (!AdvertNote::IsAnswer(note.kind)) {
            video_->Raise(note);
        }
    }
    video_->Dispatch();
}

}  // namespace platform
