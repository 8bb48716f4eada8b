#pragma once
// One touch, in points (GL coordinates: origin bottom left of the window).

#include "engine/base/Ref.h"
#include "engine/base/Types.h"

namespace engine {

class Touch : public Ref {
public:
    Touch() = default;
    int getId() const { return id_; }
    Vec2 getLocation() const { return location_; }
    Vec2 getPreviousLocation() const { return previous_; }
    Vec2 getStartLocation() const { return start_; }
    Vec2 getDelta() const { return location_ - previous_; }
    // Sets the point; the first set also becomes the start and the previous point.
    void setTouchInfo(int id, Vec2 location) {
        if (!started_) {
            start_ = previous_ = location;
            started_ = true;
        } else {
            previous_ = location_;
        }
        id_ = id;
        location_ = location;
    }

private:
    int id_ = 0;
    bool started_ = false;
    Vec2 location_, previous_, start_;
};

struct Acceleration {
    double x = 0, y = 0, z = 0;  // in g; x to the right, y to the top of the device
    double timestamp = 0;
};

}  // namespace engine
