#pragma once
// The eleven languages of the game: the index order every per-language table follows, the
// device-language tables and the per-language pictures.
//
//   0 Chinese  1 French  2 German  3 Spanish  4 Russian  5 Korean  6 Japanese  7 Dutch
//   8 Arabic   9 Hindi   10 English (and every other value)

#include <array>
#include <string>
#include <string_view>

namespace languages {

inline constexpr int kCount = 11;
inline constexpr int kEnglish = 10;

// The device language number used at launch: the 0-based position of the device's two-letter
// code in this table. Three entries carry a leading blank and so never match a device code.
inline constexpr std::array<const char*, 55> kDeviceCodes = {
    "ad", "af", "ar", "be", "bg", "bn", "bs", "ca", "cs", "da", "de", "el", "em", "en",
    "eo", "es", "et", "fa", "fi", "fr", "he", "hi", " hr", "hu", "id", "it", "ja", "ka",
    "kn", "ko", "lt", " lv", "mk", "mr", "nl", "no", "pa", "pl", "pt", "px", "ro", "ru",
    "sk", "sl", "sq", "sr", "sv", "ta", "te", " th", "tr", "uk", "ur", "vi", "zh",
};
// The number given to a code that is not in the table (it is also the number of "en").
inline constexpr int kUnknownDeviceNumber = 13;

// One row per language index: the device code that selects it (English has none: it serves
// every other code) and the start screen's title picture.
struct Language {
    const char* deviceCode;
    const char* titlePicture;
};
inline constexpr std::array<Language, kCount> kLanguages = {{
    {"zh", "title_Chinise.png"},
    {"fr", "title_French.png"},
    {"de", "title_German.png"},
    {"es", "title_Spanish.png"},
    {"ru", "title_Russian.png"},
    {"ko", "title_Korian.png"},
    {"ja", "title_Japanese.png"},
    {"nl", "title_Dutch.png"},
    {"ar", "title_Arabic.png"},
    {"hi", "title_Hindi.png"},
    {nullptr, "heading.png"},
}};

// Position of the code in kDeviceCodes, or 13.
int deviceLanguageNumber(std::string_view code);
// The language index of a device code: 0..9 for the ten listed languages, else 10.
int indexForDeviceCode(std::string_view code);
// Any value outside 0..10 reads as English.
int normalized(int languageId);
// The title picture; any value outside 0..10 gets English's.
const char* titlePicture(int languageId);
// "Language_%d.png" with i.
std::string pickerButtonImage(int i);
// The language as the host receives it: "0".."9", or "10" for every other index.
std::string hostText(int languageId);

// Reads the stored choice, else the device language (two-letter code from the platform).
// The launch rule: stored index, else the device language number. Sets LanguageID.
int chooseLaunchLanguage();
// The start screen's rule: stored index, else the device code mapped to 0..10. Sets LanguageID
// and logs which branch was taken.
int chooseStartScreenLanguage();

}  // namespace languages
