#pragma once
// The keyed text lookup: "MultiLanguage.plist" maps English phrases to arrays of eleven
// translations in the language index order.

#include <string>

// The text for the key in the current language (LanguageID). The table is parsed once and read
// again whenever its file changes.
// Any index outside 0..10 reads the English entry. A key that is not in the table (or a table
// that cannot be read) gives the key itself, with one log line.
std::string KivMultiLanguageString(const std::string& key);
