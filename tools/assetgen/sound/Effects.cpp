/*
 * Synthesises short sound effects by mixing tones, bells, plucks and filtered noise.
 * synthesiseEffect looks the kind up in kinds(), gives its maker an empty buffer and a noise
 * source seeded from the shape, and lets it add its layers. The kind's loop length then decides
 * the finish: folded into a loop, or trimmed, capped and faded as a one-shot. Table and makers
 * depend on each other, since a looping maker fills at least its loop length plus the seam.
 */
#include "sound/Effects.h"

#include <cmath>
#include <functional>
#include <map>
#include <stdexcept>

namespace assetgen::sound {

namespace {

using Maker = std::function<void(Buffer&, Noise&, double pitch)>;

// A maker together with its finishing data. Entries that give only a maker keep both lengths at 0
// and so take the one-shot path in synthesiseEffect.
struct Kind {
    Maker make;
    double loop = 0;  // loop length in seconds, 0 for a one-shot
    double seam = 0;  // cross-fade at the loop's seam (continuous sounds)
};

// Notes of the C major scale used by the chimes.
constexpr double C5 = 523.25, E5 = 659.25, G5 = 783.99, C6 = 1046.5, E6 = 1318.5, G6 = 1568.0;

void click(Buffer& b, Noise& n, double p) {
    addTone(b, 0, 0.09, 1400 * p, 700 * p, 0.6, 0.001, 0.02);
    addNoise(b, n, 0, 0.03, 3000, 2000, 2, 0.3, 0.0005, 0.006);
}

void softButton(Buffer& b, Noise& n, double p) {
    addTone(b, 0, 0.16, 660 * p, 990 * p, 0.5, 0.002, 0.05);
    addTone(b, 0.0, 0.16, 1320 * p, 1980 * p, 0.15, 0.002, 0.03);
    addNoise(b, n, 0, 0.02, 2500, 2500, 2, 0.15, 0.0005, 0.005);
}

void playButton(Buffer& b, Noise&, double p) {
    addBell(b, 0.00, C5 * p, 0.5, 0.25, 0.5);
    addBell(b, 0.08, E5 * p, 0.5, 0.25, 0.5);
    addBell(b, 0.16, G5 * p, 0.5, 0.3, 0.6);
    addBell(b, 0.24, C6 * p, 0.6, 0.4, 0.8);
}

void popUp(Buffer& b, Noise& n, double p) {
    addTone(b, 0, 0.18, 300 * p, 1200 * p, 0.7, 0.002, 0.06);
    addNoise(b, n, 0, 0.03, 1500, 3000, 1.5, 0.2, 0.001, 0.01);
}

void balloonPop(Buffer& b, Noise& n, double p) {
    addNoise(b, n, 0, 0.25, 2500 * p, 800 * p, 0.8, 1.0, 0.0005, 0.04);
    addTone(b, 0, 0.08, 180 * p, 90 * p, 0.5, 0.0005, 0.03);
}

// Pitch scales nothing here, it picks the key: above 1.0 gives 697 + 1209 Hz, the 1 of a telephone
// keypad, and anything else 852 + 1477 Hz, the 9.
void phoneKey(Buffer& b, Noise&, double p) {
    // A keypad tone pair (the row and column tones of a telephone key).
    const double low = p > 1.0 ? 697 : 852, high = p > 1.0 ? 1209 : 1477;
    addTone(b, 0, 0.22, low, low, 0.45, 0.003, 10);
    addTone(b, 0, 0.22, high, high, 0.45, 0.003, 10);
}

void numberPress(Buffer& b, Noise& n, double p) {
    addTone(b, 0, 0.14, 880 * p, 880 * p, 0.5, 0.001, 0.04);
    addTone(b, 0, 0.14, 1760 * p, 1760 * p, 0.2, 0.001, 0.02);
    addNoise(b, n, 0, 0.015, 4000, 4000, 2, 0.2, 0.0005, 0.004);
}

void ecgBeep(Buffer& b, Noise&, double p) {
    // The monitor's beep once a second.
    addTone(b, 0.0, 0.13, 1000 * p, 1000 * p, 0.5, 0.004, 10);
    addTone(b, 0.0, 0.13, 2000 * p, 2000 * p, 0.08, 0.004, 10);
    // The beep is far shorter than the loop; the silence up to one second sets the pulse. Keep
    // this equal to the loop length in kinds().
    b.ensure(b.frames(1.0));
}

void heartbeat(Buffer& b, Noise& n, double p) {
    // Lub-dub through a stethoscope: two low thumps, 72 beats a minute.
    for (double at : {0.0, 0.28}) {
        // The second thump is higher and softer than the first: at pitch 1 they use 84 and 60 Hz,
        // then 100.8 and 72 Hz.
        const double f = at == 0.0 ? 60 * p : 72 * p;
        addTone(b, at, 0.16, f * 1.4, f, at == 0.0 ? 0.9 : 0.7, 0.008, 0.045);
        addNoise(b, n, at, 0.08, 150, 90, 1.2, 0.25, 0.004, 0.02);
    }
    // 60 s / 72 beats = 0.833 s, the same length as the loop in kinds().
    b.ensure(b.frames(0.833));
}

void breathing(Buffer& b, Noise& n, double) {
    // Breathing in (rising airy noise) and out (falling), 3 s a breath.
    OnePole lp(1800);
    // The loop of 3.0 s, its seam of 0.05 s and a little spare.
    const std::size_t len = b.frames(3.06);
    b.ensure(len);
    BandPass bp(900, 0.7);
    for (std::size_t i = 0; i < len; ++i) {
        const double t = static_cast<double>(i) / b.rate;
        const bool in = t < 1.3;
        // Breathing in takes 1.3 s and out 1.5 s, each with its own phase from 0 to 1. From 2.8 s
        // on nothing is added, so the seam falls into the pause between breaths.
        const double phase = in ? t / 1.3 : (t - 1.3) / 1.5;
        if (t >= 2.8) continue;
        const double env = phase < 1.0 ? std::sin(kPi * phase) : 0.0;
        // Retuning every 64 samples is fine enough for a slow sweep and spares the work per
        // sample. The centre climbs from 700 to 1300 Hz, then sinks from 1200 to 700 Hz. The call
        // at i = 0 replaces the centre given to the constructor.
        if (i % 64 == 0) bp.set(in ? 700 + 600 * phase : 1200 - 500 * phase, 0.8);
        const float x = bp.process(n.next()) * 0.6f + lp.low(n.next()) * 0.2f;
        b.samples[i] += static_cast<float>(env * env * (in ? 0.8 : 1.0)) * x;
    }
}

// Noise between a high-pass at `brightness` and a low-pass at 3.5 times that, so 2500 leaves
// roughly 2500 to 8750 Hz. Also sizes the buffer, which slide relies on.
void steadyHiss(Buffer& b, Noise& n, double brightness, double length, double wobble) {
    // Rendered a little past the loop so that the loop's seam can cross-fade.
    const std::size_t len = b.frames(length + 0.06);
    b.ensure(len);
    OnePole hp(brightness);
    OnePole lp(brightness * 3.5);
    for (std::size_t i = 0; i < len; ++i) {
        const double t = static_cast<double>(i) / b.rate;
        // Three whole swells fit into `length`, so the level is at the same point of its swing
        // where the loop closes.
        const double env = 1.0 + wobble * std::sin(6.283185307179586 * t * 3.0 / length);
        b.samples[i] += static_cast<float>(env) * lp.low(hp.high(n.next()));
    }
}

void spray(Buffer& b, Noise& n, double p) { steadyHiss(b, n, 2500 * p, 1.0, 0.08); }

void airSpray(Buffer& b, Noise& n, double p) {
    addNoise(b, n, 0, 0.35, 3000 * p, 5000 * p, 0.9, 0.9, 0.01, 0.08);
}

// `rate` times the 1.2 s length should be a whole number, or the strokes jump at the loop's seam.
// The length is repeated in kinds() for both users of this function.
void rub(Buffer& b, Noise& n, double p, double rate, double centre) {
    // Rubbing to and fro: band noise swelling `rate` times a second.
    const double length = 1.2;
    const std::size_t len = b.frames(length + 0.06);
    b.ensure(len);
    BandPass bp(centre * p, 0.9);
    for (std::size_t i = 0; i < len; ++i) {
        const double t = static_cast<double>(i) / b.rate;
        const double s = std::sin(kPi * rate * t);
        // The squared sine peaks `rate` times a second, twice as often as the sine itself repeats.
        // The level moves between 0.15 and 1, so the rubbing does not stop entirely at the turning
        // points.
        const double env = 0.15 + 0.85 * s * s;
        // The band moves with the stroke, from 0.8 to 1.2 times its centre, so louder also means
        // brighter.
        if (i % 64 == 0) bp.set(centre * p * (0.8 + 0.4 * s * s), 0.9);
        b.samples[i] += static_cast<float>(env) * bp.process(n.next());
    }
}

// 2.5 * 1.2 gives 3 strokes in the loop; the 3.333 of tissue gives 4.
void cottonRub(Buffer& b, Noise& n, double p) { rub(b, n, p, 2.5, 1400); }
void tissue(Buffer& b, Noise& n, double p) { rub(b, n, p, 3.333, 2600); }

void ointment(Buffer& b, Noise& n, double p) {
    addTone(b, 0, 0.3, 260 * p, 420 * p, 0.4, 0.01, 0.09);
    addNoise(b, n, 0, 0.3, 600 * p, 1200 * p, 1.5, 0.6, 0.01, 0.1);
}

void diaperRip(Buffer& b, Noise& n, double) {
    // Hook-and-loop tape: a fast crackle of tiny noise bursts.
    for (int k = 0; k < 34; ++k) {
        // Bursts start about 13 ms apart, the last near 0.43 s; the random shift keeps the crackle
        // from turning into a steady buzz.
        const double at = k * 0.013 + 0.004 * n.uniform();
        addNoise(b, n, at, 0.02, 2500 + 2000 * n.uniform(), 2500, 1.0, 0.6 + 0.4 * n.uniform(),
                 0.0005, 0.005);
    }
}

void scissor(Buffer& b, Noise& n, double p) {
    // Two snips, each a burst of noise followed 50 ms later by a metallic ring.
    for (double at : {0.0, 0.22}) {
        addNoise(b, n, at, 0.09, 5000 * p, 3500 * p, 2.5, 0.8, 0.0005, 0.02);
        addTone(b, at + 0.05, 0.12, 3200 * p, 3000 * p, 0.25, 0.0005, 0.03);
    }
}

void clip(Buffer& b, Noise& n, double p) {
    addNoise(b, n, 0, 0.03, 3500, 3500, 2, 0.8, 0.0003, 0.006);
    addTone(b, 0.02, 0.25, 1800 * p, 1800 * p, 0.3, 0.001, 0.06);
}

void bandAid(Buffer& b, Noise& n, double p) {
    addNoise(b, n, 0, 0.12, 1200 * p, 800 * p, 1.0, 0.6, 0.002, 0.03);
    addBell(b, 0.1, E6 * p, 0.25, 0.15, 0.35);
}

void dialTone(Buffer& b, Noise&, double) {
    // A ringing line: two rings of the 440 + 480 Hz pair.
    for (double at : {0.0, 1.0}) {
        addTone(b, at, 0.75, 440, 440, 0.4, 0.01, 20);
        addTone(b, at, 0.75, 480, 480, 0.4, 0.01, 20);
    }
    b.ensure(b.frames(1.9));
}

void splash(Buffer& b, Noise& n, double p) {
    addNoise(b, n, 0, 0.9, 1800 * p, 500 * p, 0.6, 1.0, 0.004, 0.22);
    addTone(b, 0, 0.12, 140 * p, 60 * p, 0.6, 0.002, 0.05);
    // Eight drops after the impact, spaced 90 ms apart with some jitter, each with a random
    // frequency f and a glide to 1.8 f.
    for (int k = 0; k < 8; ++k) {
        const double at = 0.15 + 0.09 * k + 0.03 * n.uniform();
        const double f = (500 + 700 * n.uniform()) * p;
        addTone(b, at, 0.06, f, f * 1.8, 0.25, 0.002, 0.02);
    }
}

void slide(Buffer& b, Noise& n, double p) {
    // A smooth slide: soft friction hiss under a gentle whistle that sways up and down.
    steadyHiss(b, n, 900 * p, 1.0, 0.3);
    const std::size_t len = b.frames(1.06);
    double phase = 0;
    for (std::size_t i = 0; i < len; ++i) {
        const double t = static_cast<double>(i) / b.rate;
        const double f = (700 + 120 * std::sin(6.283185307179586 * t)) * p;
        // The phase is summed step by step because the frequency changes; computing it as
        // frequency times time would bend the pitch wrongly. The sway cancels out over one second,
        // so at pitch 1 the loop holds 700 whole cycles and the whistle meets itself.
        phase += 6.283185307179586 * f / b.rate;
        // Halves the hiss already in the buffer and lays the whistle over it, so steadyHiss has to
        // run first.
        b.samples[i] = b.samples[i] * 0.5f + static_cast<float>(0.12 * std::sin(phase));
    }
}

void woodJump(Buffer& b, Noise& n, double p) {
    addNoise(b, n, 0, 0.12, 900 * p, 500 * p, 2.5, 0.9, 0.0005, 0.03);
    addTone(b, 0, 0.1, 300 * p, 200 * p, 0.5, 0.0005, 0.03);
    addTone(b, 0.05, 0.4, 250 * p, 700 * p, 0.45, 0.005, 0.15);  // the boing of the jump
}

void fallThud(Buffer& b, Noise& n, double p) {
    addTone(b, 0, 0.35, 120 * p, 45 * p, 1.0, 0.002, 0.1);
    addNoise(b, n, 0, 0.25, 400 * p, 200 * p, 1.0, 0.6, 0.001, 0.06);
    addNoise(b, n, 0.12, 0.2, 1200 * p, 900 * p, 2, 0.2, 0.001, 0.04);
}

void monsterKill(Buffer& b, Noise& n, double p) {
    // A cartoon squish and burst.
    addNoise(b, n, 0, 0.7, 1500 * p, 200 * p, 0.7, 1.0, 0.001, 0.15);
    addTone(b, 0, 0.3, 200 * p, 50 * p, 0.8, 0.001, 0.1);
    addTone(b, 0.02, 0.25, 900 * p, 300 * p, 0.35, 0.002, 0.07);
}

void gunShot(Buffer& b, Noise& n, double p) {
    // A toy launcher's "pew".
    addTone(b, 0, 0.25, 1600 * p, 250 * p, 0.7, 0.001, 0.08);
    addNoise(b, n, 0, 0.08, 2500 * p, 1000 * p, 1, 0.5, 0.0005, 0.02);
}

void bowRelease(Buffer& b, Noise& n, double p) {
    addPluck(b, n, 0, 196 * p, 0.8, 0.5);
    addNoise(b, n, 0.02, 0.35, 800 * p, 2500 * p, 1.2, 0.35, 0.05, 0.1);
}

void whoosh(Buffer& b, Noise& n, double p) {
    // Something passing by: the noise band rises as it nears and falls as it goes.
    const std::size_t len = b.frames(0.9);
    b.ensure(len);
    BandPass bp(500, 1.2);
    for (std::size_t i = 0; i < len; ++i) {
        // Time as a fraction of the 0.9 s, not in seconds.
        const double t = static_cast<double>(i) / b.rate / 0.9;
        // A bell curve with its peak at 0.45. It is already down to about 0.002 at the start and
        // lower still at the end, so the sound needs no fades of its own.
        const double near = std::exp(-std::pow((t - 0.45) / 0.18, 2));
        // The factor drops from 1.1 to 0.9 at the closest point, like the Doppler fall of
        // something passing: at pitch 1 the centre goes from about 2200 to 1800 Hz.
        if (i % 64 == 0) bp.set((400 + 1600 * near) * p * (t < 0.45 ? 1.1 : 0.9), 1.2);
        b.samples[i] += static_cast<float>(near) * bp.process(n.next());
    }
}

void timeCollect(Buffer& b, Noise&, double p) {
    addBell(b, 0.0, G5 * p, 0.5, 0.2, 0.4);
    addBell(b, 0.09, C6 * p, 0.5, 0.2, 0.4);
    addBell(b, 0.18, E6 * p, 0.6, 0.3, 0.55);
}

void stars(Buffer& b, Noise&, double p) {
    const double notes[] = {C6, E6, G6, C6 * 2};
    // A quick run up the C major chord, ending on C an octave above C6.
    for (int k = 0; k < 4; ++k) addBell(b, 0.06 * k, notes[k] * p, 0.4, 0.18, 0.45);
}

void sparkle(Buffer& b, Noise& n, double p) {
    for (int k = 0; k < 14; ++k) {
        const double at = 0.045 * k + 0.02 * n.uniform();
        const double f = (2000 + 2500 * n.uniform()) * p;
        addBell(b, at, f, 0.25 + 0.1 * n.uniform(), 0.08, 0.25);
    }
}

void fanfare(Buffer& b, Noise& n, double p) {
    const double notes[] = {C5, E5, G5, C6};
    for (int k = 0; k < 4; ++k) addBell(b, 0.11 * k, notes[k] * p, 0.55, 0.35, 0.8);
    // After the four rising notes the full chord enters at 0.5 s, with ten faint high bells
    // scattered over it until about 1.04 s.
    for (double f : {C6, E6, G6}) addBell(b, 0.5, f * p, 0.35, 0.5, 1.1);
    for (int k = 0; k < 10; ++k) {
        addBell(b, 0.5 + 0.06 * k, (3000 + 2000 * n.uniform()) * p, 0.12, 0.06, 0.2);
    }
}

// Built once, on first use. A new effect needs its maker and an entry here; a continuous sound
// also needs a seam, and its maker has to render past the loop by at least that much.
const std::map<std::string, Kind>& kinds() {
    static const std::map<std::string, Kind> k = {
        {"click", {click}},
        {"soft_button", {softButton}},
        {"play_button", {playButton}},
        {"pop_up", {popUp}},
        {"balloon_pop", {balloonPop}},
        {"phone_key", {phoneKey}},
        {"number_press", {numberPress}},
        {"ecg", {ecgBeep, 1.0}},
        {"heartbeat", {heartbeat, 0.833}},
        {"breathing", {breathing, 3.0, 0.05}},
        {"spray", {spray, 1.0, 0.05}},
        {"air_spray", {airSpray}},
        {"cotton_rub", {cottonRub, 1.2, 0.05}},
        {"tissue", {tissue, 1.2, 0.05}},
        {"ointment", {ointment}},
        {"diaper_rip", {diaperRip}},
        {"scissor", {scissor}},
        {"clip", {clip}},
        {"band_aid", {bandAid}},
        {"dial_tone", {dialTone}},
        {"splash", {splash}},
        {"slide", {slide, 1.0, 0.05}},
        {"wood_jump", {woodJump}},
        {"fall_thud", {fallThud}},
        {"monster_kill", {monsterKill}},
        {"gun_shot", {gunShot}},
        {"bow_release", {bowRelease}},
        {"whoosh", {whoosh}},
        {"time_collect", {timeCollect}},
        {"stars", {stars}},
        {"sparkle", {sparkle}},
        {"fanfare", {fanfare}},
    };
    return k;
}

}  // namespace

Buffer synthesiseEffect(const EffectShape& shape) {
    auto it = kinds().find(shape.kind);
    if (it == kinds().end()) throw std::runtime_error("unknown effect kind \"" + shape.kind + "\"");
    Buffer b;
    // Seeding from the shape makes the result repeatable, and lets files of one kind differ by
    // their seed.
    Noise noise(shape.seed);
    it->second.make(b, noise, shape.pitch);
    if (it->second.loop > 0) {
        // Folding comes before the level is set, because overlaying the tail on the start can
        // change the peak. Loops skip the trimming and edge fades below, which would alter their
        // length or leave a dip at the seam.
        foldLoop(b, it->second.loop, it->second.seam);
        normalise(b, 0.7);
    } else {
        trimSilence(b, 0.0005, 0.01);
        // One-shots last at most 1.9 s. The cap may cut a tail that still sounds, so the fade at
        // the end has to come after it.
        if (b.seconds() > 1.9) b.samples.resize(b.frames(1.9));
        normalise(b, 0.8);
        fadeEdges(b, 0.001, 0.02);
    }
    return b;
}

// Unlike synthesiseEffect, an unknown kind does not throw here but counts as not looping.
bool effectLoops(const std::string& kind) {
    auto it = kinds().find(kind);
    return it != kinds().end() && it->second.loop > 0;
}

}  // namespace assetgen::sound
