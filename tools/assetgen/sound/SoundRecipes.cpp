// Sound recipes: spoken voice lines, synthesised effects and the background music.
//
//   {"name": "Let me call 911.mp3", "recipe": "voice", "params": {"text": "Let me call 9 1 1"}}
//   {"name": "spray.mp3", "recipe": "effect", "params": {"effect": "spray", "loop": true}}
//   {"name": "BG.mp3", "recipe": "music", "params": {"beat": 0.6}}

#include "Cache.h"
#include "Context.h"
#include "Generator.h"
#include "sound/Effects.h"
#include "sound/Encode.h"
#include "sound/Music.h"

#include <algorithm>
#include <stdexcept>

namespace assetgen {

namespace {

// The spoken text: the "text" param, or the file name without its extension. The mother's
// lines use a lower, warmer voice ("voice", "pitch", "speed" params).
std::string spokenText(const AssetSpec& spec) {
    if (spec.params.contains("text")) return spec.params["text"].get<std::string>();
    const auto dot = spec.name.rfind('.');
    return spec.name.substr(0, dot);
}

sound::Buffer speak(Context& ctx, const std::string& text, const std::string& voice, int pitch,
                    int speed) {
    TempDir tmp(ctx.makeTempDir());
    const std::string wav = tmp.file("voice.wav");
    ctx.run({"espeak-ng", "-v", voice, "-p", std::to_string(pitch), "-s", std::to_string(speed),
             "-a", "160", "-w", wav, text});
    sound::Buffer b = sound::decodeWav(readFile(wav));
    sound::trimSilence(b, 0.01, 0.04);
    return b;
}

constexpr double kVoiceLimit = 3.6;  // seconds; every voice line stays under four

}  // namespace

ASSETGEN_FILE_RECIPE(voice) {
    FileRecipe r;
    r.codeDir = "sound";
    r.cost = 3;
    r.toolStamp = [](Context& ctx) { return sound::speechStamp(ctx) + sound::encoderStamp(ctx); };
    r.run = [](const AssetSpec& spec, Context& ctx) {
        const std::string text = spokenText(spec);
        if (text.empty()) throw std::runtime_error("nothing to say");
        const std::string voice = spec.params.value("voice", std::string("en-us+f4"));
        const int pitch = spec.params.value("pitch", 70);
        int speed = spec.params.value("speed", 150);
        sound::Buffer b = speak(ctx, text, voice, pitch, speed);
        // A line that runs long is spoken again a little faster.
        for (int tries = 0; b.seconds() > kVoiceLimit && tries < 3; ++tries) {
            speed = std::min(320, static_cast<int>(speed * b.seconds() / kVoiceLimit) + 8);
            b = speak(ctx, text, voice, pitch, speed);
        }
        if (b.seconds() > kVoiceLimit) throw std::runtime_error("the line is too long to say");
        sound::normalise(b, 0.8);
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
