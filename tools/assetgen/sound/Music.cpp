#include "sound/Music.h"

#include <cmath>

namespace assetgen::sound {

namespace {

double midi(int note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

struct Note {
    int pitch;     // MIDI note, 0 = rest
    double beats;
};

// The melody, one octave up for the music box's bright register (C6 = 84).
// C C G G A A G- | F F E E D D C- | G G F F E E D- | G G F F E E D- | C C G G A A G- | F F E E D D C-
const Note kMelody[] = {
    {84, 1}, {84, 1}, {91, 1}, {91, 1}, {93, 1}, {93, 1}, {91, 2},
    {89, 1}, {89, 1}, {88, 1}, {88, 1}, {86, 1}, {86, 1}, {84, 2},
    {91, 1}, {91, 1}, {89, 1}, {89, 1}, {88, 1}, {88, 1}, {86, 2},
    {91, 1}, {91, 1}, {89, 1}, {89, 1}, {88, 1}, {88, 1}, {86, 2},
    {84, 1}, {84, 1}, {91, 1}, {91, 1}, {93, 1}, {93, 1}, {91, 2},
    {89, 1}, {89, 1}, {88, 1}, {88, 1}, {86, 1}, {86, 1}, {84, 2},
};

// One chord per half bar (two beats): root notes in the middle register, arpeggiated softly.
const int kChords[24][3] = {
    {60, 64, 67}, {60, 64, 67}, {65, 69, 72}, {60, 64, 67},
    {65, 69, 72}, {60, 64, 67}, {67, 71, 74}, {60, 64, 67},
    {60, 64, 67}, {65, 69, 72}, {60, 64, 67}, {67, 71, 74},
    {60, 64, 67}, {65, 69, 72}, {60, 64, 67}, {67, 71, 74},
    {60, 64, 67}, {60, 64, 67}, {65, 69, 72}, {60, 64, 67},
    {65, 69, 72}, {60, 64, 67}, {67, 71, 74}, {60, 64, 67},
};

}  // namespace

Buffer musicBoxLullaby(double beat) {
    Buffer b;
    double t = 0;
    for (const Note& n : kMelody) {
        if (n.pitch > 0) addBell(b, t, midi(n.pitch), 0.5, 0.9 * beat + 0.4, beat * n.beats + 1.6);
        t += n.beats * beat;
    }
    const double loop = t;
    for (int c = 0; c < 24; ++c) {
        const double at = c * 2 * beat;
        // Root on the beat, then the third and the fifth on the off beats.
        addBell(b, at, midi(kChords[c][0] - 12), 0.22, 1.2, 2.5);
        addBell(b, at + 0.5 * beat, midi(kChords[c][1]), 0.12, 0.8, 1.8);
        addBell(b, at + beat, midi(kChords[c][2]), 0.12, 0.8, 1.8);
        addBell(b, at + 1.5 * beat, midi(kChords[c][1]), 0.10, 0.8, 1.8);
    }
    // Notes still ringing at the end carry on over the start of the next round.
    foldLoop(b, loop, 0);
    normalise(b, 0.7);
    return b;
}

}  // namespace assetgen::sound
