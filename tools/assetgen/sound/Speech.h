#pragma once
// Spoken voice lines: who says them, the text as it is spoken, and the speech synthesisers.
//
// Every line is spoken by Festival with the HTS voice cmu_us_slt_arctic (a female US English
// voice) at its natural rate. The two speakers of the game differ in pitch and pace: the
// narrator who tells the child what to do speaks a little higher and brighter, the mother a
// little lower and slower. eSpeak NG speaks only a line that Festival cannot say.

#include "sound/Synth.h"

#include <string>

namespace assetgen {
class Context;
}

namespace assetgen::sound {

struct Speaker {
    const char* name;
    double semitones;   // pitch shift of the Festival voice (formants kept)
    double rate;        // speaking rate of the Festival voice, 1 = natural
    const char* espeakVoice;  // the fallback's voice, pitch and words per minute
    int espeakPitch;
    int espeakSpeed;
};

// The speaker of that name ("narrator", "mother"); null when there is none.
const Speaker* findSpeaker(const std::string& name);

// The text as the synthesiser should read it: digit strings one digit at a time ("911" is
// "9 1 1", as a phone number is said), a drawn-out "Uhhh" as "Uh", underscores and other
// symbols of file names as blanks, and no runs of blanks.
std::string speakableText(const std::string& text);

// Speaks the (speakable) text as the speaker, `pace` times the speaker's own rate: normalised,
// with the silence around it trimmed. Festival first; when it fails or stays silent, eSpeak NG,
// and the generator's log says so for `assetName`. Throws when neither can say the text.
Buffer speak(Context& ctx, const std::string& assetName, const std::string& text,
             const Speaker& speaker, double pace);

// The versions of the synthesisers and of the voice, for the cache key.
std::string speechStamp(Context& ctx);

}  // namespace assetgen::sound
