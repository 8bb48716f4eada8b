// Building the layered character: container layers, part sprites at their design points, rest
// positions and the blink loops.
#include <cstdio>

#include "engine/actions/ActionInterval.h"
#include "phases/PhaseScene.h"
#include "shell/Globals.h"
#include "shell/ScreenMetrics.h"

using namespace engine;

// Fills every "%d" of a rig image name with the selected character.
std::string PhaseScene::fillCharacterName(const std::string& pattern) {
    std::string out;
    // With character 2 selected, "boy_char%d_nose.png" becomes "boy_char2_nose.png", while
    // "boy_char1_face.png" passes through unchanged.
    const std::string number = std::to_string(Character_Selected);
    for (size_t i = 0; i < pattern.size(); ++i) {
        // The length test keeps a '%' at the very end from reading past the string; it is copied
        // like any other character.
        if (pattern[i] == '%' && i + 1 < pattern.size() && pattern[i + 1] == 'd') {
            out += number;
            ++i;
        } else {
            out += pattern[i];
        }
    }
    return out;
}

// The number is filled in after joining, so a "%d" may stand in the prefix or in the suffix.
std::string PhaseScene::partImage(const std::string& suffix) const { return fillCharacterName(std::string(expr_.prefix) + suffix); }

Layer* PhaseScene::addRigLayer(Layer*& member) {
    member = Layer::create();
    member->setPosition(0, 0);
    addChild(member);
    // Layers get their rest position here, as Character_Position records only sprites.
    rest_.emplace_back(member, Vec2(0, 0));
    return member;
}

Sprite* PhaseScene::naturalSprite(const std::string& file, float x, float y) {
    Sprite* s = Sprite::create(file);
    if (!s) return nullptr;
    s->setPosition(metrics::designPointNoOffset(x, y));
    metrics::applyNaturalScale(s);
    return s;
}

// The sprite is stored through the reference, so the member is null after a failed load. A null
// layer puts the part directly on the scene.
bool PhaseScene::addRigPart(Sprite*& member, const char* image, float x, float y, Node* layer) {
    member = naturalSprite(fillCharacterName(image), x, y);
    if (!member) return false;
    (layer ? layer : this)->addChild(member, 0);
    return true;
}

// Takes the present position of each part as its rest, so it must run while the parts stand at
// their design points; called during a mood, it would make the shifted place the new rest. A
// second call updates entries instead of adding duplicates. The dirt and clip overlays aren't in
// the list.
void PhaseScene::Character_Position() {
    for (Sprite* part : {body, earL, earR, ear, face, whitePartL, whitePartR, eyeballL, eyeballR, eyeLidL, eyeLidR,
                         nose, lips, hair, eyebrowL, eyebrowR, hand, handL, handR, backHair}) {
        if (!part) continue;
        bool found = false;
        for (auto& [node, pos] : rest_) {
            if (node == part) {
                pos = part->getPosition();
                found = true;
            }
        }
        if (!found) rest_.emplace_back(part, part->getPosition());
    }
}

Vec2 PhaseScene::restOf(const Node* node) const {
    for (const auto& [n, pos] : rest_) {
        if (n == node) return pos;
    }
    // A node that was never recorded gets the origin, so moving it "to rest" would send it there.
    return Vec2(0, 0);
}

void PhaseScene::startBlinking(const char* lidPrefix) {
    // Eleven frames of 0.1 seconds close and reopen the lid in 1.1 seconds; with the pause of 3
    // seconds a blink comes every 4.1.
    static constexpr int kFrames[] = {5, 6, 7, 8, 9, 10, 9, 8, 7, 6, 5};
    auto build = [&](const char* side) {
        Animation* animation = Animation::create({}, 0.1f);
        for (int frame : kFrames) {
            char name[64];
            std::snprintf(name, sizeof name, "%s%s_%d.png", lidPrefix, side, frame);
            animation->addSpriteFrameWithFileName(name);
        }
        return RefPtr<Animate>(Animate::create(animation));
    };
    blinkAnimL = build("L");
    blinkAnimR = build("R");
    // Both lids are used without a null test, so they must be built before this is called.
    eyeLidL->runAction(RepeatForever::create(Sequence::create({blinkAnimL.get(), DelayTime::create(3.0f)})));
    eyeLidR->runAction(RepeatForever::create(Sequence::create({blinkAnimR.get(), DelayTime::create(3.0f)})));
}

// Layers come first because the parts are added to them. The chain stops at the first part that
// fails, and blinking and rest positions are set up only for a complete rig. Parts share z 0, so
// the order of the calls settles what covers what.
bool PhaseScene::buildNewbornRig(const char* bodyImage, Vec2 bodyPos, Vec2 hairPos, bool withOverlays) {
    addRigLayer(handLayer);
    addRigLayer(bodyLayer);
    addRigLayer(headLayer);
    addRigLayer(featureLayer);
    bool ok = addRigPart(body, bodyImage, bodyPos.x, bodyPos.y, bodyLayer) &&
              addRigPart(handL, "boy_char1_hand_L.png", 418, 460, handLayer) &&
              addRigPart(handR, "boy_char1_hand_R.png", 414, 462, handLayer) &&
              addRigPart(backHair, "boy_char1_back-hair.png", 425, 681, headLayer) &&
              addRigPart(earL, "boy_char%d_ear_L.png", 283, 552, headLayer) &&
              addRigPart(earR, "boy_char%d_ear_R.png", 559, 554, headLayer) &&
              addRigPart(face, "boy_char1_face.png", 425, 631, headLayer) &&
              addRigPart(whitePartL, "boy_char%d_white_part_L.png", 359, 623, featureLayer) &&
              addRigPart(whitePartR, "boy_char%d_white_part_R.png", 479, 624, featureLayer) &&
              addRigPart(eyeballL, "boy_char%d_eyeball_L.png", 363, 617, featureLayer) &&
              addRigPart(eyeballR, "boy_char%d_eyeball_R.png", 472, 619, featureLayer) &&
              addRigPart(eyeLidL, "boy_char%d_eye_ani_L_1.png", 358, 628, featureLayer) &&
              addRigPart(eyeLidR, "boy_char%d_eye_ani_R_1.png", 479, 632, featureLayer) &&
              addRigPart(lips, "boy_char%d_lips_17.png", 417, 546, featureLayer) &&
              addRigPart(nose, "boy_char%d_nose.png", 418, 598, featureLayer) &&
              addRigPart(eyebrowL, "boy_char%d_eyebrow_L_5.png", 352, 696, featureLayer) &&
              addRigPart(eyebrowR, "boy_char%d_eyebrow_R_1.png", 488, 696, featureLayer) &&
              addRigPart(hair, "boy_char%d_hair.png", hairPos.x, hairPos.y, featureLayer);
    if (ok && withOverlays) {
        // The dirt lies over the whole rig; the clip injuries on the body.
        ok = addRigPart(dirtOverlay, "phase3_dirt_onbody.png", 423, 519, nullptr) &&
             addRigPart(clipInjury2, "clip_injury_onbody_2.png", 424, 370, bodyLayer) &&
             addRigPart(clipInjury1, "clip_injury_onbody_1.png", 552, 365, bodyLayer);
    }
    if (!ok) return false;
    startBlinking("boy_char1_eye_ani_");
    // Blinking changes only the pictures of the lids, so the positions recorded here are still the
    // design points.
    Character_Position();
    return true;
}
