#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "Instruments.h"
#include "Mix.h"

namespace sound {

enum class Mode { Major, Minor, HarmonicMinor };

// A chord by the scale degree of its root (0 = the key's tonic), stacked in thirds.
struct Chord {
    int degree;
    bool seventh = false;
};

// A melody note laid over one chord: `tone` counts scale steps up from the chord's root
// (0, 2, 4 and 7 are chord tones; the others pass between them).
struct MotifNote {
    double beat;
    double length;
    int tone;
};
using Motif = std::vector<MotifNote>;

enum class CompStyle {
    Stabs,       // short chords on the swing accents
    Arpeggio8,   // chord tones in eighths
    Arpeggio16,  // chord tones in sixteenths
    Sustained,   // the chord held for its whole length
    Strum,       // island strums with the notes a moment apart
};
enum class BassStyle { TwoFeel, Walking, Octaves, Calypso, Held };
enum class Groove { None, Soft, Pop, Swing, Calypso, Synthwave, Driving };

struct Voice {
    Instrument instrument;
    double gain;
    double pan;
};

struct Accompaniment {
    CompStyle style;
    Voice voice;
};

// Everything one music loop is made of. The chords fill the loop; the form gives one motif
// letter ('a' = motifs[0] ...) per chord, and the last chord is the one that leads back into
// the first, so the loop always ends where it starts.
struct Piece {
    std::string_view path;
    double bpm;
    int tonic;  // MIDI note of the key's tonic, near middle C
    Mode mode;
    double beatsPerChord;
    std::vector<Chord> chords;
    std::vector<Motif> motifs;
    std::string_view form;
    Voice lead;
    std::vector<Accompaniment> accompaniment;
    BassStyle bassStyle;
    Voice bass;
    Groove groove;
    double swing;        // 0 straight eighths .. 1 triplet swing
    bool sparkle;        // a bell run at the end of every other chord
    double reverb;       // wet level of the room
    std::uint32_t seed;  // for the small timing and loudness variations of a human band
};

// One pass over the chords.
double loopSeconds(const Piece& piece);

// Renders the piece: passes over the chords that differ in melody, lead, drums and bass, as
// many as it takes to play MUSIC_SHORTEST_SECONDS, in a stereo mix that repeats without a seam.
StereoBuffer renderPiece(const Piece& piece);

}  // namespace sound
