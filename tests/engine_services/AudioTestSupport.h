#pragma once
// Sound files made by ffmpeg for the audio tests.

#include <cstdlib>
#include <string>

#include "engine_services/ServiceTestSupport.h"

namespace servicetest {

// Writes a sine tone of `seconds` to `path` (format from the extension); true on success.
inline bool makeTone(const std::string& path, double seconds, int frequency = 440, const std::string& extra = "") {
    std::string cmd = "ffmpeg -nostdin -hide_banner -loglevel error -y -f lavfi -i \"sine=frequency=" +
                      std::to_string(frequency) + ":duration=" + std::to_string(seconds) + "\" " + extra + " \"" +
                      path + "\" >/dev/null 2>&1";
    return std::system(cmd.c_str()) == 0;
}

}  // namespace servicetest
