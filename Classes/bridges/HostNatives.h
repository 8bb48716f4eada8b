#pragma once
// What the host's native methods do. They arrive on the host's thread and touch only the stored
// settings, the view-scale globals, the log and the host's message box.

#include <string_view>

namespace hostnatives {

// The host's view scale: text to a whole number n (leading blanks and a sign allowed, digits up
// to the first other character; text that is no number gives 0, values beyond an int are held at
// its limits), ScalePixels = n + 1, IsScaleWithAnimation = true, log "%d View Scale".
void ScaleMyView(std::string_view text);
int parseViewScale(std::string_view text);

// A rewarded video became available / was shown: message box, then the stored flag (flushed).
void isAdColonyAdAvailable();
void AdColonyVideoShown();

// A message for the message-bridge kit. Read as JSON and dropped: the game registers no handler,
// so nothing reaches game code. Any text is harmless.
void CPPNativeCallHandler(std::string_view message);

}  // namespace hostnatives
