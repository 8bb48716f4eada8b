#pragma once
// Frame animation in one call: the images of an array of file names, shown in order.

#include "engine/actions/Animate.h"

class KivArray;

class KivFrameAnimation {
public:
    // An animate action over a new animation with one frame per file (the array holds KivString
    // objects naming image files, in play order), each shown for `delayPerFrame` seconds; the
    // caller runs it. An empty (or null) array gives an animation without frames. A file that
    // cannot be loaded adds no frame.
    static engine::Animate* applyFrame(float delayPerFrame, KivArray* files);
};
