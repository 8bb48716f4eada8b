#pragma once
// The host's static methods the game calls, with their classes and JNI signatures.

#include <array>
#include <string_view>

namespace hostcalls {

// The host activity class, and the engine's own activity class (full-screen adverts).
inline constexpr char kHostClass[] = "com/zelvaro/pavolune/pavolune";
inline constexpr char kEngineActivityClass[] = "org/pavolune/engine/PavoluneActivity";

inline constexpr char kInstanceSignature[] = "()Lcom/zelvaro/pavolune/pavolune;";
inline constexpr char kStringSignature[] = "(Ljava/lang/String;)V";
inline constexpr char kVoidSignature[] = "()V";

struct Method {
    const char* className;
    const char* name;
    const char* signature;
    bool takesString;
};

inline constexpr Method kGetInstance{kHostClass, "getInstance", kInstanceSignature, false};
inline constexpr Method kShowMore{kHostClass, "showMore", kInstanceSignature, false};
inline constexpr Method kHideMore{kHostClass, "hideMore", kInstanceSignature, false};
inline constexpr Method kMainScreenTrue{kHostClass, "mainScreenTrue", kInstanceSignature, false};
inline constexpr Method kMainScreenFalse{kHostClass, "mainScreenFalse", kInstanceSignature, false};
inline constexpr Method kCallMultilang{kHostClass, "call_multilang", kStringSignature, true};
inline constexpr Method kShowInterstitialAd{kEngineActivityClass, "showInterstitialAd", kVoidSignature, false};

inline constexpr std::array<Method, 7> kAll = {kGetInstance,     kShowMore,      kHideMore,          kMainScreenTrue,
                                               kMainScreenFalse, kCallMultilang, kShowInterstitialAd};

// The table entry of a method name, or null.
constexpr const Method* find(std::string_view name) {
    for (const Method& m : kAll) {
        if (name == m.name) return &m;
    }
    return nullptr;
}

}  // namespace hostcalls
