// The music: one piece per screen, and for the machine and its bonus games one per theme,
// each theme in its own key, tempo and band (classic fruits: a swinging casino combo; ocean
// treasure: steel drums and marimba; neon nights: synthesisers).

#include <vector>

#include "Arranger.h"
#include "Sounds.h"
#include "sound_meter/SoundTargets.h"

namespace sound {
namespace {

using I = Instrument;

// Every piece as loud as the others, by loudness; its peaks kept low enough that an effect
// over it still fits under the mix's ceiling.
const Level MUSIC_LEVEL{meter::targets::MUSIC_LUFS, 0.5, 1.0, 8.0};

// Builds the table of ten pieces as plain data, which renderPiece receives later. The entries keep
// some arithmetic between their fields. The first two numbers of a motif's notes run end to end
// and fill beatsPerChord: in the menu piece {0, 0.5}, {0.5, 0.5} and {1, 1} end at beat 2. The
// form has as many letters as there are chords, and its letters go as far as there are motifs:
// "abacabcd" stands beside eight chords and four motifs, "abac" beside four chords and three
// motifs. Change the chords, form and motifs of an entry together.
std::vector<Piece> pieces() {
    std::vector<Piece> all;

    // Menu: an easy lounge swing in C.
    all.push_back({
        .path = "Sounds/music_main",
        .bpm = 96,
        .tonic = 60,
        .mode = Mode::Major,
        .beatsPerChord = 2,
        .chords = {{0, true},
                   {5, true},
                   {1, true},
                   {4, true},
                   {0, true},
                   {5, true},
                   {3, true},
                   {4, true}},
        .motifs = {{{0, 0.5, 4}, {0.5, 0.5, 2}, {1, 1, 0}},
                   {{0, 1, 2}, {1, 0.5, 3}, {1.5, 0.5, 4}},
                   {{0, 1.5, 7}, {1.5, 0.5, 6}},
                   {{0, 0.5, 4}, {0.5, 0.5, 3}, {1, 1, 2}}},
        .form = "abacabcd",
        .lead = {I::Vibraphone, 0.9, 0.1},
        .accompaniment = {{CompStyle::Stabs, {I::ElectricPiano, 0.55, -0.3}}},
        .bassStyle = BassStyle::Walking,
        .bass = {I::Bass, 0.85, 0.0},
        .groove = Groove::Swing,
        .swing = 1.0,
        .sparkle = true,
        .reverb = 0.35,
        .seed = 1,
    });

    // Theme selection: bright and curious, marimba over plucked arpeggios in F.
    all.push_back({
        .path = "Sounds/music_theme_select",
        .bpm = 120,
        .tonic = 65,
        .mode = Mode::Major,
        .beatsPerChord = 4,
        .chords = {{0}, {4}, {5}, {3}, {1}, {4}},
        .motifs = {{{0, 0.5, 0}, {0.5, 0.5, 2}, {1, 0.5, 4}, {1.5, 1, 7}, {2.5, 0.5, 4}, {3, 1, 2}},
                   {{0, 1, 4}, {1, 0.5, 3}, {1.5, 0.5, 2}, {2, 1.5, 0}, {3.5, 0.5, 1}},
                   {{0, 0.5, 4}, {0.5, 0.5, 4}, {1, 0.5, 3}, {1.5, 0.5, 2}, {2, 2, 2}}},
        .form = "ababac",
        .lead = {I::Marimba, 0.95, 0.0},
        .accompaniment = {{CompStyle::Arpeggio8, {I::Pluck, 0.5, -0.35}},
                          {CompStyle::Sustained, {I::Pad, 0.3, 0.3}}},
        .bassStyle = BassStyle::TwoFeel,
        .bass = {I::Bass, 0.8, 0.0},
        .groove = Groove::Pop,
        .swing = 0.0,
        .sparkle = true,
        .reverb = 0.3,
        .seed = 2,
    });

    // Instructions: calm, to read by, in E flat.
    all.push_back({
        .path = "Sounds/music_instruction",
        .bpm = 84,
        .tonic = 63,
        .mode = Mode::Major,
        .beatsPerChord = 4,
        .chords = {{0, true}, {3, true}, {5, true}, {4, true}},
        .motifs = {{{0, 2, 4}, {2, 1, 2}, {3, 1, 3}},
                   {{0, 1.5, 2}, {1.5, 0.5, 1}, {2, 2, 0}},
                   {{0, 2, 4}, {2, 2, 2}}},
        .form = "abac",
        .lead = {I::Vibraphone, 0.8, 0.0},
        .accompaniment = {{CompStyle::Sustained, {I::Pad, 0.45, 0.0}},
                          {CompStyle::Arpeggio8, {I::ElectricPiano, 0.4, -0.3}}},
        .bassStyle = BassStyle::Held,
        .bass = {I::Bass, 0.7, 0.0},
        .groove = Groove::Soft,
        .swing = 0.0,
        .sparkle = false,
        .reverb = 0.45,
        .seed = 3,
    });

    // Double up: a tense, driving A minor for the gamble.
    all.push_back({
        .path = "Sounds/music_double_up",
        .bpm = 160,
        .tonic = 57,
        .mode = Mode::HarmonicMinor,
        .beatsPerChord = 4,
        .chords = {{0}, {3}, {4}, {0}, {5}, {3}, {4}, {4}},
        .motifs = {{{0, 0.5, 0},
                    {0.5, 0.5, 2},
                    {1, 0.5, 4},
                    {1.5, 0.5, 2},
                    {2, 0.5, 7},
                    {2.5, 0.5, 4},
                    {3, 1, 2}},
                   {{0, 0.5, 4},
                    {0.5, 0.5, 3},
                    {1, 0.5, 2},
                    {1.5, 0.5, 1},
                    {2, 1, 0},
                    {3, 0.5, 2},
                    {3.5, 0.5, 4}},
                   {{0, 0.5, 4}, {0.5, 0.5, 4}, {1, 0.5, 2}, {1.5, 0.5, 2}, {2, 2, 2}}},
        .form = "abababac",
        .lead = {I::Pluck, 0.9, 0.1},
        .accompaniment = {{CompStyle::Arpeggio8, {I::ElectricPiano, 0.4, -0.3}}},
        .bassStyle = BassStyle::Octaves,
        .bass = {I::Bass, 0.5, 0.0},
        .groove = Groove::Driving,
        .swing = 0.0,
        .sparkle = false,
        .reverb = 0.25,
        .seed = 4,
    });

    // Classic fruits machine: an up-tempo casino swing in G with a brass lead.
    all.push_back({
        .path = "Sounds/music_game_1",
        .bpm = 152,
        .tonic = 55,
        .mode = Mode::Major,
        .beatsPerChord = 4,
        .chords = {{0, true},
                   {5, true},
                   {1, true},
                   {4, true},
                   {0, true},
                   {3, true},
                   {1, true},
                   {4, true}},
        .motifs = {{{0, 1, 4}, {1, 0.5, 2}, {1.5, 0.5, 4}, {2, 1, 7}, {3, 0.5, 6}, {3.5, 0.5, 4}},
                   {{0, 0.5, 2}, {0.5, 0.5, 3}, {1, 0.5, 4}, {1.5, 1.5, 6}, {3, 1, 4}},
                   {{0, 1.5, 7}, {1.5, 0.5, 4}, {2, 0.5, 2}, {2.5, 0.5, 1}, {3, 1, 0}},
                   {{0, 0.5, 4}, {0.5, 0.5, 3}, {1, 0.5, 2}, {1.5, 0.5, 1}, {2, 2, 2}}},
        .form = "abacabcd",
        .lead = {I::Brass, 0.8, 0.1},
        .accompaniment = {{CompStyle::Stabs, {I::ElectricPiano, 0.5, -0.35}}},
        .bassStyle = BassStyle::Walking,
        .bass = {I::Bass, 0.85, 0.0},
        .groove = Groove::Swing,
        .swing = 1.0,
        .sparkle = true,
        .reverb = 0.3,
        .seed = 5,
    });

    // Ocean treasure machine: a calypso in D, steel drum over marimba strums.
    all.push_back({
        .path = "Sounds/music_game_2",
        .bpm = 100,
        .tonic = 62,
        .mode = Mode::Major,
        .beatsPerChord = 2,
        .chords = {{0}, {3}, {4}, {0}, {0}, {3}, {4}, {4}},
        .motifs = {{{0, 0.5, 0}, {0.5, 0.5, 2}, {1, 0.75, 4}, {1.75, 0.25, 2}},
                   {{0, 0.75, 4}, {0.75, 0.75, 2}, {1.5, 0.5, 1}},
                   {{0, 0.5, 7}, {0.5, 0.5, 4}, {1, 1, 2}},
                   {{0, 0.5, 4}, {0.5, 0.5, 2}, {1, 1, 2}}},
        .form = "abcbabcd",
        .lead = {I::SteelDrum, 0.95, 0.1},
        .accompaniment = {{CompStyle::Strum, {I::Marimba, 0.45, -0.35}}},
        .bassStyle = BassStyle::Calypso,
        .bass = {I::Bass, 0.8, 0.0},
        .groove = Groove::Calypso,
        .swing = 0.0,
        .sparkle = false,
        .reverb = 0.3,
        .seed = 6,
    });

    // Neon nights machine: synthwave in E minor.
    all.push_back({
        .path = "Sounds/music_game_3",
        .bpm = 108,
        .tonic = 64,
        .mode = Mode::Minor,
        .beatsPerChord = 4,
        .chords = {{0}, {5}, {2}, {6}},
        .motifs = {{{0, 1.5, 4}, {1.5, 0.5, 2}, {2, 1, 4}, {3, 1, 7}},
                   {{0, 1, 7}, {1, 1, 6}, {2, 1, 4}, {3, 1, 2}},
                   {{0, 1.5, 2}, {1.5, 0.5, 1}, {2, 2, 0}}},
        .form = "abac",
        .lead = {I::SynthLead, 0.75, 0.0},
        .accompaniment = {{CompStyle::Arpeggio16, {I::SynthArp, 0.4, 0.35}},
                          {CompStyle::Sustained, {I::Pad, 0.35, -0.3}}},
        .bassStyle = BassStyle::Octaves,
        .bass = {I::SynthBass, 0.75, 0.0},
        .groove = Groove::Synthwave,
        .swing = 0.0,
        .sparkle = false,
        .reverb = 0.4,
        .seed = 7,
    });

    // Classic bonus: bells and brass stabs over a driving beat, in C.
    all.push_back({
        .path = "Sounds/music_bonus_1",
        .bpm = 144,
        .tonic = 60,
        .mode = Mode::Major,
        .beatsPerChord = 4,
        .chords = {{0}, {3}, {4}, {0}, {3}, {4}},
        .motifs = {{{0, 0.5, 0}, {0.5, 0.5, 2}, {1, 0.5, 4}, {1.5, 0.5, 7}, {2, 1, 4}, {3, 1, 7}},
                   {{0, 0.5, 7}, {0.5, 0.5, 6}, {1, 0.5, 4}, {1.5, 0.5, 2}, {2, 1, 4}, {3, 1, 2}},
                   {{0, 0.5, 4}, {0.5, 0.5, 4}, {1, 0.5, 4}, {1.5, 0.5, 3}, {2, 2, 2}}},
        .form = "ababac",
        .lead = {I::Bell, 0.9, 0.0},
        .accompaniment = {{CompStyle::Stabs, {I::Brass, 0.45, -0.3}}},
        .bassStyle = BassStyle::Octaves,
        .bass = {I::Bass, 0.8, 0.0},
        .groove = Groove::Driving,
        .swing = 0.0,
        .sparkle = true,
        .reverb = 0.3,
        .seed = 8,
    });

    // Ocean bonus: a faster calypso in A.
    all.push_back({
        .path = "Sounds/music_bonus_2",
        .bpm = 132,
        .tonic = 57,
        .mode = Mode::Major,
        .beatsPerChord = 4,
        .chords = {{0}, {5}, {3}, {4}, {0}, {4}},
        .motifs =
            {{{0, 0.5, 0},
              {0.5, 0.5, 2},
              {1, 0.5, 4},
              {1.5, 0.5, 2},
              {2, 0.75, 7},
              {2.75, 0.25, 4},
              {3, 1, 2}},
             {{0, 0.75, 4}, {0.75, 0.75, 4}, {1.5, 0.5, 2}, {2, 0.5, 1}, {2.5, 0.5, 2}, {3, 1, 4}},
             {{0, 0.5, 4}, {0.5, 0.5, 2}, {1, 0.5, 1}, {1.5, 0.5, 2}, {2, 2, 2}}},
        .form = "ababac",
        .lead = {I::SteelDrum, 0.95, 0.1},
        .accompaniment = {{CompStyle::Strum, {I::Marimba, 0.45, -0.35}}},
        .bassStyle = BassStyle::Calypso,
        .bass = {I::Bass, 0.8, 0.0},
        .groove = Groove::Calypso,
        .swing = 0.0,
        .sparkle = true,
        .reverb = 0.3,
        .seed = 9,
    });

    // Neon bonus: a racing C sharp minor with sixteenth arpeggios.
    all.push_back({
        .path = "Sounds/music_bonus_3",
        .bpm = 128,
        .tonic = 61,
        .mode = Mode::Minor,
        .beatsPerChord = 4,
        .chords = {{0}, {5}, {6}, {0}, {5}, {6}},
        .motifs = {{{0, 0.5, 0},
                    {0.5, 0.5, 2},
                    {1, 0.5, 4},
                    {1.5, 0.5, 7},
                    {2, 0.5, 4},
                    {2.5, 0.5, 2},
                    {3, 1, 4}},
                   {{0, 1, 7}, {1, 0.5, 6}, {1.5, 0.5, 4}, {2, 1, 2}, {3, 1, 4}},
                   {{0, 0.5, 4}, {0.5, 0.5, 2}, {1, 1, 4}, {2, 2, 2}}},
        .form = "ababac",
        .lead = {I::SynthLead, 0.75, 0.0},
        .accompaniment = {{CompStyle::Arpeggio16, {I::SynthArp, 0.4, 0.35}},
                          {CompStyle::Sustained, {I::Pad, 0.3, -0.3}}},
        .bassStyle = BassStyle::Octaves,
        .bass = {I::SynthBass, 0.75, 0.0},
        .groove = Groove::Driving,
        .swing = 0.0,
        .sparkle = false,
        .reverb = 0.35,
        .seed = 10,
    });
    // C++ requires designated initialisers to follow the order in which the fields are declared,
    // so a new entry has to name them in the same order as these. Some things hold across the
    // table: no two entries share a path or a seed, swing is 1.0 just where the groove is
    // Groove::Swing (the menu and the first machine) and 0.0 elsewhere, and the tonics lie between
    // 55 and 65. Returning the local by name moves the vector or builds it in place, so the pieces
    // aren't copied here.
    return all;
}

}  // namespace

// Gives one maker per piece, in the order of the table: menu, theme selection, instructions,
// double up, the three machines, then their three bonus games. A maker pairs the piece's path with
// a function that renders it and the level it is to have. The music is not rendered here, because
// renderPiece is called inside that function and so waits until somebody runs it. To add a piece,
// add an entry to the table; nothing in this function depends on how many there are.
std::vector<SoundMaker> musicMakers() {
    std::vector<SoundMaker> makers;
    // The table is static because the functions made below hold references into it and are run
    // after this function has returned; a plain local would be destroyed by then and leave them
    // dangling. It is built on the first call and shared by later ones, so calling again makes new
    // makers for the same pieces. Being const also matters: adding to the vector could move its
    // elements and break the references already handed out.
    static const std::vector<Piece> all = pieces();
    // Iterates by reference on purpose. With a copy as the loop variable, the function below would
    // capture something that ends with each turn of the loop, although the table itself lives on.
    for (const Piece& piece : all) {
        // Capturing a reference by reference binds to the Piece in the table, not to the loop's
        // own name for it, so the function stays valid after this turn. Every piece gets the same
        // MUSIC_LEVEL. Used by level(), its ceiling of 0.5 and mostLimiting of 8.0 let the peak
        // reach 4.0 before the limiter in one round, where the default 2.5 would stop at 1.25: a
        // mix peaking at 2.0 may be doubled, and the limiter then brings its loudest moments down
        // to 0.5.
        makers.push_back({piece.path, [&piece] { return renderPiece(piece); }, true, MUSIC_LEVEL});
    }
    // The list is the caller's own, but its functions still refer to the shared table. Copying one
    // copies the reference and not the piece, so they may be kept and run until the program's
    // static objects are destroyed.
    return makers;
}

}  // namespace sound
