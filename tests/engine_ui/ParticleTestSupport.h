/*
 * Builds the input files for the particle tests in memory. A map of keys with raw plist values is
 * the common currency: tests copy the full set, replace or erase entries, and turn the result into
 * plist text. An embedded picture goes through gzip first and base64 second, and the outcome is
 * stored as one more value in the map.
 */
#pragma once
// Writing particle-designer plists for the tests.

#include <zlib.h>

#include <map>
#include <string>
#include <vector>

#include "UiTestSupport.h"

namespace uitest {

// Every key of the format with distinct values (gravity mode, a texture file).
inline std::map<std::string, std::string> allParticleKeys() {
    // Tests compare loaded configs with these numbers and derive others from them, such as 50
    // particles / 2 s = 25 a second, so changing a value here means changing those expectations
    // too.
    return {
        {"angle", "<real>90</real>"}, {"angleVariance", "<real>10</real>"},
        {"blendFuncDestination", "<integer>1</integer>"}, {"blendFuncSource", "<integer>770</integer>"},
        {"duration", "<real>-1</real>"}, {"emitterType", "<real>0</real>"},
        {"finishColorAlpha", "<real>0.1</real>"}, {"finishColorBlue", "<real>0.2</real>"},
        {"finishColorGreen", "<real>0.3</real>"}, {"finishColorRed", "<real>0.4</real>"},
        {"finishColorVarianceAlpha", "<real>0.01</real>"}, {"finishColorVarianceBlue", "<real>0.02</real>"},
        {"finishColorVarianceGreen", "<real>0.03</real>"}, {"finishColorVarianceRed", "<real>0.04</real>"},
        {"finishParticleSize", "<real>5</real>"}, {"finishParticleSizeVariance", "<real>1.5</real>"},
        {"gravityx", "<real>3</real>"}, {"gravityy", "<real>-40</real>"},
        {"maxParticles", "<real>50</real>"}, {"maxRadius", "<real>100</real>"},
        {"maxRadiusVariance", "<real>7</real>"}, {"minRadius", "<real>2</real>"},
        {"minRadiusVariance", "<real>0.5</real>"}, {"particleLifespan", "<real>2</real>"},
        {"particleLifespanVariance", "<real>0</real>"}, {"radialAccelVariance", "<real>4</real>"},
        {"radialAcceleration", "<real>-8</real>"}, {"rotatePerSecond", "<real>45</real>"},
        {"rotatePerSecondVariance", "<real>5</real>"}, {"rotationEnd", "<real>180</real>"},
        {"rotationEndVariance", "<real>20</real>"}, {"rotationStart", "<real>30</real>"},
        {"rotationStartVariance", "<real>3</real>"}, {"rotationIsDir", "<true/>"},
        {"sourcePositionVariancex", "<real>12</real>"}, {"sourcePositionVariancey", "<real>6</real>"},
        {"sourcePositionx", "<real>160</real>"}, {"sourcePositiony", "<real>240</real>"},
        {"speed", "<real>70</real>"}, {"speedVariance", "<real>9</real>"},
        {"startColorAlpha", "<real>1</real>"}, {"startColorBlue", "<real>0.9</real>"},
        {"startColorGreen", "<real>0.8</real>"}, {"startColorRed", "<real>0.7</real>"},
        {"startColorVarianceAlpha", "<real>0.05</real>"}, {"startColorVarianceBlue", "<real>0.06</real>"},
        {"startColorVarianceGreen", "<real>0.07</real>"}, {"startColorVarianceRed", "<real>0.08</real>"},
        {"startParticleSize", "<real>20</real>"}, {"startParticleSizeVariance", "<real>4</real>"},
        {"tangentialAccelVariance", "<real>2</real>"}, {"tangentialAcceleration", "<real>6</real>"},
        {"positionType", "<integer>2</integer>"}, {"textureFileName", "<string>spark.png</string>"},
    };
}

// Values are inserted as they stand, with no escaping, so a caller must pass well-formed XML
// including the tags. The map is sorted by key, which makes the text the same for equal maps
// whatever the order of insertion.
inline std::string plistOf(const std::map<std::string, std::string>& keys) {
    std::string out =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
        "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n<plist version=\"1.0\">\n<dict>\n";
    for (const auto& [k, v] : keys) out += "  <key>" + k + "</key>\n  " + v + "\n";
    return out + "</dict>\n</plist>\n";
}

inline std::vector<uint8_t> gzipBytes(const std::string& data) {
    // Zeroing the struct leaves the allocator hooks null, which tells zlib to use its own.
    z_stream zs{};
    // 15 is the largest window, and adding 16 makes zlib write a gzip header and trailer in place
    // of the zlib ones.
    deflateInit2(&zs, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
    // deflateBound depends on the settings of the stream, so it is asked after the init. The
    // buffer must hold the whole result because deflate is called once, with no loop to supply
    // more room.
    std::vector<uint8_t> out(deflateBound(&zs, uLong(data.size())) + 32);
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    zs.avail_in = uInt(data.size());
    zs.next_out = out.data();
    zs.avail_out = uInt(out.size());
    deflate(&zs, Z_FINISH);
    // Cuts the buffer from its upper bound down to the bytes really written.
    out.resize(zs.total_out);
    deflateEnd(&zs);
    return out;
}

inline std::string base64(const std::vector<uint8_t>& bytes) {
    static const char* table = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    size_t i = 0;
    // Three bytes become four characters of 6 bits, highest bits first. Bytes 77, 97, 110 give the
    // indexes 19, 22, 5, 46, which is "TWFu". Writing the test as i + 2 < size avoids the unsigned
    // wrap that size - 2 would have on short input; empty input gives an empty string.
    for (; i + 2 < bytes.size(); i += 3) {
        uint32_t v = uint32_t(bytes[i]) << 16 | uint32_t(bytes[i + 1]) << 8 | bytes[i + 2];
        for (int s = 18; s >= 0; s -= 6) out += table[(v >> s) & 63];
    }
    // One or two bytes are left over, and the output is padded to four characters: 77 alone gives
    // "TQ==", 77 and 97 give "TWE=".
    if (i < bytes.size()) {
        uint32_t v = uint32_t(bytes[i]) << 16 | (i + 1 < bytes.size() ? uint32_t(bytes[i + 1]) << 8 : 0);
        out += table[(v >> 18) & 63];
        out += table[(v >> 12) & 63];
        out += i + 1 < bytes.size() ? table[(v >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

}  // namespace uitest
