#include "engine/base/Ref.h"

#include <algorithm>

namespace engine {

Ref::~Ref() {
    if (weak_) {
        weak_->object = nullptr;
        weak_->attached = false;
        if (weak_->weakCount == 0) delete weak_;
    }
}

void Ref::release() {
    assert(refs_ > 0);
    if (--refs_ == 0) {
        // Weak references read null from the moment destruction begins: what the destructors
        // set off (a user object, children leaving) must not reach a half-destroyed object.
        if (weak_) weak_->object = nullptr;
        delete this;
    }
}

Ref* Ref::autorelease() {
    AutoreleasePool::instance().add(this);
    return this;
}

detail::WeakBlock* Ref::weakBlock() {
    if (!weak_) {
        weak_ = new detail::WeakBlock();
        weak_->object = refs_ > 0 ? this : nullptr;  // none while being destroyed
    }
    return weak_;
}

AutoreleasePool& AutoreleasePool::instance() {
    static AutoreleasePool pool;
    return pool;
}

void AutoreleasePool::drain() {
    // Releasing may destroy objects whose destructors autorelease others: loop until empty.
    while (!objects_.empty()) {
        std::vector<Ref*> batch;
        batch.swap(objects_);
        for (Ref* object : batch) object->release();
    }
}

bool AutoreleasePool::contains(const Ref* object) const {
    return std::find(objects_.begin(), objects_.end(), object) != objects_.end();
}

}  // namespace engine
