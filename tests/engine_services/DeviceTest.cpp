/*
 * Checks how the device language is chosen: an override first, then the language given by the
 * host, then the locale variables of the environment. Both settings and the environment belong to
 * the whole process, so tests that touch them first create a LocaleEnv, which starts them from
 * unset variables and cleans up when it goes out of scope.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/services/Device.h"

namespace {

// Sets the locale variables for one test and restores them afterwards.
class LocaleEnv {
public:
    LocaleEnv() {
        for (const char* n : kNames) {
            const char* v = std::getenv(n);
            // The value is copied before unsetenv, which may invalidate the pointer from getenv.
            // The flag keeps a variable that was set but empty apart from one that was not set.
            saved_.emplace_back(v ? v : "", v != nullptr);
            unsetenv(n);
        }
    }
    ~LocaleEnv() {
        for (size_t i = 0; i < saved_.size(); ++i) {
            if (saved_[i].second) {
                setenv(kNames[i], saved_[i].first.c_str(), 1);
            } else {
                unsetenv(kNames[i]);
            }
        }
        engine::device::setLanguageOverride("");
        engine::device::setHostLanguage("");
    }
    void set(const char* name, const char* value) { setenv(name, value, 1); }

private:
    // saved_ is filled in this order and restored by index, so the two must stay parallel.
    static constexpr const char* kNames[3] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    std::vector<std::pair<std::string, bool>> saved_;
};

TEST(Device, LocaleNamesGiveTwoLetterCodes) {
    struct Case {
        const char* locale;
        const char* code;
    };
    // Covers names with and without region or encoding, upper case folded to lower, and
    // three-letter codes kept whole.
    for (Case c : {Case{"fr_FR.UTF-8", "fr"}, Case{"de_DE", "de"}, Case{"zh_CN.GB2312", "zh"}, Case{"C", "en"},
                   Case{"POSIX", "en"}, Case{"C.UTF-8", "en"}, Case{"ja", "ja"}, Case{"EN_us", "en"},
                   Case{"x", ""}, Case{"", ""}, Case{"_", ""}, Case{"kok_IN", "kok"}, Case{"fil_PH.UTF-8", "fil"}}) {
        EXPECT_EQ(engine::device::languageFromLocale(c.locale), c.code) << c.locale;
    }
}

TEST(Device, FirstSetLocaleVariableWins) {
    LocaleEnv env;
    EXPECT_EQ(engine::device::languageCode(), "en");
    env.set("LANG", "es_ES.UTF-8");
    EXPECT_EQ(engine::device::languageCode(), "es");
    env.set("LC_MESSAGES", "ru_RU.UTF-8");
    EXPECT_EQ(engine::device::languageCode(), "ru");
    env.set("LC_ALL", "ko_KR.UTF-8");
    EXPECT_EQ(engine::device::languageCode(), "ko");
    env.set("LC_ALL", "");  // empty counts as unset
    EXPECT_EQ(engine::device::languageCode(), "ru");
    // "C" is a choice of its own and gives "en"; the search does not go on to LANG, which still
    // says Spanish.
    env.set("LC_MESSAGES", "C");
    EXPECT_EQ(engine::device::languageCode(), "en");
}

TEST(Device, OverrideBeatsHostBeatsEnvironment) {
    LocaleEnv env;
    env.set("LANG", "nl_NL.UTF-8");
    engine::device::setHostLanguage("hi");
    EXPECT_EQ(engine::device::languageCode(), "hi");
    engine::device::setLanguageOverride("AR");
    EXPECT_EQ(engine::device::languageCode(), "ar");
    engine::device::setLanguageOverride("");
    engine::device::setHostLanguage("");
    EXPECT_EQ(engine::device::languageCode(), "nl");
}

}  // namespace
