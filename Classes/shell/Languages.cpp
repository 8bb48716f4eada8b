/*
 * Turns a stored choice or a device code into the global LanguageID, and language values into
 * picture names and host text. A stored choice wins in both choose functions, which differ only in
 * their fallback and logging. LanguageID may therefore hold a number outside 0..10, so table
 * lookups go through normalized first.
 */
#include "shell/Languages.h"

#include <optional>

#include "engine/base/Log.h"
#include "engine/services/Device.h"
#include "engine/services/UserDefault.h"
#include "shell/Globals.h"
#include "shell/StoredKeys.h"

namespace languages {

int deviceLanguageNumber(std::string_view code) {
    for (size_t i = 0; i < kDeviceCodes.size(); ++i) {
        if (code == kDeviceCodes[i]) return static_cast<int>(i);
    }
    return kUnknownDeviceNumber;
}

int indexForDeviceCode(std::string_view code) {
    for (size_t i = 0; i < kLanguages.size(); ++i) {
        // The English row has a null code, and comparing a string_view with null is undefined,
        // hence the test before the comparison.
        if (kLanguages[i].deviceCode && code == kLanguages[i].deviceCode) return static_cast<int>(i);
    }
    return kEnglish;
}

int normalized(int languageId) { return languageId >= 0 && languageId < kCount ? languageId : kEnglish; }

const char* titlePicture(int languageId) {
    return kLanguages[static_cast<size_t>(normalized(languageId))].titlePicture;
}

std::string pickerButtonImage(int i) { return "Language_" + std::to_string(i) + ".png"; }

std::string hostText(int languageId) { return std::to_string(normalized(languageId)); }

namespace {

// The index the player chose inside the game, or nothing when no choice was ever made.
std::optional<int> storedChoice() {
    engine::UserDefault& store = engine::UserDefault::instance();
    // The flag has to be checked first: an index that was never written reads as 0, which is also
    // the valid index of Chinese.
    if (!store.getBoolForKey(keys::IsLocalAppLanguage)) return std::nullopt;
    return store.getIntegerForKey(keys::MyMultiLanguageID);
}

}  // namespace

int chooseLaunchLanguage() {
    const std::optional<int> stored = storedChoice();
    // The fallback is a position in the 55-entry table, not a language index: "fr" gives 19 here
    // but 1 in chooseStartScreenLanguage.
    LanguageID = stored ? *stored : deviceLanguageNumber(engine::device::languageCode());
    return LanguageID;
}

int chooseStartScreenLanguage() {
    const std::optional<int> stored = storedChoice();
    LanguageID = stored ? *stored : indexForDeviceCode(engine::device::languageCode());
    if (stored) {
        engine::log("LanguageID IsLocalAppLanguage true %d", LanguageID);
    } else {
        engine::log("LanguageID IsLocalAppLanguage false %d", LanguageID);
    }
    return LanguageID;
}

}  // namespace languages
