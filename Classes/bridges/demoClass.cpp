/*
 * Passes game requests to the host by looking up or naming an entry of the hostcalls table and
 * giving its class, name and signature to HostBridge. The named methods use fixed entries, while
 * callHost searches by name and checks that the argument form fits before calling.
 */
#include "bridges/demoClass.h"

#include "bridges/HostCalls.h"
#include "engine/base/Log.h"
#include "engine/platform/Platform.h"
#include "engine/services/HostBridge.h"

namespace {

void call(const hostcalls::Method& m) {
    engine::HostBridge::instance().callStaticVoidMethod(m.className, m.name, m.signature);
}

void call(const hostcalls::Method& m, const std::string& arg) {
    engine::HostBridge::instance().callStaticVoidMethod(m.className, m.name, m.signature, arg);
}

}  // namespace

void demoClass::KivPromotion_ShowMoreButton() { call(hostcalls::kShowMore); }

void demoClass::KivPromotion_HideMoreButton() { call(hostcalls::kHideMore); }

void demoClass::KivPromotion_ShowHomeScreenPopup(bool onStartScreen) {
    call(onStartScreen ? hostcalls::kMainScreenTrue : hostcalls::kMainScreenFalse);
}

void demoClass::My_LanguageCodeIs(int languageNumber) {
    // The host method's signature takes a string, so language 3 is sent as "3".
    call(hostcalls::kCallMultilang, std::to_string(languageNumber));
}

void demoClass::ShowFullScreenAd() { call(hostcalls::kShowInterstitialAd); }

void demoClass::getInstance() {
    engine::log("Open Web View......");
    call(hostcalls::kGetInstance);
    engine::log("Back Key Click");
    // In the desktop window there is no host activity: its exit page is the end of the game.
    if (!engine::platform::isHeadless() && !engine::HostBridge::instance().hasHandler()) {
        engine::platform::requestQuit();
    }
}

// Leaves out the quit check that getInstance makes after the same host call.
void demoClass::callGetInstanceOnly() { call(hostcalls::kGetInstance); }

void demoClass::callHost(const std::string& method) {
    const hostcalls::Method* m = hostcalls::find(method);
    // An entry that takes a string is refused here, because calling it without one would not match
    // its JNI signature.
    if (!m || m->takesString) {
        engine::log("no host method %s without an argument", method.c_str());
        return;
    }
    // Sent through getInstance() so that a call by name also gets its log lines and quit check.
    if (method == hostcalls::kGetInstance.name) {
        getInstance();
        return;
    }
    call(*m);
}

void demoClass::callHost(const std::string& method, const std::string& arg) {
    const hostcalls::Method* m = hostcalls::find(method);
    if (!m || !m->takesString) {
        engine::log("no host method %s with an argument", method.c_str());
        return;
    }
    call(*m, arg);
}
