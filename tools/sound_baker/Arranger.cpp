/*
 * Renders a Piece, given as chords, motifs and styles, into one stereo buffer. renderPiece checks
 * the piece, builds a Band with buffers for the full length, and lets the melody, accompaniment,
 * bass, drums and bells play one section after another into it. The players think in beats and
 * scale degrees; Band turns these into seconds and pitches and adds a small variation to each
 * note. That variation comes from a single generator seeded by the piece, so the order of the
 * calls is part of the sound. Band::finish comes last, as it gives the buffer away.
 */
#include "Arranger.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <stdexcept>
#include <string>

#include "Synth.h"
#include "sound_meter/SoundTargets.h"

namespace sound {
namespace {

// Semitones above the tonic for the seven degrees of each scale. The harmonic minor differs from
// the minor only in its last degree, 11 instead of 10.
constexpr std::array<int, 7> MAJOR{0, 2, 4, 5, 7, 9, 11};
constexpr std::array<int, 7> MINOR{0, 2, 3, 5, 7, 8, 10};
constexpr std::array<int, 7> HARMONIC_MINOR{0, 2, 3, 5, 7, 8, 11};

constexpr int BEATS_PER_BAR = 4;
constexpr int MELODY_CENTRE = 5;  // scale degree the melody keeps near

// How one pass over the chords differs from the others, so a screen's music does not come
// round again for as long as a player usually stays on it. A piece is as many passes as
// MUSIC_SHORTEST_SECONDS takes, each one of these in turn.
struct Section {
    int formShift;    // the melody's motifs moved along the chords
    int toneShift;    // and moved up (or down) the scale
    bool leadOnComp;  // the melody played by the first accompanying instrument
    bool drums;
    bool fill;          // a snare roll in the last bar, into a crash
    bool otherSparkle;  // the bell runs where the piece has none, and none where it has
    bool heldBass;      // the bass holds each chord: a breather
};
// Indexed by the number of the pass, so the first row is the piece as written. A form shift of 1
// turns the form "aabc" into "abca" over unchanged chords.
constexpr std::array<Section, 6> SECTIONS{{
    {0, 0, false, true, false, false, false},
    {1, 0, false, true, true, true, false},
    {2, 2, true, false, false, false, true},
    {3, 0, false, true, true, false, false},
    {0, 2, false, true, false, true, false},
    {1, -2, true, true, true, false, false},
}};

// A loop of 40 seconds against a target of 100 would need 2.5 passes, so 3. The small subtraction
// keeps rounding error from adding a pass when the loop fits exactly. The upper limit keeps the
// index inside SECTIONS, so a very short loop may end before the target is reached.
std::size_t sectionCount(const Piece& piece) {
    const double passes =
        std::ceil(meter::targets::MUSIC_SHORTEST_SECONDS / loopSeconds(piece) - 1e-9);
    return std::clamp<std::size_t>(static_cast<std::size_t>(passes), 1, SECTIONS.size());
}

// The beat counts from the start of the bar in grooveBar; playDrums moves it to its place in the
// section.
struct Hit {
    double beat;
    Drum drum;
    double velocity;
    double pan;
};

// One bar of each groove (for the clave: two bars, see `grooveHits`).
std::vector<Hit> grooveBar(Groove groove, int bar) {
    std::vector<Hit> hits;
    // One at a time: GCC 12 at -O3 reads a range insert into the still empty vector as a write
    // past its end (a false stringop-overflow).
    const auto add = [&](std::initializer_list<Hit> more) {
        for (const Hit& hit : more) {
            hits.push_back(hit);
        }
    };
    // Fills the bar with evenly spaced hits: a step of 0.5 gives eight. Whole beats take `onBeat`,
    // everything between them `offBeat`. The tolerances absorb rounding in the summed beat.
    const auto every = [&](double step, Drum drum, double onBeat, double offBeat, double pan) {
        for (double beat = 0; beat < BEATS_PER_BAR - 1e-9; beat += step) {
            const bool on = std::abs(beat - std::round(beat)) < 1e-9;
            hits.push_back({beat, drum, on ? onBeat : offBeat, pan});
        }
    };
    switch (groove) {
        case Groove::None:
            break;
        case Groove::Soft:
            every(0.5, Drum::Shaker, 0.3, 0.45, 0.35);
            hits.push_back({0, Drum::Kick, 0.45, 0});
            break;
        case Groove::Pop:
            add({{0, Drum::Kick, 0.9, 0},
                 {1.5, Drum::Kick, 0.55, 0},
                 {2, Drum::Kick, 0.85, 0},
                 {1, Drum::Clap, 0.7, -0.1},
                 {3, Drum::Clap, 0.7, -0.1},
                 {3.5, Drum::OpenHat, 0.25, 0.3}});
            every(0.5, Drum::Shaker, 0.28, 0.42, 0.35);
            break;
        case Groove::Swing:
            // The hits at 1.5 and 3.5 are written as straight eighths; Band::time moves them by
            // the piece's swing.
            add({{0, Drum::Ride, 0.6, 0.35},
                 {1, Drum::Ride, 0.7, 0.35},
                 {1.5, Drum::Ride, 0.45, 0.35},
                 {2, Drum::Ride, 0.6, 0.35},
                 {3, Drum::Ride, 0.7, 0.35},
                 {3.5, Drum::Ride, 0.45, 0.35},
                 {1, Drum::ClosedHat, 0.45, -0.2},
                 {3, Drum::ClosedHat, 0.45, -0.2},
                 {0, Drum::Kick, 0.45, 0},
                 {2, Drum::Kick, 0.35, 0},
                 {3.5, Drum::Snare, 0.18, -0.1}});
            break;
        case Groove::Calypso: {
            for (int beat = 0; beat < BEATS_PER_BAR; ++beat) {
                hits.push_back({static_cast<double>(beat), Drum::Kick, 0.6, 0});
            }
            add({{0.5, Drum::Conga, 0.5, 0.25},
                 {1.75, Drum::Conga, 0.45, 0.25},
                 {2.5, Drum::Conga, 0.55, 0.25},
                 {3.25, Drum::Conga, 0.4, 0.25},
                 {3.5, Drum::Conga, 0.5, 0.25}});
            every(0.25, Drum::Shaker, 0.3, 0.2, -0.35);
            // The three-two clave, over two bars.
            const std::vector<double> clave =
                bar % 2 == 0 ? std::vector<double>{0, 1.5, 3} : std::vector<double>{1, 2};
            // Even bars carry the three strokes and odd bars the two. Bars are counted anew in
            // each section, so a loop with an odd number of bars starts again on the three.
            for (const double beat : clave) {
                hits.push_back({beat, Drum::Clave, 0.5, -0.2});
            }
            break;
        }
        case Groove::Synthwave:
            add({{0, Drum::Kick, 0.95, 0},
                 {2, Drum::Kick, 0.9, 0},
                 {2.5, Drum::Kick, 0.5, 0},
                 {1, Drum::Snare, 0.8, 0},
                 {3, Drum::Snare, 0.8, 0},
                 {3.5, Drum::OpenHat, 0.28, 0.3}});
            every(0.5, Drum::ClosedHat, 0.3, 0.4, 0.3);
            break;
        case Groove::Driving:
            for (int beat = 0; beat < BEATS_PER_BAR; ++beat) {
                hits.push_back({static_cast<double>(beat), Drum::Kick, 0.85, 0});
                hits.push_back({beat + 0.5, Drum::OpenHat, 0.22, 0.3});
            }
            hits.push_back({1, Drum::Clap, 0.75, -0.1});
            hits.push_back({3, Drum::Clap, 0.75, -0.1});
            every(0.25, Drum::ClosedHat, 0.2, 0.3, 0.3);
            break;
    }
    return hits;
}

// Keeps a reference to the piece, which has to outlive it. Notes go to one of two buffers: the wet
// one gets the reverb, the dry one is mixed in untouched.
class Band {
  public:
    explicit Band(const Piece& piece)
        : piece_(piece),
          secondsPerBeat_(60.0 / piece.bpm),
          frames_(static_cast<std::size_t>(std::llround(
              loopSeconds(piece) * static_cast<double>(sectionCount(piece)) * SAMPLE_RATE))),
          dry_(frames_, true),
          wet_(frames_, true),
          noise_(piece.seed) {}

    const Piece& piece() const { return piece_; }

    // Beats from here on count from the start of the section at `beat`.
    void startSection(double beat) { offset_ = beat; }

    // Pitch of a scale degree (any integer) relative to the tonic.
    int pitch(int degree) const {
        // Degrees run on past the octave in both directions, and floor rather than integer
        // division keeps the index within 0 to 6. Degree -1 in major is octave -1 and index 6, so
        // tonic - 12 + 11, one semitone under the tonic.
        const std::array<int, 7>& scale =
            piece_.mode == Mode::Major ? MAJOR
                                       : (piece_.mode == Mode::Minor ? MINOR : HARMONIC_MINOR);
        const int octave = static_cast<int>(std::floor(degree / 7.0));
        return piece_.tonic + 12 * octave + scale[static_cast<std::size_t>(degree - 7 * octave)];
    }

    // Seconds of a beat, with the off-beat eighths swung.
    double time(double beat) const {
        // The tolerance stops a beat that rounding left just below a whole number from falling
        // into the beat before. Only exact halves are swung: a swing of 1 moves 0.5 to two thirds
        // of the beat, while quarters such as 0.25 and 0.75 stay where they are.
        const double whole = std::floor(beat + 1e-9);
        double fraction = beat - whole;
        if (std::abs(fraction - 0.5) < 1e-9) {
            fraction = 0.5 + piece_.swing / 6.0;
        }
        return (whole + fraction) * secondsPerBeat_;
    }

    // The beat counts from the section's start. Start and loudness are each varied by a draw from
    // the noise, so an added or removed note changes the variation of the ones after it. The
    // length is not swung, and `delaySeconds` is in real time, independent of the tempo.
    void play(const Voice& voice, double beat, double lengthBeats, double pitch, double velocity,
              bool dry = false, double delaySeconds = 0.0) {
        const double start = time(offset_ + beat) + delaySeconds + noise_.next() * 0.003;
        const double loudness = velocity * voice.gain * (1.0 + 0.07 * noise_.next());
        playNote(dry ? dry_ : wet_, Note{voice.instrument, start, lengthBeats * secondsPerBeat_,
                                         pitch, loudness, voice.pan});
    }

    void hit(const Hit& drum) {
        const double start = time(offset_ + drum.beat) + noise_.next() * 0.002;
        const double loudness = drum.velocity * 0.7 * (1.0 + 0.06 * noise_.next());
        // The kick stays out of the reverb; the other drums go through it.
        playDrum(drum.drum == Drum::Kick ? dry_ : wet_, drum.drum, start, loudness, drum.pan);
    }

    // The reverb has to be added before the dry buffer is mixed in, or the bass and the kick would
    // get it too. The result is moved out of the member, so the Band is used up after this call.
    StereoBuffer finish() {
        addReverb(wet_, piece_.reverb, 0.75, 0.3);
        wet_.mix(dry_, 1.0);
        removeDc(wet_);
        return std::move(wet_);
    }

  private:
    const Piece& piece_;
    double secondsPerBeat_;
    // Declared before the buffers because members are initialised in this order and both buffers
    // are sized from it.
    std::size_t frames_;
    StereoBuffer dry_;
    StereoBuffer wet_;
    Noise noise_;
    double offset_ = 0.0;
};

// Stacks every second degree of the scale on the chord's own. A chord on 4 gives 4, 6 and 8, and
// Band::pitch takes the 8 into the next octave.
std::vector<int> chordDegrees(const Chord& chord) {
    std::vector<int> degrees{chord.degree, chord.degree + 2, chord.degree + 4};
    if (chord.seventh) {
        degrees.push_back(chord.degree + 6);
    }
    return degrees;
}

// Close voicing round middle C: each chord tone in the octave just below the tonic's
// fifth, which moves the inner voices by small steps from chord to chord.
std::vector<int> voicing(const Band& band, const Chord& chord) {
    // The window is twelve semitones wide, so each tone has exactly one place in it. With the
    // tonic at 60 it runs from 55 to 66, and the major chord on degree 4 comes down from 67, 71,
    // 74 to 55, 59, 62.
    const int low = band.piece().tonic - 5;
    std::vector<int> pitches;
    for (const int degree : chordDegrees(chord)) {
        int pitch = band.pitch(degree);
        while (pitch < low) {
            pitch += 12;
        }
        while (pitch >= low + 12) {
            pitch -= 12;
        }
        pitches.push_back(pitch);
    }
    // Folding can put the fifth below the root: 60, 64, 67 becomes 60, 64, 55. The arpeggio, strum
    // and bell runs need the tones from low to high.
    std::sort(pitches.begin(), pitches.end());
    return pitches;
}

// Folds the note into the twelve semitones from tonic - 26 to tonic - 15, so the bass keeps its
// register whatever the chord. With the tonic at 60, degree 6 in major starts at 47 and drops to
// 35.
int bassPitch(const Band& band, int degree) {
    int pitch = band.pitch(degree) - 24;
    const int low = band.piece().tonic - 26;
    while (pitch < low) {
        pitch += 12;
    }
    while (pitch >= low + 12) {
        pitch -= 12;
    }
    return pitch;
}

// Plays one motif per chord. The form picks the motif, the chord's root places it on the scale,
// and the octave is chosen to join on to the note before.
void playMelody(Band& band, const Section& section) {
    const Piece& piece = band.piece();
    Voice lead = piece.lead;
    // Only the instrument changes hands; gain and pan stay those of the lead. Without an
    // accompaniment the lead plays on.
    if (section.leadOnComp && !piece.accompaniment.empty()) {
        lead.instrument = piece.accompaniment.front().voice.instrument;
    }
    const std::size_t chords = piece.chords.size();
    // Stands in for the note before the first chord, so the opening octave is found by the same
    // rule as the others.
    int previous = MELODY_CENTRE + 2;
    for (std::size_t c = 0; c < piece.chords.size(); ++c) {
        const std::size_t letter = (c + static_cast<std::size_t>(section.formShift)) % chords;
        // Both lookups, and `motif.front()` below, rely on check having matched the form to the
        // chords and to motifs that are not empty.
        const Motif& motif = piece.motifs[static_cast<std::size_t>(piece.form[letter] - 'a')];
        const int root = piece.chords[c].degree;
        // The motif starts from whichever octave of the chord root lies nearest the last note,
        // held near the middle of the melody's range.
        int best = root;
        // With the last note on 7, a root of 4 and a motif that starts on tone 0, the starts -3, 4
        // and 11 cost 13.2, 3.4 and 6.4, so 4 is taken. On a tie the lower octave stays.
        double bestCost = 1e9;
        for (const int candidate : {root - 7, root, root + 7}) {
            const int start = candidate + motif.front().tone + section.toneShift;
            const double cost = std::abs(start - previous) + 0.4 * std::abs(start - MELODY_CENTRE);
            if (cost < bestCost) {
                bestCost = cost;
                best = candidate;
            }
        }
        const double chordStart = static_cast<double>(c) * piece.beatsPerChord;
        for (const MotifNote& note : motif) {
            const int degree = best + note.tone + section.toneShift;
            // Notes on beats 0 and 2 of the chord are stressed. The length is cut to 0.92 to leave
            // a gap before the next note, and the line sounds an octave above the scale's own
            // pitch.
            const double accent = std::abs(std::fmod(note.beat, 2.0)) < 1e-9 ? 0.9 : 0.75;
            band.play(lead, chordStart + note.beat, note.length * 0.92, band.pitch(degree) + 12,
                      accent);
            previous = degree;
        }
    }
}

void playAccompaniment(Band& band, const Accompaniment& part) {
    const Piece& piece = band.piece();
    const double span = piece.beatsPerChord;
    for (std::size_t c = 0; c < piece.chords.size(); ++c) {
        const double start = static_cast<double>(c) * span;
        const std::vector<int> chord = voicing(band, piece.chords[c]);
        // Plays the whole chord at once, or with `spread` as a strum from the lowest tone up: at
        // 0.012 the fourth tone comes 36 ms after the first. The factor 0.6 applies to struck
        // chords only; the arpeggio calls the band directly.
        const auto strike = [&](double beat, double length, double velocity, double spread) {
            for (std::size_t i = 0; i < chord.size(); ++i) {
                band.play(part.voice, start + beat, length, chord[i], velocity * 0.6, false,
                          spread * static_cast<double>(i));
            }
        };
        switch (part.style) {
            case CompStyle::Stabs:
                strike(0, 0.6, 0.9, 0.0);
                strike(1.5, 0.35, 0.7, 0.0);
                // A chord of two beats has room for the first two stabs only.
                if (span > 2) {
                    strike(2.5, 0.35, 0.65, 0.0);
                    strike(3.5, 0.4, 0.8, 0.0);
                }
                break;
            case CompStyle::Arpeggio8:
            case CompStyle::Arpeggio16: {
                const double step = part.style == CompStyle::Arpeggio8 ? 0.5 : 0.25;
                std::vector<int> run = chord;
                run.push_back(chord.front() + 12);
                // Starts below the top note and stops above the bottom one. The triad 55, 60, 64
                // gets 67 on top and then 64, 60, a cycle of six notes that can repeat without
                // doubling an end.
                for (std::size_t i = run.size() - 2; i > 0; --i) {
                    const int way = run[i];  // and back down, without repeating the ends
                    run.push_back(way);
                }
                int index = 0;
                // The index starts at 0 for each chord, so every chord opens on its lowest tone.
                // Notes last one and a half steps and overlap the next.
                for (double beat = 0; beat < span - 1e-9; beat += step, ++index) {
                    const int pitch = run[static_cast<std::size_t>(index) % run.size()];
                    const double velocity = index % 2 == 0 ? 0.8 : 0.6;
                    band.play(part.voice, start + beat, step * 1.5, pitch, velocity);
                }
                break;
            }
            case CompStyle::Sustained:
                strike(0, span * 0.98, 0.7, 0.0);
                break;
            case CompStyle::Strum:
                for (double unit = 0; unit < span - 1e-9; unit += 2) {
                    strike(unit, 0.4, 0.85, 0.012);
                    strike(unit + 0.75, 0.3, 0.6, 0.008);
                    strike(unit + 1.5, 0.4, 0.75, 0.012);
                }
                break;
        }
    }
}

// A section with a held bass overrides the piece's own style. All notes go to the dry buffer.
void playBass(Band& band, const Section& section) {
    const Piece& piece = band.piece();
    const BassStyle style = section.heldBass ? BassStyle::Held : piece.bassStyle;
    const double span = piece.beatsPerChord;
    for (std::size_t c = 0; c < piece.chords.size(); ++c) {
        const double start = static_cast<double>(c) * span;
        const Chord& chord = piece.chords[c];
        // The last chord leads back to the first, which is also what the next section opens with.
        const Chord& next = piece.chords[(c + 1) % piece.chords.size()];
        const int root = bassPitch(band, chord.degree);
        const int fifth = bassPitch(band, chord.degree + 4);
        const int third = bassPitch(band, chord.degree + 2);
        const int nextRoot = bassPitch(band, next.degree);
        const auto play = [&](double beat, double length, int pitch, double velocity) {
            band.play(piece.bass, start + beat, length, pitch, velocity, true);
        };
        switch (style) {
            case BassStyle::TwoFeel:
                play(0, 1.8, root, 0.9);
                if (span > 2) {
                    play(2, 1.8, fifth, 0.8);
                }
                break;
            case BassStyle::Walking:
                // Four beats walk root, third, fifth and then the step on beat 3; two beats have
                // only the root and the step on beat 1. From 36 to 41 the step is 40, and when the
                // root stays at 36 it is 37.
                play(0, 0.9, root, 0.9);
                if (span > 2) {
                    play(1, 0.9, third, 0.75);
                    play(2, 0.9, fifth, 0.8);
                }
                // A chromatic step into the next chord's root.
                play(span - 1, 0.9, nextRoot > root ? nextRoot - 1 : nextRoot + 1, 0.75);
                break;
            case BassStyle::Octaves: {
                int index = 0;
                // Eighth notes, the root on the beat and its octave, more softly, off it. That
                // octave may lie above the range bassPitch keeps to.
                for (double beat = 0; beat < span - 1e-9; beat += 0.5, ++index) {
                    play(beat, 0.45, index % 2 == 0 ? root : root + 12, index % 2 == 0 ? 0.9 : 0.7);
                }
                break;
            }
            case BassStyle::Calypso:
                for (double unit = 0; unit < span - 1e-9; unit += 2) {
                    play(unit, 0.6, root, 0.9);
                    play(unit + 0.75, 0.2, root, 0.6);
                    play(unit + 1.0, 0.4, fifth, 0.75);
                    play(unit + 1.5, 0.4, root + 12, 0.7);
                }
                break;
            case BassStyle::Held:
                play(0, span * 0.97, root, 0.8);
                break;
        }
    }
}

// Without drums or a groove nothing is played, and the fill is dropped too. The bar count is exact
// because check accepts only whole bars.
void playDrums(Band& band, const Section& section) {
    const Piece& piece = band.piece();
    const double beats = static_cast<double>(piece.chords.size()) * piece.beatsPerChord;
    const int bars = static_cast<int>(std::llround(beats / BEATS_PER_BAR));
    if (!section.drums || piece.groove == Groove::None) {
        return;
    }
    for (int bar = 0; bar < bars; ++bar) {
        // Each hit is a copy, so its beat can be moved to the current bar.
        for (Hit hit : grooveBar(piece.groove, bar)) {
            hit.beat += bar * BEATS_PER_BAR;
            band.hit(hit);
        }
    }
    // Sixteen strokes on top of the groove in the last bar, rising from 0.25 to about 0.72. The
    // crash falls on the beat after that bar, where the next section begins.
    if (section.fill) {
        const double last = (bars - 1) * BEATS_PER_BAR;
        constexpr int strokes = 4 * BEATS_PER_BAR;
        for (int i = 0; i < strokes; ++i) {
            const double rise = static_cast<double>(i) / strokes;
            band.hit({last + 0.25 * i, Drum::Snare, 0.25 + 0.5 * rise, -0.1});
        }
        band.hit({bars * static_cast<double>(BEATS_PER_BAR), Drum::Crash, 0.7, 0.2});
    }
}

// A quick bell run up the chord at the end of every other chord: the glitter of a casino.
void playSparkle(Band& band) {
    const Piece& piece = band.piece();
    const Voice bell{Instrument::Bell, 0.3, 0.4};
    // Takes the second, fourth and further even chords, with the run filling the last beat of
    // each.
    for (std::size_t c = 1; c < piece.chords.size(); c += 2) {
        const double start = static_cast<double>(c + 1) * piece.beatsPerChord - 1.0;
        const std::vector<int> chord = voicing(band, piece.chords[c]);
        for (std::size_t i = 0; i < 4; ++i) {
            // A triad has no fourth tone, so the run closes on its lowest one an octave higher:
            // 55, 60, 64 sounds as 79, 84, 88, 91. A seventh chord uses its own four tones.
            const int pitch = chord[i % chord.size()] + 24 + (i >= chord.size() ? 12 : 0);
            band.play(bell, start + 0.25 * static_cast<double>(i), 0.5, pitch, 0.7);
        }
    }
}

// Throws before anything is rendered, because the players index form and motifs without tests of
// their own.
void check(const Piece& piece) {
    const std::string name(piece.path);
    if (piece.form.size() != piece.chords.size()) {
        throw std::invalid_argument(name + ": the form needs one motif letter per chord");
    }
    for (const char letter : piece.form) {
        if (letter < 'a' || static_cast<std::size_t>(letter - 'a') >= piece.motifs.size() ||
            piece.motifs[static_cast<std::size_t>(letter - 'a')].empty()) {
            throw std::invalid_argument(name + ": the form names a motif that is not there");
        }
    }
    const double beats = static_cast<double>(piece.chords.size()) * piece.beatsPerChord;
    // Three chords of two beats make 6, not a multiple of 4, and are refused. Whole bars keep the
    // drums in step with the chords and start each section on a first beat.
    if (std::fmod(beats, BEATS_PER_BAR) != 0.0) {
        throw std::invalid_argument(name + ": the loop must be whole bars");
    }
}

}  // namespace

// Length of one pass over the chords, not of the finished music: 8 chords of 4 beats at 120 bpm
// take 16 seconds.
double loopSeconds(const Piece& piece) {
    return static_cast<double>(piece.chords.size()) * piece.beatsPerChord * 60.0 / piece.bpm;
}

// Throws std::invalid_argument for a piece that check refuses. The sections are laid end to end in
// the same buffers, each one a whole loop long.
StereoBuffer renderPiece(const Piece& piece) {
    check(piece);
    Band band(piece);
    const double beats = static_cast<double>(piece.chords.size()) * piece.beatsPerChord;
    for (std::size_t s = 0; s < sectionCount(piece); ++s) {
        const Section& section = SECTIONS[s];
        band.startSection(static_cast<double>(s) * beats);
        playMelody(band, section);
        for (const Accompaniment& part : piece.accompaniment) {
            playAccompaniment(band, part);
        }
        playBass(band, section);
        playDrums(band, section);
        // True when exactly one of the two is set, so the section's flag reverses the piece's own
        // choice.
        if (piece.sparkle != section.otherSparkle) {
            playSparkle(band);
        }
    }
    return band.finish();
}

}  // namespace sound
