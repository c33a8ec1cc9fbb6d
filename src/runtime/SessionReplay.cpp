/*
 * Runs the game again from a recording and turns the differences it finds into lines of a report.
 * Run puts the recording's clock and advert answers into a copy of the services, builds a runtime
 * over a replaying backend, plays it through the automatic player or frame by frame, and destroys
 * it before judging. The judgement starts from agreement, and a failed check can only withdraw it.
 * The store behind services.prefs is both the one hashed during play and the one read at the end,
 * so it must not be null.
 */
#include "runtime/SessionReplay.h"

#include <cstdio>
#include <optional>

#include "game/autoplay/AutoPlayer.h"
#include "game/state/GLOBAL.h"
#include "platform/replay/ReplayAdvertisingSdk.h"
#include "platform/replay/ReplayBackend.h"
#include "platform/replay/ReplayClock.h"
#include "platform/store/PrefsStore.h"
#include "runtime/GameRuntime.h"
#include "runtime/GameStateHash.h"

namespace runtime {
namespace {

std::string Hex(std::uint64_t value) {
    char text[20];
    // Pads to 16 digits, so 255 gives 00000000000000ff; with the closing null that takes 17 of the
    // 20 characters.
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
    return text;
}

// Only ever clears agreed, so an earlier failure stands. The digest is compared as well as the
// count because two ledgers of 40 entries can still hold different amounts.
std::string Compare(const platform::RecordingEnd& recorded, const platform::RecordingEnd& replayed,
                    bool& agreed) {
    std::string out;
    if (recorded.balance != replayed.balance) {
        agreed = false;
        out += "the balance differs: recorded " + std::to_string(recorded.balance) + ", replayed " +
               std::to_string(replayed.balance) + "\n";
    }
    if (recorded.ledgerEntries != replayed.ledgerEntries ||
        recorded.ledgerDigest != replayed.ledgerDigest) {
        agreed = false;
        out += "the ledger differs: recorded " + std::to_string(recorded.ledgerEntries) +
               " entries (" + Hex(recorded.ledgerDigest) + "), replayed " +
               std::to_string(replayed.ledgerEntries) + " (" + Hex(replayed.ledgerDigest) + ")\n";
    }
    return out;
}

}  // namespace

SessionReplay::Verdict SessionReplay::Run(const platform::Recording& recording,
                                          platform::Backend& frontEnd,
                                          const platform::ServiceSet& services,
                                          const std::filesystem::path& assets) {
    const platform::RecordingStart& start = recording.start;
    std::optional<GameStateHash> hash;
    // The callback refers to hash while it is still empty, since the engine it needs is itself
    // built over this backend. No hash may be asked for before the emplace below.
    platform::ReplayBackend backend(recording, frontEnd, [&hash] { return hash->Next(); });
    platform::ReplayClock clock(recording);
    platform::ReplayAdvertisingSdk adverts(recording, backend);
    platform::ServiceSet set = services;
    set.clock = &clock;
    // A run recorded without an advert network must find none here either, or the game could take
    // another path.
    set.ads = start.advertNetwork ? &adverts : nullptr;
    set.http = nullptr;
    Verdict verdict;
    {
        // The runtime has its own block so that it is gone before the results are read, while the
        // backend, clock and adverts outlive it. hash refers to its engine and must not be used
        // after the block.
        GameRuntime run(backend, set, {assets});
        hash.emplace(*services.prefs, run.engine());
        if (start.driver == platform::SessionDriver::AutomaticPlay) {
            game::AutoPlayer::Options play;
            play.spins = start.autoSpins;
            // Zero leaves the automatic player's own default in place; the bet below follows the
            // same rule.
            if (start.autoLines > 0) {
                play.lines = start.autoLines;
            }
            if (start.autoBet > 0) {
                play.bet = start.autoBet;
            }
            play.theme = start.autoTheme;
            play.doubleUpEvery = start.autoDoubleUpEvery;
            game::AutoPlayer(run.engine(), play).Run();
        } else {
            if (start.startTheme > 0) {
                // Set before the scene is loaded, so the theme is already chosen when it is built.
                game::GLOBAL::selectedTheme = start.startTheme;
            }
            if (!run.LoadScene(start.startScene)) {
                verdict.report = "the recording starts on a scene this game does not have ('" +
                                 start.startScene + "')\n";
                // Leaves with agreed still false, because it becomes true only after a run.
                return verdict;
            }
            run.RunUntilQuit();
        }
    }
    // Capped at the recording's length: if the backend counted 1001 frames for 1000 recorded, 1000
    // is reported.
    verdict.framesPlayed =
        std::min<unsigned long long>(backend.framesPlayed(), recording.frames.size());
    verdict.stoppedByViewer = backend.stoppedByViewer();
    const auto total = static_cast<unsigned long long>(recording.frames.size());
    std::string& out = verdict.report;
    verdict.agreed = true;
    out += "replayed " + std::to_string(verdict.framesPlayed) + " of " + std::to_string(total) +
           " frames; " + std::to_string(backend.hashesCompared()) + " state hashes compared\n";
    if (verdict.stoppedByViewer) {
        verdict.agreed = false;
        out += "the replay was stopped before its end (the window was closed)\n";
    } else if (verdict.framesPlayed < total) {
        // Reached only when the viewer did not stop the replay, so closing the window is not also
        // reported as the game ending early.
        verdict.agreed = false;
        out += "the game ended after frame " + std::to_string(verdict.framesPlayed) +
               " where the recording goes on to frame " + std::to_string(total) + "\n";
    }
    // The two frames bound the search: if hashes agreed at frame 300 and differ at 360, the states
    // parted somewhere in between.
    if (const auto& d = backend.firstDifference()) {
        verdict.agreed = false;
        out += "the game's state first differs at frame " + std::to_string(d->frame) +
               " (recorded " + Hex(d->recorded) + ", replayed " + Hex(d->replayed) + "); ";
        out += d->lastAgreed ? "it last agreed at frame " + std::to_string(*d->lastAgreed) + "\n"
                             : "no earlier frame was compared\n";
    }
    // A recording cut short lost what its game heard after its last whole frame, so readings
    // and answers asked for after it are no sign of a difference there.
    if (clock.extraReads() > 0 && recording.end) {
        verdict.agreed = false;
        out += "the replayed game read the clock " + std::to_string(clock.extraReads()) +
               " times more than the recorded one\n";
    }
    if (adverts.unansweredQuestions() > 0 && recording.end) {
        verdict.agreed = false;
        out += "the replayed game asked the advert network " +
               std::to_string(adverts.unansweredQuestions()) +
               " questions the recorded one did not\n";
    }
    if (recording.end) {
        out += Compare(*recording.end, GameStateHash::SavedState(*services.prefs), verdict.agreed);
    } else {
        out +=
            "the recording has no end (its game was stopped mid-session): the balance and "
            "ledger at its end cannot be compared, only its state hashes\n";
    }
    if (verdict.agreed) {
        const platform::RecordingEnd replayed = GameStateHash::SavedState(*services.prefs);
        out += "the replay agrees with the recording: balance " + std::to_string(replayed.balance) +
               ", " + std::to_string(replayed.ledgerEntries) + " ledger entries\n";
    }
    return verdict;
}

}  // namespace runtime
