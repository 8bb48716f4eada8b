#pragma once
// An array of retained objects.

#include <cstddef>
#include <type_traits>
#include <vector>

#include "engine/base/Ref.h"

class KivArray : public engine::Ref {
public:
    static KivArray* create();
    // A new array holding the objects in order, up to the first null; no object at all gives
    // no array (null).
    template <class... Rest>
    static KivArray* setObjects(engine::Ref* first, Rest... rest) {
        static_assert((std::is_convertible_v<Rest, engine::Ref*> && ...), "objects expected");
        std::vector<engine::Ref*> objects;
        bool ended = false;
        auto take = [&](engine::Ref* object) {
            if (!object) ended = true;
            if (!ended) objects.push_back(object);
        };
        take(first);
        (take(static_cast<engine::Ref*>(rest)), ...);
        return fromObjects(objects);
    }

    // Appends and retains the object (a null object is not added).
    void setObject(engine::Ref* object);
    size_t fetchObjectCount() const { return objects_.size(); }
    // The object at the index, or null outside the array.
    engine::Ref* fetchObject(size_t index) const;
    void removeObjectAtIndex(size_t index);
    void removeAllObjects() { objects_.clear(); }

private:
    KivArray() = default;
    static KivArray* fromObjects(const std::vector<engine::Ref*>& objects);
    std::vector<engine::RefPtr<engine::Ref>> objects_;
};
