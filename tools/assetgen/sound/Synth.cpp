/*
 * Mixes synthesised sounds into mono float buffers, shapes the result and converts it to and from
 * WAV bytes. The add functions turn seconds into sample positions, grow the buffer as needed and
 * add onto what is already there, so sounds may overlap and their sum may pass 1. Levels are
 * therefore settled afterwards by normalise, and encodeWav clips whatever still exceeds full
 * scale. Noise and the filters carry state from sample to sample, so sounds that share one Noise
 * depend on the order in which they are added.
 */
#include "sound/Synth.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>

namespace assetgen::sound {

namespace {
constexpr double kTwoPi = 2 * kPi;
}

// The shifts and xors would keep a zero state at zero for good, so the state must start nonzero.
// The top 53 bits, divided by 2^52, span 0 to 2 before 1 is subtracted.
float Noise::next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 7;
    state_ ^= state_ << 17;
    return static_cast<float>(static_cast<double>(state_ >> 11) / 4503599627370496.0 - 1.0);
}

OnePole::OnePole(double cutoff, int rate) { setCutoff(cutoff, rate); }

void OnePole::setCutoff(double cutoff, int rate) {
    // The share of the gap to the input closed per sample: 1000 Hz at 44100 gives about 0.133.
    // Filter memory is untouched, so the cutoff can move mid-sound.
    a_ = 1.0 - std::exp(-kTwoPi * cutoff / rate);
}

float OnePole::low(float x) {
    y_ += a_ * (x - y_);
    return static_cast<float>(y_);
}

// Subtracts its own running low-pass from the input. That average is separate from the one in
// low(), so calls to the two don't disturb each other.
float OnePole::high(float x) {
    hy_ += a_ * (x - hy_);
    return static_cast<float>(x - hy_);
}

BandPass::BandPass(double centre, double q, int rate) { set(centre, q, rate); }

void BandPass::set(double centre, double q, int rate) {
    // The upper limit holds f_ to at most 2 sin(pi/6) = 1; at 44100 Hz that is a centre of 7350
    // Hz, and higher requests are lowered to it.
    centre = std::clamp(centre, 20.0, rate / 6.0);
    f_ = 2.0 * std::sin(kPi * centre / rate);
    damp_ = 1.0 / std::max(0.5, q);
}

float BandPass::process(float x) {
    // The order matters: high uses the previous low_ and band_, while low_ is then fed with the
    // band_ just updated.
    const double high = x - low_ - damp_ * band_;
    band_ += f_ * high;
    low_ += f_ * band_;
    return static_cast<float>(band_);
}

void addTone(Buffer& b, double start, double length, double f0, double f1, double amp,
             double attack, double decay) {
    const std::size_t s0 = b.frames(start), n = b.frames(length);
    b.ensure(s0 + n);
    double phase = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / b.rate;
        const double f = f0 + (f1 - f0) * (t / length);
        // Phase is summed step by step because the frequency moves. Using f * t instead would
        // glide twice as far: from 400 to 200 Hz it would end at 0 Hz.
        phase += kTwoPi * f / b.rate;
        double env = attack > 0 && t < attack ? t / attack : 1.0;
        if (t >= attack) env *= std::exp(-(t - attack) / decay);
        // Release the last few milliseconds so that no tone ends in a click.
        const double tail = length - t;
        // The sample count is rounded to the nearest, so the last t stays at least half a sample
        // before length and this factor never turns negative.
        if (tail < 0.005) env *= tail / 0.005;
        b.samples[s0 + i] += static_cast<float>(amp * env * std::sin(phase));
    }
}

void addBell(Buffer& b, double start, double freq, double amp, double decay, double length) {
    // Partials of a struck metal tine: strong fundamental, an octave, and two inharmonic ones.
    static const double ratios[] = {1.0, 2.0, 3.01, 4.17, 5.43};
    // The gains add up to 1.73, so a bell's peak can exceed amp.
    static const double gains[] = {1.0, 0.42, 0.16, 0.10, 0.05};
    for (int p = 0; p < 5; ++p) {
        addTone(b, start, length, freq * ratios[p], freq * ratios[p], amp * gains[p], 0.002,
                decay / (1.0 + 1.2 * p));
    }
}

void addNoise(Buffer& b, Noise& noise, double start, double length, double c0, double c1,
              double q, double amp, double attack, double decay) {
    const std::size_t s0 = b.frames(start), n = b.frames(length);
    b.ensure(s0 + n);
    BandPass bp(c0, q, b.rate);
    for (std::size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / b.rate;
        // Retuning every 32 samples, about 0.7 ms at 44100 Hz, spares a sine per sample. The
        // filter keeps its memory, so the glide continues without a restart.
        if (i % 32 == 0) bp.set(c0 + (c1 - c0) * (t / length), q, b.rate);
        double env = attack > 0 && t < attack ? t / attack : 1.0;
        if (t >= attack) env *= std::exp(-(t - attack) / decay);
        const double tail = length - t;
        if (tail < 0.01) env *= tail / 0.01;
        b.samples[s0 + i] += static_cast<float>(amp * env * bp.process(noise.next()));
    }
}

void addPluck(Buffer& b, Noise& noise, double start, double freq, double amp, double length) {
    const std::size_t s0 = b.frames(start), n = b.frames(length);
    b.ensure(s0 + n);
    // The delay line holds one period in whole samples: 440 Hz at 44100 gives 100. At least two
    // are needed so that the averaging below has a distinct neighbour.
    const std::size_t period = std::max<std::size_t>(2, static_cast<std::size_t>(b.rate / freq));
    std::vector<double> line(period);
    for (auto& v : line) v = noise.next();
    std::size_t at = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const double out = line[at];
        const std::size_t nextAt = (at + 1) % period;
        // Averaging neighbours dulls the high partials first, and 2 * 0.498 = 0.996 makes even the
        // slowest ones lose a little on each pass.
        line[at] = 0.498 * (line[at] + line[nextAt]);
        at = nextAt;
        const double tail = static_cast<double>(n - i) / b.rate;
        const double env = tail < 0.02 ? tail / 0.02 : 1.0;
        b.samples[s0 + i] += static_cast<float>(amp * env * out);
    }
}

void normalise(Buffer& b, double peak) {
    float top = 0;
    for (float s : b.samples) top = std::max(top, std::fabs(s));
    // Silence is left alone, since dividing by its peak would blow it up.
    if (top < 1e-9f) return;
    const float k = static_cast<float>(peak / top);
    for (float& s : b.samples) s *= k;
}

void fadeEdges(Buffer& b, double in, double out) {
    const std::size_t n = b.samples.size();
    // Fades longer than the sound are cut to its length; the two then overlap and their gains
    // multiply.
    const std::size_t fi = std::min(n, b.frames(in)), fo = std::min(n, b.frames(out));
    for (std::size_t i = 0; i < fi; ++i) b.samples[i] *= static_cast<float>(i) / fi;
    for (std::size_t i = 0; i < fo; ++i) b.samples[n - 1 - i] *= static_cast<float>(i) / fo;
}

void foldLoop(Buffer& b, double loopLength, double crossfade) {
    const std::size_t L = b.frames(loopLength);
    const std::size_t X = b.frames(crossfade);
    b.ensure(L + X);
    // Everything beyond the loop end rings on into the loop's start (a circular buffer), and the
    // first X frames cross-fade from the continuation of the end into the fresh start.
    std::vector<float> head(b.samples.begin(), b.samples.begin() + static_cast<long>(L));
    // At i = 0 the weight is 0, so the loop opens with sample L, the one that naturally follows
    // the loop's last sample.
    for (std::size_t i = 0; i < X && i < L; ++i) {
        const float w = static_cast<float>(i) / X;
        head[i] = head[i] * w + b.samples[L + i] * (1.0f - w);
    }
    for (std::size_t i = L + X; i < b.samples.size(); ++i) head[(i - L) % L] += b.samples[i];
    b.samples = std::move(head);
}

void trimSilence(Buffer& b, double threshold, double pad) {
    // The threshold is absolute, which is why speak() normalises first: a quiet voice would
    // otherwise lose its soft edges. If nothing reaches the threshold, both ends meet at the end
    // of the buffer and only the last pad seconds remain.
    std::size_t first = 0, last = b.samples.size();
    while (first < last && std::fabs(b.samples[first]) < threshold) ++first;
    while (last > first && std::fabs(b.samples[last - 1]) < threshold) --last;
    const std::size_t p = b.frames(pad);
    // Positions are unsigned, so the comparison keeps the subtraction from wrapping below zero.
    first = first > p ? first - p : 0;
    last = std::min(b.samples.size(), last + p);
    b.samples = std::vector<float>(b.samples.begin() + static_cast<long>(first),
                                   b.samples.begin() + static_cast<long>(last));
}

namespace {
void le32(std::string& s, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}
void le16(std::string& s, std::uint16_t v) {
    s.push_back(static_cast<char>(v & 0xff));
    s.push_back(static_cast<char>(v >> 8));
}
std::uint32_t rd32(const std::string& s, std::size_t at) {
    if (at + 4 > s.size()) throw std::runtime_error("truncated WAV");
    return std::uint32_t(std::uint8_t(s[at])) | (std::uint32_t(std::uint8_t(s[at + 1])) << 8) |
           (std::uint32_t(std::uint8_t(s[at + 2])) << 16) |
           (std::uint32_t(std::uint8_t(s[at + 3])) << 24);
}
std::uint16_t rd16(const std::string& s, std::size_t at) {
    if (at + 2 > s.size()) throw std::runtime_error("truncated WAV");
    return std::uint16_t(std::uint8_t(s[at]) | (std::uint8_t(s[at + 1]) << 8));
}
}  // namespace

std::string encodeWav(const Buffer& b) {
    const std::uint32_t bytes = static_cast<std::uint32_t>(b.samples.size() * 2);
    std::string s = "RIFF";
    // The size field leaves out its own 8 leading bytes: a 44-byte header plus data, minus 8.
    le32(s, 36 + bytes);
    s += "WAVEfmt ";
    le32(s, 16);
    le16(s, 1);
    le16(s, 1);
    le32(s, static_cast<std::uint32_t>(b.rate));
    le32(s, static_cast<std::uint32_t>(b.rate * 2));
    le16(s, 2);
    le16(s, 16);
    s += "data";
    le32(s, bytes);
    for (float v : b.samples) {
        const double c = std::clamp(static_cast<double>(v), -1.0, 1.0);
        // Scaling by 32767 lets +1.0 fit in 16 bits. decodeWav divides by 32768, so a full-scale
        // sample returns as about 0.99997.
        le16(s, static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lrint(c * 32767.0))));
    }
    return s;
}

Buffer decodeWav(const std::string& s) {
    if (s.size() < 12 || s.compare(0, 4, "RIFF") != 0 || s.compare(8, 4, "WAVE") != 0) {
        throw std::runtime_error("not a WAV file");
    }
    Buffer b;
    int channels = 1, bits = 16;
    std::size_t at = 12;
    // Walks the chunks and returns at the first "data", skipping unknown ones. A "fmt " chunk must
    // come earlier to count; otherwise mono, 16 bits and the default rate apply.
    while (at + 8 <= s.size()) {
        const std::string id = s.substr(at, 4);
        std::uint32_t size = rd32(s, at + 4);
        const std::size_t body = at + 8;
        if (id == "fmt ") {
            channels = rd16(s, body + 2);
            b.rate = static_cast<int>(rd32(s, body + 4));
            bits = rd16(s, body + 14);
        } else if (id == "data") {
            if (bits != 16 || channels < 1) throw std::runtime_error("unsupported WAV format");
            // Streamed WAVs may carry a placeholder size: read to the end then.
            if (size == 0 || size == 0xffffffffu || body + size > s.size()) {
                size = static_cast<std::uint32_t>(s.size() - body);
            }
            // An incomplete last frame is dropped by the division.
            const std::size_t frames = size / (2u * channels);
            b.samples.resize(frames);
            for (std::size_t i = 0; i < frames; ++i) {
                double sum = 0;
                for (int c = 0; c < channels; ++c) {
                    sum += static_cast<std::int16_t>(rd16(s, body + (i * channels + c) * 2));
                }
                // Channels are averaged rather than summed, so a stereo file can't exceed full
                // scale.
                b.samples[i] = static_cast<float>(sum / channels / 32768.0);
            }
            return b;
        }
        // Chunks are padded to even length: one of 5 bytes is followed by a filler byte, so the
        // walk moves on by 6.
        at = body + size + (size & 1);
    }
    throw std::runtime_error("WAV without data");
}

}  // namespace assetgen::sound
