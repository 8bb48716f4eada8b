// Sound recipes: spoken voice lines, synthesised effects and the background music.
//
//   {"name": "Let me call 911.mp3", "recipe": "voice", "params": {"text": "Let me call 911"}}
//   {"name": "push.mp3", "recipe": "voice", "params": {"voice": "mother", "window": 1.0}}
//   {"name": "uhhh.mp3", "recipe": "voice", "params": {"voice": "mother", "pace": 0.6}}
//   {"name": "spray.mp3", "recipe": "effect", "params": {"effect": "spray", "loop": true}}
//   {"name": "BG.mp3", "recipe": "music", "params": {"beat": 0.6}}

#include "Cache.h"
#include "Context.h"
#include "Generator.h"
#include "sound/Effects.h"
#include "sound/Encode.h"
#include "sound/Music.h"
#include "sound/Speech.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>

namespace assetgen {

namespace {

// The spoken text: the "text" param, or the file name without its extension.
std::string spokenText(const AssetSpec& spec) {
    if (spec.params.contains("text")) return spec.params["text"].get<std::string>();
    const auto dot = spec.name.rfind('.');
    return spec.name.substr(0, dot);
}

// A voice line is an instruction for a small child: short, whatever its scene.
constexpr double kLongestLine = 4.0;  // seconds
// A line longer than its scene allows may be spoken this much faster, no more: beyond it the
// words blur for a child, and the line is refused instead.
constexpr double kFastestPace = 1.12;

// The encoders' priming and padding frames lengthen a sound by up to this much.
constexpr double kEncodingSlack = 0.06;  // seconds

// Speaks the line at its speaker's natural pace (or the slower "pace" of a drawn-out sound), a
// little faster only when the scene needs it (its "window": the seconds until the scene plays
// its next line or stops the sound).
sound::Buffer sayWithin(Context& ctx, const AssetSpec& spec, const std::string& text,
                        const sound::Speaker& speaker, double window) {
    const double natural = spec.params.value("pace", 1.0);
    if (!(natural >= 0.5 && natural <= 1.0)) throw std::runtime_error("\"pace\" only slows a line down: 0.5 to 1");
    window -= kEncodingSlack;
    double pace = natural;
    sound::Buffer b = sound::speak(ctx, spec.name, text, speaker, pace);
    for (int tries = 0; b.seconds() > window && pace < natural * kFastestPace && tries < 3; ++tries) {
        pace = std::min(natural * kFastestPace, pace * b.seconds() / window * 1.02);
        b = sound::speak(ctx, spec.name, text, speaker, pace);
    }
    if (b.seconds() > window) {
        char why[160];
        std::snprintf(why, sizeof why, "the line takes %.2f s even spoken faster; its scene allows %.2f s",
                      b.seconds() + kEncodingSlack, window + kEncodingSlack);
        throw std::runtime_error(why);
    }
    return b;
}

}  // namespace

ASSETGEN_FILE_RECIPE(voice) {
    FileRecipe r;
    r.codeDir = "sound";
    r.cost = 4;
    r.toolStamp = [](Context& ctx) { return sound::speechStamp(ctx) + sound::encoderStamp(ctx); };
    r.run = [](const AssetSpec& spec, Context& ctx) {
        const std::string text = sound::speakableText(spokenText(spec));
        if (text.empty()) throw std::runtime_error("nothing to say");
        const std::string who = spec.params.value("voice", std::string("narrator"));
        const sound::Speaker* speaker = sound::findSpeaker(who);
        if (!speaker) throw std::runtime_error("no speaker \"" + who + "\"");
        const double window = std::min(kLongestLine, spec.params.value("window", kLongestLine));
        sound::Buffer b = sayWithin(ctx, spec, text, *speaker, window);
        sound::fadeEdges(b, 0.005, 0.03);
        return std::vector<OutputFile>{{spec.name, sound::encodeFor(ctx, spec.name, b, false)}};
    };
    return r;
}

ASSETGEN_FILE_RECIPE(effect) {
    FileRecipe r;
    r.codeDir = "sound";
    r.cost = 2;
    r.toolStamp = [](Context& ctx) { return sound::encoderStamp(ctx); };
    r.run = [](const AssetSpec& spec, Context& ctx) {
        sound::EffectShape shape;
        shape.kind = spec.params.value("effect", std::string());
        shape.seed = spec.params.value("seed", 1u);
        shape.pitch = spec.params.value("pitch", 1.0);
        // The manifest says which effects the game loops; the design must agree.
        if (spec.params.value("loop", false) != sound::effectLoops(shape.kind)) {
            throw std::runtime_error(sound::effectLoops(shape.kind)
                                         ? "the effect loops: mark it \"loop\": true"
                                         : "the effect does not loop");
        }
        const sound::Buffer b = sound::synthesiseEffect(shape);
        return std::vector<OutputFile>{{spec.name, sound::encodeFor(ctx, spec.name, b, false)}};
    };
    return r;
}

ASSETGEN_FILE_RECIPE(music) {
    FileRecipe r;
    r.codeDir = "sound";
    r.cost = 10;
    r.toolStamp = [](Context& ctx) { return sound::encoderStamp(ctx); };
    r.run = [](const AssetSpec& spec, Context& ctx) {
        const double beat = spec.params.value("beat", 0.6);
        const sound::Buffer b = sound::musicBoxLullaby(beat);
        if (b.seconds() < 20.0) throw std::runtime_error("the music loop is shorter than 20 s");
        return std::vector<OutputFile>{{spec.name, sound::encodeFor(ctx, spec.name, b, true)}};
    };
    return r;
}

}  // namespace assetgen
