#pragma once
// Where the mixed sound goes: the audio device, a recorder for tests, or nowhere (a headless run).

#include <cstddef>

namespace engine::audio {

// The most frames the recorder renders at once, and the silent output moves its tracks on at once
// (a track's end is settled at the end of each piece).
constexpr size_t kGameTimePieceFrames = 4096;

class Mixer;

class Backend {
public:
    virtual ~Backend() = default;
    // Starts pulling from the mixer; false when the output cannot be opened.
    virtual bool start(Mixer* mixer) = 0;
    virtual void stop() = 0;
    // The app leaves (true) or returns (false).
    virtual void setSuspended(bool suspended) = 0;
    // Advances game time (the recorder renders it, the silent output moves the tracks on; a device
    // plays in real time and ignores it).
    virtual void advance(double seconds) = 0;
    virtual const char* name() const = 0;
};

}  // namespace engine::audio
