/*
 * Settles the game's language from two stored codes, override and host, and then the environment.
 * Each source passes through languageFromLocale(), so the answers share one form. A mutex guards
 * the stored codes, which setters and readers may reach from different threads.
 */
#include "engine/services/Device.h"

#include <cctype>
#include <cstdlib>
#include <mutex>

namespace engine::device {
namespace {

std::mutex& mutex() {
    static std::mutex m;
    return m;
}
std::string& overrideCode() {
    static std::string code;
    return code;
}
std::string& hostCode() {
    static std::string code;
    return code;
}

}  // namespace

std::string languageFromLocale(const std::string& locale) {
    if (locale.empty()) return {};
    // Must come before the letter scan, which would reduce "C.UTF-8" to the single letter "c" and
    // reject it as too short.
    if (locale == "C" || locale == "POSIX" || locale.rfind("C.", 0) == 0) return "en";
    std::string code;
    for (char c : locale) {
        // Stops at the first character that is not a letter: "fr_FR.UTF-8" gives "fr" and "PT-br"
        // gives "pt".
        if (!std::isalpha(static_cast<unsigned char>(c))) break;
        code.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    }
    if (code.size() < 2) return {};
    // A three-letter code ("kok", "fil") names another language than its first two letters do:
    // it stays whole, so that it matches no two-letter code.
    return code;
}

std::string languageCode() {
    {
        std::lock_guard<std::mutex> lock(mutex());
        if (!overrideCode().empty()) return overrideCode();
        if (!hostCode().empty()) return hostCode();
    }
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value && *value) {
            std::string code = languageFromLocale(value);
            // The first variable with a value decides, even when it names no language; later ones
            // are then not tried.
            return code.empty() ? "en" : code;
        }
    }
    return "en";
}

void setLanguageOverride(const std::string& code) {
    std::lock_guard<std::mutex> lock(mutex());
    // Text that names no language is stored as empty, which removes the override just as an empty
    // code does.
    overrideCode() = languageFromLocale(code);
}

void setHostLanguage(const std::string& code) {
    std::lock_guard<std::mutex> lock(mutex());
    hostCode() = languageFromLocale(code);
}

}  // namespace engine::device
