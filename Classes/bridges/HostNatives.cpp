/*
 * Receives calls from the host and turns them into stored values: the view scale goes into two
 * globals, the video advert's state into the user settings, and a bridge message is parsed and
 * dropped. Scale text goes through parseViewScale first, so ScaleMyView always has a valid int to
 * work with.
 */
#include "bridges/HostNatives.h"

#include <climits>
#include <cstdint>

#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "engine/services/HostBridge.h"
#include "engine/services/UserDefault.h"
#include "shell/Globals.h"
#include "shell/StoredKeys.h"

namespace hostnatives {

int parseViewScale(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) ++i;
    bool negative = false;
    // One sign at most is taken: "+-5" stops at the second sign and gives 0.
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    int64_t value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        // Held at 2147483648, one past INT_MAX, so that "-2147483648" still comes out exact and
        // value * 10 cannot overflow 64 bits however many digits follow.
        if (value > static_cast<int64_t>(INT_MAX) + 1) {
            value = static_cast<int64_t>(INT_MAX) + 1;
        }
    }
    if (negative) value = -value;
    if (value > INT_MAX) value = INT_MAX;
    if (value < INT_MIN) value = INT_MIN;
    return static_cast<int>(value);
}

void ScaleMyView(std::string_view text) {
    const int n = parseViewScale(text);
    // Adding 1 in 64 bits keeps INT_MAX from overflowing. "3" stores 4, and text without a number
    // stores 1.
    ScalePixels.store(static_cast<float>(static_cast<int64_t>(n) + 1));
    IsScaleWithAnimation.store(true);
    engine::log("%d View Scale", n);
}

void isAdColonyAdAvailable() {
    engine::HostBridge::instance().messageBox("AdColony ad Available", "AdColony ad Available");
    engine::UserDefault& store = engine::UserDefault::instance();
    store.setBoolForKey(keys::isAdColonyAdAvailable, true);
    store.flush();
}

void AdColonyVideoShown() {
    engine::HostBridge::instance().messageBox("AdColony Video Compelte", "AdColony Video Compelte");
    engine::UserDefault& store = engine::UserDefault::instance();
    // Clears the flag that isAdColonyAdAvailable raised.
    store.setBoolForKey(keys::isAdColonyAdAvailable, false);
    store.flush();
}

void CPPNativeCallHandler(std::string_view message) {
    // Parsed without exceptions; whatever it holds, no handler is registered for it.
    const nlohmann::json parsed = nlohmann::json::parse(message.begin(), message.end(), nullptr, false);
    (void)parsed;
}

}  // namespace hostnatives
