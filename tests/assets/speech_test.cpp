// The voice lines can be understood: an offline speech recogniser (pocketsphinx with its US
// English model) hears the words of the lines, and the mother does not sound like the
// narrator.

#include "AssetsSupport.h"

#include "engine/services/AudioDecoder.h"

#include <sched.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <iostream>
#include <memory>

namespace {

using namespace assetstest;

// Over all lines together, at most this share of the words may be misheard, left out or added.
constexpr double kMostWordErrors = 0.45;
constexpr int kRecogniserRate = 16000;  // the acoustic model's sample rate
constexpr double kQuietAround = 0.25;   // s of silence around a line, as in a quiet room
constexpr int kPitchRate = 8000;        // enough for the pitch of a voice
// The narrator and the mother are told apart by pitch: at least this far apart (semitones).
constexpr double kSpeakersApart = 2.0;

struct Line {
    std::string name, text, speaker;
};

std::vector<Line> voiceLines() {
    std::vector<Line> lines;
    for (const auto& e : manifest()) {
        if (e.recipe != "voice") continue;
        // An entry without a text is taken to say its file name without the extension.
        const std::string text = e.params.value("text", e.name.substr(0, e.name.rfind('.')));
        // Entries that name no voice count as the narrator's, also in the pitch comparison.
        lines.push_back({e.name, text, e.params.value("voice", std::string("narrator"))});
    }
    return lines;
}

// The decoder's 44.1 kHz stereo as mono at `rate`, through a windowed-sinc low-pass below the
// new Nyquist frequency.
std::vector<float> resampled(const engine::audio::PcmData& pcm, int rate) {
    const std::size_t frames = pcm.frames();
    std::vector<float> mono(frames);
    for (std::size_t i = 0; i < frames; ++i) {
        // Adding two 16-bit channels and dividing by 65536 is their average scaled to -1..1.
        mono[i] = static_cast<float>((pcm.samples[2 * i] + pcm.samples[2 * i + 1]) / 65536.0);
    }
    const double step = static_cast<double>(engine::audio::kSampleRate) / rate;
    // This is 0.45 of the new rate: for 16 kHz the step is 44100 / 16000 = 2.756 and the cutoff
    // 0.163, or 7.2 kHz, which leaves room below the 8 kHz Nyquist limit for the filter's slope.
    const double cutoff = 0.45 / step;  // in cycles per input sample
    // Eight zero crossings of the sinc on each side: at 16 kHz, 8 / 0.3265 = 24.5, so 25 input
    // samples.
    const int half = static_cast<int>(std::ceil(8 / (2 * cutoff)));
    // Rounding down keeps the centre of the last output sample inside the input.
    std::vector<float> out(static_cast<std::size_t>(frames / step));
    for (std::size_t j = 0; j < out.size(); ++j) {
        const double centre = j * step;
        double sum = 0;
        for (long k = static_cast<long>(centre) - half; k <= static_cast<long>(centre) + half; ++k) {
            // Samples beyond either end count as silence.
            if (k < 0 || k >= static_cast<long>(frames)) continue;
            const double t = k - centre;
            const double x = 2 * cutoff * t;
            // The limit at the centre is 1; the formula itself would divide 0 by 0.
            const double sinc = x == 0 ? 1.0 : std::sin(M_PI * x) / (M_PI * x);
            // A Hann window. Since centre is rounded down, t can come close to half + 1, where the
            // window falls to zero.
            const double window = 0.5 * (1 + std::cos(M_PI * t / (half + 1)));
            sum += mono[static_cast<std::size_t>(k)] * 2 * cutoff * sinc * window;
        }
        out[j] = static_cast<float>(sum);
    }
    return out;
}

std::vector<float> decodedAt(const std::string& name, int rate) {
    std::string error;
    const auto pcm = engine::audio::decodeFile((assetsDir() / name).string(), &error);
    EXPECT_NE(pcm, nullptr) << name << ": " << error;
    // A file that does not decode fails the test but yields no samples, so the other lines are
    // still examined.
    return pcm ? resampled(*pcm, rate) : std::vector<float>{};
}

// The words of a text as they are compared: lower case, a digit as its word, a hyphen as a
// blank, no punctuation, a drawn-out "uhhh" as "uh".
std::vector<std::string> words(const std::string& text) {
    static const char* digits[] = {"zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine"};
    std::vector<std::string> out;
    std::string word;
    // Stores the current word only if it has letters, so runs of blanks and punctuation add
    // nothing.
    auto finish = [&] {
        while (word.size() >= 2 && word.back() == 'h' && word[word.size() - 2] == 'h') word.pop_back();
        if (!word.empty()) out.push_back(word);
        word.clear();
    };
    for (char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (std::isdigit(u)) {
            // A digit also ends the word before it, and each digit stands alone: "Call 911"
            // becomes call, nine, one, one.
            finish();
            out.push_back(digits[c - '0']);
        } else if (std::isalpha(u) || c == '\'') {
            word.push_back(static_cast<char>(std::tolower(u)));
        } else {
            finish();
        }
    }
    finish();
    return out;
}

struct Alignment {
    std::size_t errors = 0;   // substitutions, deletions and insertions
    std::size_t matches = 0;  // words heard right
};

// The word alignment with the fewest errors (and the most matches among those).
Alignment align(const std::vector<std::string>& said, const std::vector<std::string>& heard) {
    // best[i][j] is the result for the first i words said and the first j heard. The extra row and
    // column stand for no words at all.
    std::vector<std::vector<Alignment>> best(said.size() + 1, std::vector<Alignment>(heard.size() + 1));
    auto better = [](const Alignment& a, const Alignment& b) {
        return a.errors != b.errors ? a.errors < b.errors : a.matches > b.matches;
    };
    for (std::size_t i = 0; i <= said.size(); ++i) {
        for (std::size_t j = 0; j <= heard.size(); ++j) {
            if (i == 0 || j == 0) {
                // Against an empty side every word is an error; one of i and j is 0, so the sum is
                // the other side's length.
                best[i][j] = {i + j, 0};
                continue;
            }
            const bool same = said[i - 1] == heard[j - 1];
            // One word is used up on both sides, either as a match or as a substitution costing
            // one error.
            Alignment diagonal = best[i - 1][j - 1];
            diagonal.errors += same ? 0 : 1;
            diagonal.matches += same ? 1 : 0;
            Alignment deletion = best[i - 1][j], insertion = best[i][j - 1];
            ++deletion.errors;
            ++insertion.errors;
            // better() is strict, so on a full tie the diagonal step stays.
            Alignment b = diagonal;
            if (better(deletion, b)) b = deletion;
            if (better(insertion, b)) b = insertion;
            best[i][j] = b;
        }
    }
    // For "good choice" heard as "good boys choice" this is one error, the insertion, and two
    // matches.
    return best[said.size()][heard.size()];
}

// Counts the processors this process is allowed to run on, which may be fewer than the machine
// has, and assumes two if the system does not say.
unsigned processors() {
    cpu_set_t set;
    CPU_ZERO(&set);
    return sched_getaffinity(0, sizeof set, &set) == 0 ? static_cast<unsigned>(CPU_COUNT(&set)) : 2u;
}

// What the recogniser hears in each line, by line index. The lines are decoded in batches, one
// recogniser per processor, each loading its model once.
std::map<std::size_t, std::string> recognise(const std::vector<Line>& lines, const fs::path& dir) {
    // Two zero bytes per 16-bit sample: 0.25 s at 16 kHz is 4000 samples, or 8000 bytes, put
    // before and after each line.
    const std::string quiet(2 * static_cast<std::size_t>(kQuietAround * kRecogniserRate), '\0');
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::string raw = quiet;
        for (float v : decodedAt(lines[i].name, kRecogniserRate)) {
            // The low-pass can overshoot the range slightly; without the clamp such a sample would
            // not fit 16 bits and could flip its sign.
            const auto s = static_cast<std::int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f));
            // Low byte first, whatever the byte order of the machine.
            raw.push_back(static_cast<char>(s & 0xff));
            raw.push_back(static_cast<char>((s >> 8) & 0xff));
        }
        writeFile(dir / ("line" + std::to_string(i) + ".raw"), raw + quiet);
    }
    // The upper bound must be at least 1, so lines must not be empty; the calling test asserts
    // that first.
    const std::size_t batches = std::clamp<std::size_t>(processors(), 1, lines.size());
    std::vector<std::unique_ptr<Program>> recognisers;
    for (std::size_t b = 0; b < batches; ++b) {
        std::string ctl;
        for (std::size_t i = b; i < lines.size(); i += batches) ctl += "line" + std::to_string(i) + "\n";
        const fs::path list = dir / ("batch" + std::to_string(b) + ".ctl");
        writeFile(list, ctl);
        recognisers.push_back(std::make_unique<Program>(std::vector<std::string>{
            "pocketsphinx_batch", "-adcin", "yes", "-cepdir", dir.string(), "-cepext", ".raw",
            "-samprate", std::to_string(kRecogniserRate), "-ctl", list.string(), "-hyp",
            (dir / ("batch" + std::to_string(b) + ".hyp")).string(), "-logfn", "/dev/null"}));
    }
    std::map<std::size_t, std::string> heard;
    for (std::size_t b = 0; b < batches; ++b) {
        const RunResult r = recognisers[b]->wait();
        EXPECT_EQ(r.exitCode, 0) << "pocketsphinx_batch (installed by tools/setup.sh): " << r.output;
        // Each hypothesis line reads "the words heard (lineN score)".
        std::istringstream hyp(readFile(dir / ("batch" + std::to_string(b) + ".hyp")));
        for (std::string row; std::getline(hyp, row);) {
            const auto open = row.rfind('(');
            // Rows that do not end in a "(line" part are skipped, so a line the recogniser dropped
            // is simply absent from the map.
            if (open == std::string::npos || row.compare(open + 1, 4, "line") != 0) continue;
            std::string words = row.substr(0, open);
            while (!words.empty() && words.back() == ' ') words.pop_back();
            // The number starts five characters after the bracket and ends at the blank: "good
            // choice (line12 -3456)" stores "good choice" under 12.
            heard[std::stoul(row.substr(open + 5))] = words;
        }
    }
    return heard;
}

// Pitch (Hz) of every clearly voiced 40 ms frame, by normalised autocorrelation.
std::vector<double> voicedPitches(const std::vector<float>& x) {
    // 320 samples per frame (40 ms), moved on by 80 samples (10 ms), so neighbouring frames
    // overlap.
    const std::size_t frame = kPitchRate / 25, hop = kPitchRate / 100;
    // Lags of 20 to 106 samples, which limits the search to pitches from 400 Hz down to about 75
    // Hz.
    const std::size_t minLag = kPitchRate / 400, maxLag = kPitchRate / 75;
    double loudest = 0;
    std::vector<double> level;
    for (std::size_t s = 0; s + frame <= x.size(); s += hop) {
        double e = 0;
        for (std::size_t i = s; i < s + frame; ++i) e += x[i] * x[i];
        level.push_back(e);
        loudest = std::max(loudest, e);
    }
    std::vector<double> pitches;
    // Must step exactly as the loop above does, because f indexes the levels stored there.
    for (std::size_t f = 0, s = 0; s + frame <= x.size(); ++f, s += hop) {
        // Skips pauses and faint sounds, whose pitch would be noise.
        if (level[f] < 0.05 * loudest) continue;
        double bestR = 0;
        std::size_t bestLag = 0;
        for (std::size_t lag = minLag; lag <= maxLag; ++lag) {
            double xy = 0, xx = 0, yy = 0;
            // Both samples of a pair stay inside the frame; the longest lag still leaves 320 - 106
            // = 214 pairs.
            for (std::size_t i = s; i + lag < s + frame; ++i) {
                xy += x[i] * x[i + lag];
                xx += x[i] * x[i];
                yy += x[i + lag] * x[i + lag];
            }
            // Dividing by both energies makes the value independent of loudness, with 1 for a
            // perfect repeat. Digital silence gives 0 instead of dividing by zero.
            const double r = xx > 0 && yy > 0 ? xy / std::sqrt(xx * yy) : 0;
            if (r > bestR) {
                bestR = r;
                bestLag = lag;
            }
        }
        // Passing the threshold means a lag was found, so bestLag is not 0 here. A lag of 50
        // samples is 8000 / 50 = 160 Hz.
        if (bestR > 0.75) pitches.push_back(static_cast<double>(kPitchRate) / bestLag);
    }
    return pitches;
}

// Takes a copy because nth_element reorders its input. For an even count it returns the upper of
// the two middle values, and 0 for no values, which the pitch test rejects.
double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::nth_element(v.begin(), v.begin() + static_cast<long>(v.size() / 2), v.end());
    return v[v.size() / 2];
}

}  // namespace

TEST(VoiceLines, AreUnderstoodByASpeechRecogniser) {
    requireGenerated();
    const std::vector<Line> lines = voiceLines();
    ASSERT_FALSE(lines.empty());
    Scratch dir;
    const auto heard = recognise(lines, dir.path());
    std::size_t errors = 0, total = 0;
    std::string report, missed;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const auto it = heard.find(i);
        EXPECT_NE(it, heard.end()) << lines[i].name << " was not decoded";
        // A missing line is scored as if nothing was heard, so all its words count as errors.
        const std::string hyp = it == heard.end() ? "" : it->second;
        const auto said = words(lines[i].text);
        const Alignment a = align(said, words(hyp));
        errors += a.errors;
        total += said.size();
        report += "  " + lines[i].name + ": \"" + lines[i].text + "\" heard as \"" + hyp + "\"\n";
        // Lines without a single right word are listed in the report but do not fail the test by
        // themselves; only the overall rate does.
        if (a.matches == 0) missed += (missed.empty() ? "" : ", ") + lines[i].name;
    }
    ASSERT_GT(total, 0u);
    // Extra words heard count as errors too, so the rate can exceed 1.
    const double rate = static_cast<double>(errors) / static_cast<double>(total);
    std::cout << report << "word error rate " << rate << " (" << errors << " of " << total << " words)\n"
              << "lines not recognised at all: " << (missed.empty() ? "none" : missed) << "\n";
    RecordProperty("word_error_rate", std::to_string(rate));
    RecordProperty("not_recognised", missed);
    EXPECT_LE(rate, kMostWordErrors) << "lines not recognised at all: " << missed;
}

TEST(VoiceLines, TheMotherSpeaksLowerThanTheNarrator) {
    requireGenerated();
    std::map<std::string, std::vector<double>> pitches;
    for (const Line& line : voiceLines()) {
        const auto p = voicedPitches(decodedAt(line.name, kPitchRate));
        // Frames of all lines are pooled per speaker, so a long line weighs more than a short one.
        pitches[line.speaker].insert(pitches[line.speaker].end(), p.begin(), p.end());
    }
    const double narrator = median(pitches["narrator"]), mother = median(pitches["mother"]);
    std::cout << "median pitch: narrator " << narrator << " Hz, mother " << mother << " Hz\n";
    // A median of 0 means no voiced frame was found, and the ratio below would be meaningless.
    ASSERT_GT(narrator, 0);
    ASSERT_GT(mother, 0);
    // Twelve semitones double the frequency, so 2 semitones are a factor of about 1.122: with the
    // mother at 100 Hz the narrator must reach about 112.3 Hz.
    EXPECT_GE(12 * std::log2(narrator / mother), kSpeakersApart)
        << "narrator " << narrator << " Hz, mother " << mother << " Hz";
}
