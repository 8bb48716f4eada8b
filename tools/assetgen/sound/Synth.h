#pragma once
// Small sound synthesis kit for the effects and the music: mono float buffers, tones, noise,
// envelopes, filters and WAV input/output.

#include <cstdint>
#include <string>
#include <vector>

namespace assetgen::sound {

constexpr int kRate = 44100;
constexpr double kPi = 3.141592653589793;

struct Buffer {
    int rate = kRate;
    std::vector<float> samples;

    double seconds() const { return static_cast<double>(samples.size()) / rate; }
    std::size_t frames(double s) const { return static_cast<std::size_t>(s * rate + 0.5); }
    void ensure(std::size_t n) {
        if (samples.size() < n) samples.resize(n, 0.0f);
    }
};

// Deterministic noise (xorshift), uniform in [-1, 1].
class Noise {
public:
    explicit Noise(std::uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 1) {}
    float next();
    double uniform() { return (next() + 1.0) * 0.5; }

private:
    std::uint64_t state_;
};

// One-pole low-pass and high-pass filters (cutoff in Hz).
class OnePole {
public:
    OnePole(double cutoff, int rate = kRate);
    float low(float x);
    float high(float x);
    void setCutoff(double cutoff, int rate = kRate);

private:
    double a_ = 0, y_ = 0, x1_ = 0, hy_ = 0;
};

// A resonant band-pass (state-variable filter).
class BandPass {
public:
    BandPass(double centre, double q, int rate = kRate);
    void set(double centre, double q, int rate = kRate);
    float process(float x);

private:
    double f_ = 0, damp_ = 0, low_ = 0, band_ = 0;
};

// Adds a tone to the buffer at `start` seconds: frequency glides linearly from f0 to f1, the
// amplitude follows attack then exponential decay with time constant `decay`.
void addTone(Buffer& b, double start, double length, double f0, double f1, double amp,
             double attack, double decay);
// A music-box / bell note: inharmonic partials with faster decay for the higher ones.
void addBell(Buffer& b, double start, double freq, double amp, double decay, double length);
// Band-passed noise burst with attack/decay envelope and a centre frequency glide.
void addNoise(Buffer& b, Noise& noise, double start, double length, double c0, double c1,
              double q, double amp, double attack, double decay);
// A plucked string (Karplus-Strong).
void addPluck(Buffer& b, Noise& noise, double start, double freq, double amp, double length);

// Scales so that the highest peak is `peak` (no-op on silence).
void normalise(Buffer& b, double peak = 0.8);
// Short fades at both ends so that the sound starts and ends at zero.
void fadeEdges(Buffer& b, double in = 0.003, double out = 0.02);
// Makes the buffer loop seamlessly over its first `loopLength` seconds: everything after it is
// folded back onto the start with a cross-fade, and the buffer is cut to the loop.
void foldLoop(Buffer& b, double loopLength, double crossfade);
// Removes leading and trailing near-silence (below `threshold`), keeping `pad` seconds.
void trimSilence(Buffer& b, double threshold = 0.01, double pad = 0.03);

std::string encodeWav(const Buffer& b);  // 16-bit PCM mono
Buffer decodeWav(const std::string& bytes);

}  // namespace assetgen::sound
