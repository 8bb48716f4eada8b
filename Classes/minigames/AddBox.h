#pragma once
// A SumOn number box: a sprite bound to one dynamic Box2D body, carrying its number.

#include "minigames/PhysicsSprite.h"

class MiniGameWorld;

class AddBox : public PhysicsSprite {
public:
    // A box sprite of the image (empty when the image is missing).
    static AddBox* create(const std::string& file);

    // Stores the number, marks the box as existing and makes a dynamic bullet body at (x, y)
    // points, free to turn, with a box fixture of half-width W/768 × 2.1 and half-height
    // H/1024 × 2 metres, friction 1, restitution 0.5, density 0 (the body gets the default
    // mass of 1 kg, without rotational inertia), category 1, mask 0xFFFF, group 0; its user data is this box.
    void setBody(MiniGameWorld& world, float x, float y, int number);

    int getNumber() const { return number_; }
    bool isExist() const { return exists_; }
    void death() { exists_ = false; }
    void replaceValue(int number) { number_ = number; }

private:
    friend class PhysicsSprite;
    AddBox() = default;

    int number_ = 0;
    bool exists_ = false;
};
