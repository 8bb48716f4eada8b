/*
 * Turns an array of file names into an animation, frame by frame in array order.
 */
#include "toolkit/KivFrameAnimation.h"

#include "toolkit/KivArray.h"
#include "toolkit/KivString.h"

engine::Animate* KivFrameAnimation::applyFrame(float delayPerFrame, KivArray* files) {
    engine::Animation* animation = engine::Animation::create({}, delayPerFrame);
    const size_t count = files ? files->fetchObjectCount() : 0;
    for (size_t i = 0; i < count; ++i) {
        // An object that is not a KivString makes the cast give null and is skipped.
        if (auto* name = dynamic_cast<KivString*>(files->fetchObject(i))) {
            animation->addSpriteFrameWithFileName(name->text());
        }
    }
    return engine::Animate::create(animation);
}
