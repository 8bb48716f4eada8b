/*
 * Turns a sample buffer into the bytes of a sound file, choosing the format by the name's ending.
 * WAV comes straight from encodeWav, while MP3 and M4A pass through ffmpeg by way of files in a
 * temporary directory. encoderStamp identifies that ffmpeg for cache keys.
 */
#include "sound/Encode.h"

#include "Cache.h"
#include "Context.h"

#include <mutex>
#include <stdexcept>

namespace assetgen::sound {

namespace {

bool endsWith(const std::string& s, const std::string& suffix) {
    return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// Without a line break, find gives npos and the whole string is returned.
std::string firstLine(const std::string& s) { return s.substr(0, s.find('\n')); }

}  // namespace

std::string encodeFor(Context& ctx, const std::string& name, const Buffer& b, bool music) {
    const std::string wav = encodeWav(b);
    if (endsWith(name, ".wav")) return wav;
    std::vector<std::string> codec;
    std::string ext;
    if (endsWith(name, ".mp3")) {
        ext = "mp3";
        codec = {"-c:a", "libmp3lame", "-b:a", music ? "128k" : "96k", "-f", "mp3"};
    } else if (endsWith(name, ".m4a")) {
        ext = "m4a";
        codec = {"-c:a", "aac", "-b:a", music ? "128k" : "96k", "-f", "ipod"};
    } else {
        throw std::runtime_error("no encoder for the file type of " + name);
    }
    TempDir tmp(ctx.makeTempDir());
    const std::string in = tmp.file("in.wav"), out = tmp.file("out." + ext);
    writeFileAtomic(in, wav);
    std::vector<std::string> argv = {"ffmpeg", "-nostdin", "-hide_banner", "-loglevel", "error",
                                     "-y", "-threads", "1", "-i", in, "-map_metadata", "-1",
                                     "-fflags", "+bitexact", "-flags:a", "+bitexact"};
    // ffmpeg applies options to the next file named, so the codec settings have to stand between
    // the input and the output path.
    argv.insert(argv.end(), codec.begin(), codec.end());
    argv.push_back(out);
    ctx.run(argv);
    return readFile(out);
}

std::string encoderStamp(Context& ctx) {
    static std::once_flag once;
    static std::string stamp;
    // Runs ffmpeg once per process. If that run throws, the flag stays unset and the next call
    // tries again.
    std::call_once(once, [&] { stamp = firstLine(ctx.run({"ffmpeg", "-hide_banner", "-version"})); });
    return stamp;
}

}  // namespace assetgen::sound
