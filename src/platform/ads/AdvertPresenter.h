#pragma once

#include <optional>
#include <string>
#include <vector>

namespace platform {

// The advert on screen, as the front end draws it over the game.
struct AdvertView {
    enum class Kind { Interstitial, RewardedVideo };
    Kind kind = Kind::Interstitial;
    float elapsedSeconds = 0.0f;
    // Share of the video played, 0 to 1 (interstitials: 0).
    float progress = 0.0f;
    bool closeButtonShown = false;
};

// What a house advert shows: the game's own pictures (resource paths) with a caption each.
struct HouseAdvert {
    std::string headline;       // interstitials
    std::string prompt;         // at the foot of an interstitial
    std::string videoHeadline;  // the rewarded video
    std::string videoPrompt;    // under the video's progress bar
    std::vector<std::string> pictures;
    std::vector<std::string> captions;
    std::string closePicture;
};

// The front end's side of an SDK whose adverts it draws itself: while an advert is showing the
// front end draws it after the scene, takes every touch and back key away from the game, and
// reports the close button. Main thread only.
class AdvertPresenter {
  public:
    virtual ~AdvertPresenter() = default;
    virtual std::optional<AdvertView> Showing() const = 0;
    virtual const HouseAdvert& house() const = 0;
    // Once per frame with the frame's seconds: plays the advert on.
    virtual void Advance(float seconds) = 0;
    // The player pressed the close button (or the back key while it is shown).
    virtual void PressClose() = 0;
};

}  // namespace platform
