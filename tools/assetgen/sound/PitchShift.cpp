#include "sound/PitchShift.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace assetgen::sound {

namespace {

constexpr double kLowestPitch = 70.0;    // Hz
constexpr double kHighestPitch = 450.0;  // Hz
constexpr double kTrackerRate = 8000.0;  // the tracker works on a low-passed, decimated copy
constexpr double kFrameLength = 0.032;   // s: two periods of the lowest pitch
constexpr double kVoicedCorrelation = 0.5;
constexpr double kVoicedLoudness = 0.03;  // of the loudest frame
constexpr double kPitchHop = 0.005;       // s between the tracker's frames

struct Decimated {
    std::vector<double> x;
    int factor = 1;
    double rate = kTrackerRate;
};

Decimated decimate(const Buffer& b) {
    Decimated d;
    d.factor = std::max(1, static_cast<int>(std::lround(b.rate / kTrackerRate)));
    d.rate = static_cast<double>(b.rate) / d.factor;
    // Two one-pole low-passes keep the harmonics that carry the period and drop the rest.
    OnePole a(1000.0, b.rate), c(1000.0, b.rate);
    for (std::size_t i = 0; i < b.samples.size(); ++i) {
        const double v = c.low(a.low(b.samples[i]));
        if (i % static_cast<std::size_t>(d.factor) == 0) d.x.push_back(v);
    }
    return d;
}

// Normalised correlation of the frame [from, from + n) with itself `lag` samples later.
double correlation(const std::vector<double>& x, std::size_t from, std::size_t n, std::size_t lag) {
    double xy = 0, xx = 0, yy = 0;
    for (std::size_t i = from; i < from + n && i + lag < x.size(); ++i) {
        xy += x[i] * x[i + lag];
        xx += x[i] * x[i];
        yy += x[i + lag] * x[i + lag];
    }
    return xx > 0 && yy > 0 ? xy / std::sqrt(xx * yy) : 0.0;
}

// The best lag of one frame, or 0 when the frame has no clear period.
double framePeriod(const std::vector<double>& x, std::size_t from, std::size_t n,
                   std::size_t minLag, std::size_t maxLag) {
    std::vector<double> r(maxLag + 2, 0.0);
    std::size_t best = 0;
    for (std::size_t lag = minLag; lag <= maxLag + 1; ++lag) {
        r[lag] = correlation(x, from, n - std::min(n - 1, lag), lag);
        if (lag <= maxLag && (best == 0 || r[lag] > r[best])) best = lag;
    }
    if (best == 0 || r[best] < kVoicedCorrelation) return 0;
    // Guard against octave errors: a period half or a third as long that correlates nearly as
    // well is the true one.
    for (std::size_t k : {3u, 2u}) {
        const std::size_t sub = best / k;
        for (std::size_t s = std::max(minLag, sub > 0 ? sub - 1 : 0); s <= sub + 1 && s <= maxLag; ++s) {
            if (r[s] >= 0.85 * r[best]) {
                best = s;
                break;
            }
        }
    }
    // Parabolic refinement between the neighbouring lags.
    const double a = r[best - 1], m = r[best], c = r[best + 1];
    const double denom = a - 2 * m + c;
    const double offset = denom < 0 ? std::clamp(0.5 * (a - c) / denom, -0.5, 0.5) : 0.0;
    return static_cast<double>(best) + offset;
}

// Drops voiced runs shorter than `shortest` frames and smooths the periods with a median of 5.
void cleanTrack(std::vector<double>& periods, std::size_t shortest) {
    for (std::size_t i = 0; i < periods.size();) {
        if (periods[i] == 0) {
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < periods.size() && periods[end] > 0) ++end;
        if (end - i < shortest) std::fill(periods.begin() + static_cast<long>(i), periods.begin() + static_cast<long>(end), 0.0);
        i = end;
    }
    const std::vector<double> raw = periods;
    for (std::size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] == 0) continue;
        std::vector<double> near;
        for (std::size_t j = i >= 2 ? i - 2 : 0; j <= i + 2 && j < raw.size(); ++j) {
            if (raw[j] > 0) near.push_back(raw[j]);
        }
        std::nth_element(near.begin(), near.begin() + static_cast<long>(near.size() / 2), near.end());
        periods[i] = near[near.size() / 2];
    }
}

// The pitch period (in samples) every `kPitchHop` seconds: 0 where the speech is unvoiced.
std::vector<double> trackPeriods(const Buffer& b) {
    const Decimated d = decimate(b);
    const auto hop = static_cast<std::size_t>(kPitchHop * d.rate);
    const auto frame = static_cast<std::size_t>(kFrameLength * d.rate);
    const auto minLag = static_cast<std::size_t>(d.rate / kHighestPitch);
    const auto maxLag = static_cast<std::size_t>(d.rate / kLowestPitch);
    std::vector<double> periods, loudness;
    for (std::size_t start = 0; start + frame <= d.x.size() || start == 0; start += hop) {
        const std::size_t n = std::min(frame, d.x.size() - start);
        double energy = 0;
        for (std::size_t i = start; i < start + n; ++i) energy += d.x[i] * d.x[i];
        loudness.push_back(n ? std::sqrt(energy / static_cast<double>(n)) : 0.0);
        periods.push_back(n > maxLag ? framePeriod(d.x, start, n, minLag, maxLag) * d.factor : 0.0);
        if (start + frame > d.x.size()) break;
    }
    const double loudest = loudness.empty() ? 0.0 : *std::max_element(loudness.begin(), loudness.end());
    for (std::size_t i = 0; i < periods.size(); ++i) {
        if (loudness[i] < kVoicedLoudness * loudest) periods[i] = 0;
    }
    cleanTrack(periods, 3);
    // The frames were indexed by their start; a frame describes the signal around its middle.
    const std::size_t lead = frame / 2 / std::max<std::size_t>(1, hop);
    periods.insert(periods.begin(), lead, 0.0);
    return periods;
}

struct Mark {
    std::size_t at = 0;    // sample of the mark
    double period = 0;     // local period in samples
    bool voiced = false;
};

// The loudest sample of one polarity in [from, to).
std::size_t peakIn(const Buffer& b, std::size_t from, std::size_t to, float polarity) {
    to = std::min(to, b.samples.size());
    std::size_t best = from;
    for (std::size_t i = from; i < to; ++i) {
        if (b.samples[i] * polarity > b.samples[best] * polarity) best = i;
    }
    return best;
}

// Analysis marks: one per glottal period (at its strongest peak) where the speech is voiced,
// one every tracker hop where it is not.
std::vector<Mark> analysisMarks(const Buffer& b, const std::vector<double>& periods) {
    const std::size_t n = b.samples.size();
    const double hop = kPitchHop * b.rate;
    // Glottal pulses point the same way through a recording: follow the stronger polarity.
    float top = 0, bottom = 0;
    for (float v : b.samples) {
        top = std::max(top, v);
        bottom = std::min(bottom, v);
    }
    const float polarity = top >= -bottom ? 1.0f : -1.0f;
    std::vector<Mark> marks;
    std::size_t at = 0;  // where the next mark is due
    while (at < n) {
        const std::size_t frame = std::min(periods.size() - 1, static_cast<std::size_t>(at / hop));
        const double period = periods.empty() ? 0.0 : periods[frame];
        if (period <= 0) {
            marks.push_back({at, hop, false});
            at += static_cast<std::size_t>(hop);
            continue;
        }
        // Inside a voiced run the next pulse lies about one period after the last; a run
        // starts at the strongest pulse of its first period.
        const bool continues = !marks.empty() && marks.back().voiced;
        const std::size_t from = continues ? marks.back().at + static_cast<std::size_t>(0.7 * period) : at;
        const std::size_t to = continues ? marks.back().at + static_cast<std::size_t>(1.3 * period) : at + static_cast<std::size_t>(period);
        const std::size_t next = peakIn(b, from, to + 1, polarity);
        if (next >= n) break;
        marks.push_back({next, period, true});
        at = next + static_cast<std::size_t>(period);
    }
    return marks;
}

// Adds the grain of analysis mark k at `centre` of `out`: the samples between the
// neighbouring marks under a raised-cosine window that is one at the mark.
void addGrain(const Buffer& in, const std::vector<Mark>& marks, std::size_t k, long centre,
              std::vector<float>& out) {
    const Mark& m = marks[k];
    const double left = k > 0 ? static_cast<double>(m.at - marks[k - 1].at) : m.period;
    const double right = k + 1 < marks.size() ? static_cast<double>(marks[k + 1].at - m.at) : m.period;
    const long l = static_cast<long>(std::min(left, 2 * m.period));
    const long r = static_cast<long>(std::min(right, 2 * m.period));
    const long size = static_cast<long>(out.size());
    const long source = static_cast<long>(m.at);
    for (long i = -l + 1; i < r; ++i) {
        const long s = source + i, d = centre + i;
        if (s < 0 || s >= size || d < 0 || d >= size) continue;
        const double w = 0.5 * (1.0 + std::cos(kPi * i / static_cast<double>(i < 0 ? l : r)));
        out[static_cast<std::size_t>(d)] += static_cast<float>(w * in.samples[static_cast<std::size_t>(s)]);
    }
}

}  // namespace

void shiftPitch(Buffer& b, double semitones) {
    if (semitones == 0 || b.samples.empty()) return;
    const double factor = std::pow(2.0, semitones / 12.0);
    const std::vector<Mark> marks = analysisMarks(b, trackPeriods(b));
    if (marks.empty()) return;
    std::vector<float> out(b.samples.size(), 0.0f);
    // Synthesis marks advance by the local period divided by the factor where the speech is
    // voiced and by the analysis spacing where it is not; each takes the grain of the nearest
    // analysis mark, so the timing of the words is kept.
    double t = static_cast<double>(marks.front().at);
    std::size_t k = 0;
    while (t < static_cast<double>(out.size())) {
        while (k + 1 < marks.size() &&
               std::fabs(static_cast<double>(marks[k + 1].at) - t) <= std::fabs(static_cast<double>(marks[k].at) - t)) {
            ++k;
        }
        addGrain(b, marks, k, static_cast<long>(std::lround(t)), out);
        const Mark& m = marks[k];
        const double spacing = k + 1 < marks.size() ? static_cast<double>(marks[k + 1].at - m.at) : m.period;
        t += m.voiced ? std::min(spacing, 2 * m.period) / factor : spacing;
    }
    b.samples = std::move(out);
}

}  // namespace assetgen::sound
