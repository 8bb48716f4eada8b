// Particle recipes: textures and particle-designer plists.
//
//   {"name": "ptex_star.png", "recipe": "particle_texture", "size": [64, 64],
//    "params": {"shape": "star"}}
//   {"name": "Explosion.plist", "recipe": "particle",
//    "params": {"preset": "explosion", "texture": "ptex_puff.png", "shape": "puff",
//               "textureSize": 64, "embed": true, "set": {"startColorRed": 1.0}}}
//
// A plist carries every key of the format; "set" overrides single values of the preset.

#include "Context.h"
#include "Generator.h"
#include "Plist.h"
#include "particles/Presets.h"
#include "particles/Textures.h"

#include <cmath>
#include <cstdio>
#include <stdexcept>

#include <zlib.h>

namespace assetgen {

namespace {

// Compresses the whole string in one deflate call, which works because the output buffer is sized
// for the worst case beforehand.
std::string gzip(const std::string& data) {
    // Zeroing the struct leaves the allocator pointers null, which tells zlib to use its own
    // allocation functions.
    z_stream z{};
    // windowBits 15 + 16 asks for the gzip wrapper; its header carries no time stamp.
    if (deflateInit2(&z, 9, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
        throw std::runtime_error("deflate init failed");
    }
    // deflateBound gives the largest size the data can reach, so Z_FINISH can complete in a single
    // call without a loop that refills the buffer.
    std::string out(deflateBound(&z, static_cast<uLong>(data.size())) + 32, '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    z.avail_in = static_cast<uInt>(data.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    const int rc = deflate(&z, Z_FINISH);
    out.resize(z.total_out);
    // The state is released before the result is checked, so a failed run frees it too.
    deflateEnd(&z);
    if (rc != Z_STREAM_END) throw std::runtime_error("deflate failed");
    return out;
}

// Turns every three bytes into four characters of six bits each and pads the last group with '='.
// "Man" becomes "TWFu", "Ma" becomes "TWE=" and "M" becomes "TQ=="; empty input gives an empty
// string.
std::string base64(const std::string& data) {
    static const char* table = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    std::size_t i = 0;
    for (; i + 2 < data.size(); i += 3) {
        // The casts to uint8_t matter because char may be signed: a byte of 0x80 or more would
        // otherwise be extended with ones and spoil the bits of its neighbours.
        const unsigned v = (unsigned(std::uint8_t(data[i])) << 16) |
                           (unsigned(std::uint8_t(data[i + 1])) << 8) | std::uint8_t(data[i + 2]);
        for (int k = 3; k >= 0; --k) out.push_back(table[(v >> (6 * k)) & 63]);
    }
    if (i < data.size()) {
        unsigned v = unsigned(std::uint8_t(data[i])) << 16;
        if (i + 1 < data.size()) v |= unsigned(std::uint8_t(data[i + 1])) << 8;
        out.push_back(table[(v >> 18) & 63]);
        out.push_back(table[(v >> 12) & 63]);
        out.push_back(i + 1 < data.size() ? table[(v >> 6) & 63] : '=');
        out.push_back('=');
    }
    return out;
}

// Whole numbers are written without a decimal point and others with at most four decimals,
// trailing zeros removed: -450 gives "-450" and 0.55 goes from "0.5500" to "0.55".
std::string real(double v) {
    if (std::fabs(v - std::round(v)) < 1e-9) return std::to_string(static_cast<long long>(std::round(v)));
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.4f", v);
    std::string s = buf;
    while (!s.empty() && s.back() == '0') s.pop_back();
    return s;
}

}  // namespace

ASSETGEN_FILE_RECIPE(particle_texture) {
    FileRecipe r;
    r.codeDir = "particles";
    // The picture is drawn at the asset's own width and height, so a size is required here. The
    // particle recipe below takes "textureSize" from its params instead.
    r.needsSize = true;
    r.run = [](const AssetSpec& spec, Context&) {
        const std::string shape = spec.params.value("shape", std::string("soft"));
        return std::vector<OutputFile>{
            {spec.name, particles::texturePng(shape, spec.width, spec.height)}};
    };
    return r;
}

ASSETGEN_FILE_RECIPE(particle) {
    FileRecipe r;
    r.codeDir = "particles";
    r.run = [](const AssetSpec& spec, Context&) {
        // A missing "preset" becomes an empty name, which preset() rejects with an exception.
        particles::Emitter e = particles::preset(spec.params.value("preset", std::string()));
        if (spec.params.contains("set")) {
            for (const auto& [key, value] : spec.params["set"].items()) {
                // The preset already holds every numeric key, so a key not found here is a
                // misspelling. Stopping is better than writing a plist in which the override has
                // no effect.
                if (!e.values.count(key)) {
                    throw std::runtime_error("\"" + key + "\" is not a particle key");
                }
                e.values[key] = value.get<double>();
            }
        }
        const std::string texture = spec.params.value("texture", std::string());
        if (texture.empty()) throw std::runtime_error("no texture named");

        std::string x = kPlistHead;
        auto key = [&](const std::string& k) { x += "\t<key>" + k + "</key>\n"; };
        // The config name is the file name up to its last dot, so "Explosion.plist" gives
        // "Explosion"; a name without a dot is kept whole.
        std::map<std::string, std::string> strings = {
            {"configName", spec.name.substr(0, spec.name.rfind('.'))},
            {"textureFileName", texture}};
        if (spec.params.value("embed", false)) {
            // The embedded picture is drawn afresh from "shape" and "textureSize", not read from
            // the file that "texture" names, so the manifest has to keep the two in step.
            const std::string png = particles::texturePng(
                spec.params.value("shape", std::string("soft")),
                spec.params.value("textureSize", 64), spec.params.value("textureSize", 64));
            strings["textureImageData"] = base64(gzip(png));
        }
        // Keys in name order, as the designers write them.
        std::map<std::string, std::string> all;
        for (const auto& [k, v] : e.values) {
            // These four keys are counts or codes and are written as integers. Rounding first
            // makes real() take its whole-number branch even if "set" gave a fraction.
            const bool integer = k == "maxParticles" || k == "emitterType" ||
                                 k == "blendFuncSource" || k == "blendFuncDestination";
            all[k] = integer ? "\t<integer>" + real(std::round(v)) + "</integer>\n"
                             : "\t<real>" + real(v) + "</real>\n";
        }
        // Strings join the numbers in one sorted map, so both kinds come out in a single name
        // order. Only the strings need escaping, since the numeric keys are fixed plain names.
        for (const auto& [k, v] : strings) all[k] = "\t<string>" + xmlEscape(v) + "</string>\n";
        for (const auto& [k, v] : all) {
            key(k);
            x += v;
        }
        x += kPlistTail;
        return std::vector<OutputFile>{{spec.name, x}};
    };
    return r;
}

}  // namespace assetgen
