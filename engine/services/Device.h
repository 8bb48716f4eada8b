#pragma once
// Facts about the device the game runs on.

#include <string>

namespace engine::device {

// The device language as a lower-case two-letter code ("en", "fr", ...): the override when one
// is set, else the host's answer (Android), else the locale environment (LC_ALL, LC_MESSAGES,
// LANG: the first that is set), else "en". "C" and "POSIX" read as "en".
std::string languageCode();
// The --lang option; an empty code removes the override.
void setLanguageOverride(const std::string& code);
// What the Android host reports as the device language; empty when there is no host.
void setHostLanguage(const std::string& code);

// The two-letter code of a locale name such as "fr_FR.UTF-8"; empty when it names no language.
std::string languageFromLocale(const std::string& locale);

}  // namespace engine::device
