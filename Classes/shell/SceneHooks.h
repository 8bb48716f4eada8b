#pragma once
// The two rules that act on every scene of the game:
//  - a new scene pivots at its top centre (0.5, 1.0) when the stored "Ad_Gravity_Bottom" is
//    true, at its bottom centre (0.5, 0.0) otherwise; its position ignores the anchor;
//  - on every replace and push the outgoing scene stops all its actions and gets scale-y 1.0,
//    and the incoming scene gets scale-y 1.0 and then the stored "Scale_Ratio".

namespace engine {
class Scene;
}

namespace scenehooks {

// Installs both rules on the director.
void install();
void onSceneCreated(engine::Scene* scene);
void onSceneSwitch(engine::Scene* outgoing, engine::Scene* incoming);

}  // namespace scenehooks
