// The Box2D debug drawer: a world's shapes land where their bodies are, at the drawer's ratio.

#include <box2d/box2d.h>

#include "RenderTestSupport.h"
#include "engine/physics/PhysicsDebugDraw.h"

using namespace engine;
using rendertest::FrameTest;

namespace {

// A node that draws a world's debug view in its own draw step.
class WorldView : public Node {
public:
    WorldView(b2World& world, physics::PhysicsDebugDraw& drawer) : world_(world), drawer_(drawer) { init(); }
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override {
        drawer_.drawWorld(world_, renderer, nodeToWorld);
    }

private:
    b2World& world_;
    physics::PhysicsDebugDraw& drawer_;
};

class PhysicsDebugDrawTest : public FrameTest {
protected:
    // A static box of half size (hw, hh) metres at (x, y) metres.
    void addBox(float x, float y, float hw, float hh) {
        b2BodyDef def;
        def.position.Set(x, y);
        b2Body* body = world.CreateBody(&def);
        b2PolygonShape box;
        box.SetAsBox(hw, hh);
        body->CreateFixture(&box, 0);
    }
    bool lit(const Image& frame, float x, float y) {
        const Color4B c = at(frame, x, y);
        return c.r + c.g + c.b > 30;
    }

    b2World world{b2Vec2(0, -10)};
    physics::PhysicsDebugDraw drawer{32};
};

TEST_F(PhysicsDebugDrawTest, ShapesAreFilledWhereTheirBodiesAre) {
    addBox(5, 5, 1, 1);  // 32 points per metre: (128, 128) to (192, 192) points
    world.SetDebugDraw(&drawer);
    drawer.SetFlags(b2Draw::e_shapeBit);
    RefPtr<WorldView> view(new WorldView(world, drawer));
    view->release();
    const Image frame = drawFrame(view.get());
    EXPECT_TRUE(lit(frame, 160, 160));
    EXPECT_TRUE(lit(frame, 135, 185));
    EXPECT_FALSE(lit(frame, 120, 160));
    EXPECT_FALSE(lit(frame, 160, 200));
    EXPECT_FALSE(lit(frame, 60, 60));
    EXPECT_EQ(drawer.primitiveCount(), 1u);
}

TEST_F(PhysicsDebugDrawTest, TheDrawingNodesTransformMovesTheView) {
    addBox(1, 1, 0.5f, 0.5f);  // (16, 16) to (48, 48) points in the node's space
    world.SetDebugDraw(&drawer);
    drawer.SetFlags(b2Draw::e_shapeBit);
    RefPtr<WorldView> view(new WorldView(world, drawer));
    view->release();
    view->setPosition(100, 200);
    const Image frame = drawFrame(view.get());
    EXPECT_TRUE(lit(frame, 132, 232));
    EXPECT_FALSE(lit(frame, 32, 32));
}

TEST_F(PhysicsDebugDrawTest, EveryFlagAddsItsPrimitives) {
    addBox(5, 5, 1, 1);
    world.SetDebugDraw(&drawer);
    RefPtr<WorldView> view(new WorldView(world, drawer));
    view->release();
    drawer.SetFlags(b2Draw::e_shapeBit);
    drawFrame(view.get());
    const unsigned shapes = drawer.primitiveCount();
    drawer.SetFlags(b2Draw::e_shapeBit | b2Draw::e_aabbBit | b2Draw::e_centerOfMassBit);
    const Image frame = drawFrame(view.get());
    EXPECT_GT(drawer.primitiveCount(), shapes + 1);
    // The bounding box is outlined just outside the shape (its skin) and the centre is marked.
    EXPECT_TRUE(lit(frame, 160, 160));
}

TEST_F(PhysicsDebugDrawTest, NothingIsDrawnWithNoFlags) {
    addBox(5, 5, 1, 1);
    world.SetDebugDraw(&drawer);
    drawer.SetFlags(0);
    RefPtr<WorldView> view(new WorldView(world, drawer));
    view->release();
    const Image frame = drawFrame(view.get());
    EXPECT_EQ(drawer.primitiveCount(), 0u);
    EXPECT_FALSE(lit(frame, 160, 160));
}

}  // namespace
