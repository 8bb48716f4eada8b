#pragma once
// Image menu items created in one call.

#include <string>

#include "engine/ui/MenuItem.h"
#include "toolkit/KivNodeAccessors.h"

class KivButtonImage : public engine::MenuItemImage, public KivNodeAccessors<KivButtonImage> {
public:
    // An item showing `normal` (and `selected` while pressed) that calls the callback with
    // itself when tapped (see engine::MenuItemImage for an image that cannot be loaded).
    static KivButtonImage* imageAdd(const std::string& normal, const std::string& selected,
                                    engine::MenuCallback callback);
    // The same calling a member function of the target.
    template <class Target>
    static KivButtonImage* imageAdd(const std::string& normal, const std::string& selected, Target* target,
                                    void (Target::*callback)(engine::Ref*)) {
        return imageAdd(normal, selected, [target, callback](engine::Ref* sender) { (target->*callback)(sender); });
    }

    // Replaces the normal image by a new sprite of the file (nothing when it cannot be loaded).
    void changeNormalImage(const std::string& file);
};
