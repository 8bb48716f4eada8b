#include "sound/Speech.h"

#include "Cache.h"
#include "Context.h"
#include "sound/PitchShift.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <mutex>
#include <stdexcept>

namespace assetgen::sound {

namespace {

constexpr const char* kFestivalVoice = "voice_cmu_us_slt_arctic_hts";

// The narrator speaks a little above the voice's own pitch, brighter for a child's ear; the
// mother a little below it and slower, warmer and calmer.
constexpr Speaker kSpeakers[] = {
    {.name = "narrator", .semitones = 1.5, .rate = 1.0,
     .espeakVoice = "en-us+f4", .espeakPitch = 70, .espeakSpeed = 150},
    {.name = "mother", .semitones = -2.0, .rate = 0.94,
     .espeakVoice = "en-us+f2", .espeakPitch = 52, .espeakSpeed = 145},
};

// A speech synthesiser's output counts as speech when it has at least this peak and length.
constexpr double kAudiblePeak = 0.02;
constexpr double kShortestSpeech = 0.15;  // seconds

bool isAudible(const Buffer& b) {
    float top = 0;
    for (float s : b.samples) top = std::max(top, std::fabs(s));
    return top >= kAudiblePeak && b.seconds() >= kShortestSpeech;
}

std::string number(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", v);
    return text;
}

std::string firstLine(const std::string& s) { return s.substr(0, s.find('\n')); }

// Festival's Scheme: every utterance of the line's text file into one wave. The text is read
// from its file, never from a command line, so no text can become a Scheme expression.
constexpr const char* kSayLine = R"((set! line_wave nil)
(set! tts_hooks
      (list utt.synth
            (lambda (utt)
              (if line_wave
                  (wave.append line_wave (utt.wave utt))
                  (set! line_wave (utt.wave utt)))
              utt)))
(tts_file line_text nil)
(if line_wave (wave.save line_wave line_out 'riff))
)";

// A Scheme string literal.
std::string quoted(const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\') out.push_back('\\');
        out.push_back(c);
    }
    return out + "\"";
}

Buffer festival(Context& ctx, const std::string& text, const Speaker& speaker, double pace) {
    TempDir tmp(ctx.makeTempDir());
    const std::string in = tmp.file("line.txt"), wav = tmp.file("line.wav"), script = tmp.file("say.scm");
    writeFileAtomic(in, text + "\n");
    writeFileAtomic(script, kSayLine);
    // A small heap: Festival's default one costs more to set up than a short line to speak.
    ctx.run({"festival", "--heap", "1000000", "-b", std::string("(") + kFestivalVoice + ")",
             "(set! hts_engine_params (cons (list \"-r\" " + number(speaker.rate * pace) + ") hts_engine_params))",
             "(set! line_text " + quoted(in) + ")", "(set! line_out " + quoted(wav) + ")", script});
    Buffer b = decodeWav(readFile(wav));
    if (isAudible(b)) shiftPitch(b, speaker.semitones);
    return b;
}

Buffer espeak(Context& ctx, const std::string& text, const Speaker& speaker, double pace) {
    TempDir tmp(ctx.makeTempDir());
    const std::string wav = tmp.file("line.wav");
    const int speed = static_cast<int>(std::lround(speaker.espeakSpeed * pace));
    ctx.run({"espeak-ng", "-v", speaker.espeakVoice, "-p", std::to_string(speaker.espeakPitch),
             "-s", std::to_string(speed), "-a", "160", "-w", wav, "--", text});
    return decodeWav(readFile(wav));
}

void logFallback(const std::string& assetName, const std::string& why) {
    static std::mutex mutex;
    std::lock_guard<std::mutex> lock(mutex);
    std::fprintf(stderr, "assetgen: %s: Festival could not say the line (%s); spoken by espeak-ng\n",
                 assetName.c_str(), why.c_str());
}

bool isWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '\''; }

bool isH(char c) { return c == 'h' || c == 'H'; }

// Whether only h's follow position `i` up to the end of its word.
bool endsInHs(const std::string& text, std::size_t i) {
    while (i < text.size() && isH(text[i])) ++i;
    return i == text.size() || !std::isalpha(static_cast<unsigned char>(text[i]));
}

}  // namespace

const Speaker* findSpeaker(const std::string& name) {
    for (const Speaker& s : kSpeakers) {
        if (name == s.name) return &s;
    }
    return nullptr;
}

std::string speakableText(const std::string& text) {
    std::string out;
    auto blank = [&] {
        if (!out.empty() && out.back() != ' ') out.push_back(' ');
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const auto u = static_cast<unsigned char>(c);
        const bool prevDigit = i > 0 && std::isdigit(static_cast<unsigned char>(text[i - 1]));
        if (std::isdigit(u)) {
            if (prevDigit) blank();
            out.push_back(c);
        } else if (isH(c) && i > 0 && isH(text[i - 1]) && endsInHs(text, i)) {
            continue;  // "Uhhh", "Ohh": drawn out in writing, said as "Uh", "Oh"
        } else if (u >= 0x80 || std::isalpha(u) || c == '\'') {
            out.push_back(c);
        } else if (c == '-' && i > 0 && i + 1 < text.size() && isWordChar(text[i - 1]) &&
                   isWordChar(text[i + 1])) {
            out.push_back(c);  // "T-shirt"
        } else if (c == ',' || c == '.' || c == '!' || c == '?' || c == ';' || c == ':') {
            while (!out.empty() && out.back() == ' ') out.pop_back();
            if (!out.empty()) out.push_back(c);
            blank();
        } else {
            blank();
        }
    }
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

Buffer speak(Context& ctx, const std::string& assetName, const std::string& text,
             const Speaker& speaker, double pace) {
    Buffer b;
    std::string why = "it stayed silent";
    try {
        b = festival(ctx, text, speaker, pace);
    } catch (const std::exception& e) {
        why = firstLine(e.what());
    }
    if (!isAudible(b)) {
        logFallback(assetName, why);
        b = espeak(ctx, text, speaker, pace);
        if (!isAudible(b)) throw std::runtime_error("neither Festival nor espeak-ng can say \"" + text + "\"");
    }
    normalise(b, 0.8);
    trimSilence(b, 0.01, 0.04);
    return b;
}

std::string speechStamp(Context& ctx) {
    static std::once_flag once;
    static std::string stamp;
    std::call_once(once, [&] {
        const std::string festivalVersion = firstLine(ctx.run({"festival", "--version"}));
        // The voice's model file decides every line: its contents are part of the stamp.
        const std::string params =
            ctx.run({"festival", "--heap", "1000000", "-b", std::string("(") + kFestivalVoice + ")", "(print hts_engine_params)"});
        const std::string key = "(\"-m\" \"";
        const auto at = params.find(key);
        if (at == std::string::npos) throw std::runtime_error("Festival has no voice " + std::string(kFestivalVoice));
        const auto from = at + key.size();
        const std::string model = params.substr(from, params.find('"', from) - from);
        stamp = festivalVersion + "|" + hashFile(model) + "|" + firstLine(ctx.run({"espeak-ng", "--version"}));
    });
    return stamp;
}

}  // namespace assetgen::sound
