#pragma once
// Phase 1: the mother-to-be packs the bag for the hospital and calls for help. A sign tells the
// story, a thought cloud shows one thing at a time to drag into the bag, then the phone opens and
// the child dials 9, 1, 1 and calls.

#include "engine/scene/Layer.h"
#include "engine/text/LabelTTF.h"
#include "phases/PhaseScene.h"
#include "toolkit/KivImage.h"

class Phase1 : public PhaseScene {
public:
    Phase1();
    static engine::Scene* scene();
    static Phase1* create();
    bool init() override;
    bool Character_Create() override;

    void Change_Label_Text(float dt);
    void Show_Popup(float dt);
    void Thought_Vocal();
    void show_mobile();
    void show_indicator(float dt);
    void timerkeypad(float dt);
    void settouch(float dt);
    void navigate_To_Next_Phase(float dt);

    void touchBegan(engine::Touch* touch) override;
    void touchMoved(engine::Touch* touch) override;
    void touchEnded(engine::Touch* touch) override;

    // Nodes (index k = 1 .. 6 for the items; room item 7 is the phone picture).
    engine::Sprite* toy = nullptr;
    engine::Sprite* toyCar = nullptr;
    engine::Sprite* roomItem[8] = {};
    engine::Sprite* blinkingPicture = nullptr;
    engine::Sprite* thoughtCloud[8] = {};
    engine::Sprite* signBoard = nullptr;
    engine::LabelTTF* signText = nullptr;
    engine::Sprite* bagBack = nullptr;
    engine::Sprite* bagItem[7] = {};
    engine::Sprite* dragCopy[7] = {};
    engine::Sprite* bagTarget = nullptr;
    engine::Sprite* touchProbe = nullptr;
    engine::Sprite* bagFront = nullptr;
    engine::LayerColor* phoneLayer = nullptr;
    KivImage* phone = nullptr;
    KivImage* key1 = nullptr;
    KivImage* key9 = nullptr;
    KivImage* callKey = nullptr;
    KivImage* callPart[5] = {};
    engine::LabelTTF* callNumber[3] = {};
    engine::LabelTTF* dialled[3] = {};

    // State.
    int draggedItem = 0;
    int packedCount = 0;
    int keypadState = 0;
    int onesPressed = 0;
    int lastKey = 0;
    int callState = 0;
    // The sign has gone and the first cloud is up: from here on touches count.
    bool popupShown = false;

private:
    bool buildRoom();
    bool buildPhone();
    // The cloud grows to average scale, then its voice line plays.
    void popCloud(int k);
    bool cloudShowing(int k) const;
    void pointHandAt(engine::Node* node);
    bool keyHit(engine::Node* key) const;
    void fitSignText();
    // Touches do nothing during the intro and while the call plays, even when a returning
    // neutral face has switched the layer's touches back on.
    bool lockedOut() const;
};
