/*
 * Builds and edits arrays that keep their objects alive for as long as they hold them. A new array
 * is auto-released, so whoever keeps it must retain it.
 */
#include "toolkit/KivArray.h"

KivArray* KivArray::create() {
    auto* array = new KivArray();
    array->autorelease();
    return array;
}

KivArray* KivArray::fromObjects(const std::vector<engine::Ref*>& objects) {
    if (objects.empty()) return nullptr;
    KivArray* array = create();
    for (engine::Ref* object : objects) array->setObject(object);
    return array;
}

void KivArray::setObject(engine::Ref* object) {
    if (object) objects_.emplace_back(object);
}

engine::Ref* KivArray::fetchObject(size_t index) const {
    return index < objects_.size() ? objects_[index].get() : nullptr;
}

// Later objects move down by one index; an index outside the array changes nothing.
void KivArray::removeObjectAtIndex(size_t index) {
    if (index < objects_.size()) objects_.erase(objects_.begin() + static_cast<std::ptrdiff_t>(index));
}
