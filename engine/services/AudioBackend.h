#pragma once
// Where the mixed sound goes: the audio device, or a recorder for headless runs and tests.

namespace engine::audio {

class Mixer;

class Backend {
public:
    virtual ~Backend() = default;
    // Starts pulling from the mixer; false when the output cannot be opened.
    virtual bool start(Mixer* mixer) = 0;
    virtual void stop() = 0;
    // The app leaves (true) or returns (false).
    virtual void setSuspended(bool suspended) = 0;
    // Advances game time (the recorder renders it; a device plays in real time and ignores it).
    virtual void advance(double seconds) = 0;
    virtual const char* name() const = 0;
};

}  // namespace engine::audio
