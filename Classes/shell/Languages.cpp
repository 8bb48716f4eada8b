#include "shell/Languages.h"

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
    for (size_t i = 0; i < kLanguageCodes.size(); ++i) {
        if (code == kLanguageCodes[i]) return static_cast<int>(i);
    }
    return kEnglish;
}

int normalized(int languageId) { return languageId >= 0 && languageId < kCount ? languageId : kEnglish; }

const char* titlePicture(int languageId) { return kTitlePictures[static_cast<size_t>(normalized(languageId))]; }

std::string pickerButtonImage(int i) { return "Language_" + std::to_string(i) + ".png"; }

std::string hostText(int languageId) { return std::to_string(normalized(languageId)); }

int chooseLaunchLanguage() {
    engine::UserDefault& store = engine::UserDefault::instance();
    if (store.getBoolForKey(keys::IsLocalAppLanguage)) {
        LanguageID = store.getIntegerForKey(keys::MyMultiLanguageID);
    } else {
        LanguageID = deviceLanguageNumber(engine::device::languageCode());
    }
    return LanguageID;
}

int chooseStartScreenLanguage() {
    engine::UserDefault& store = engine::UserDefault::instance();
    if (store.getBoolForKey(keys::IsLocalAppLanguage)) {
        LanguageID = store.getIntegerForKey(keys::MyMultiLanguageID);
        engine::log("LanguageID IsLocalAppLanguage true %d", LanguageID);
    } else {
        LanguageID = indexForDeviceCode(engine::device::languageCode());
        engine::log("LanguageID IsLocalAppLanguage false %d", LanguageID);
    }
    return LanguageID;
}

}  // namespace languages
