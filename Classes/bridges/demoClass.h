#pragma once
// The game's front for the host activity's static methods. Every call is fire-and-forget and
// made on the game thread; a missing class or method only logs the failed lookup.

#include <string>

class demoClass {
public:
    // The cross-promotion ("more games") button.
    static void KivPromotion_ShowMoreButton();
    static void KivPromotion_HideMoreButton();
    // The home-screen popup: mainScreenTrue on the start screen, mainScreenFalse elsewhere.
    static void KivPromotion_ShowHomeScreenPopup(bool onStartScreen);
    // Tells the host the game's language as decimal text.
    static void My_LanguageCodeIs(int languageNumber);
    // A full-screen advert request.
    static void ShowFullScreenAd();
    // The host's exit page. In the desktop window it closes the game.
    static void getInstance();
    // The host's getInstance call alone: the desktop window does not read it as the end of the
    // game. A minigame's Back key makes it after popping back to the picker, where play goes on.
    static void callGetInstanceOnly();

    // Any method of the host table by name ("showMore", "mainScreenTrue", ...); call_multilang
    // takes its text through the second form. Unknown names log one line and call nothing.
    static void callHost(const std::string& method);
    static void callHost(const std::string& method, const std::string& arg);
};
