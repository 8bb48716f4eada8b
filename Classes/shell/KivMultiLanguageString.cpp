#include "shell/KivMultiLanguageString.h"

#include "engine/base/Log.h"
#include "engine/particles/PlistReader.h"
#include "shell/Globals.h"
#include "shell/Languages.h"

std::string KivMultiLanguageString(const std::string& key) {
    const std::optional<engine::PlistValue> table = engine::PlistReader::readFile("MultiLanguage.plist");
    const engine::PlistValue* entries = table && table->isDict() ? table->find(key) : nullptr;
    if (!entries || !entries->isArray() || entries->size() == 0) {
        engine::log("MultiLanguage: no text for \"%s\"", key.c_str());
        return key;
    }
    size_t index = static_cast<size_t>(languages::normalized(LanguageID));
    if (index >= entries->size()) index = entries->size() - 1;
    const std::string text = (*entries)[index].asString();
    engine::log("String %s", text.c_str());

    int position = -1;
    for (size_t i = 0; i < entries->size(); ++i) {
        if ((*entries)[i].isString() && (*entries)[i].asString() == text) {
            position = static_cast<int>(i);
            break;
        }
    }
    engine::log("LanguageID %d", position);
    return text;
}
