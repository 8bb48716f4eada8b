// Node-to-parent transforms, bounding boxes and space conversions.

#include <cmath>

#include "CoreFixture.h"

using namespace engine;

namespace core_test {
namespace {

// Checks the geometry of nodes without drawing or running a scene. The table feeds one set of
// properties at a time into a node and compares its bounding box, which is measured in the
// parent's space. The later tests follow points through chains of parents and back again, and
// check that a transform already computed is renewed after a setter. Coordinates have y pointing
// up, and positive rotation is clockwise.
struct BoxCase {
    const char* name;
    Vec2 position;
    Vec2 anchor;
    Size size;
    float scaleX, scaleY, rotation, skewX, skewY;
    // When set, the position names the lower-left corner of the unscaled, unrotated content, while
    // scale and rotation still pivot at the anchor.
    bool ignoreAnchor;
    Rect expected;
};

// The fixture base already supplies the test class, so only the parameter interface is added;
// TestWithParam would bring in a second copy of that class.
class BoundingBoxTest : public CoreTest, public ::testing::WithParamInterface<BoxCase> {};

TEST_P(BoundingBoxTest, MatchesTheTransformedContentRectangle) {
    const BoxCase& c = GetParam();
    Node* n = Node::create();
    n->setPosition(c.position);
    n->setAnchorPoint(c.anchor);
    n->setContentSize(c.size);
    n->setScaleX(c.scaleX);
    n->setScaleY(c.scaleY);
    n->setRotation(c.rotation);
    n->setSkewX(c.skewX);
    n->setSkewY(c.skewY);
    n->ignoreAnchorPointForPosition(c.ignoreAnchor);
    const Rect box = n->boundingBox();
    EXPECT_NEAR(box.origin.x, c.expected.origin.x, 1e-3) << c.name;
    EXPECT_NEAR(box.origin.y, c.expected.origin.y, 1e-3) << c.name;
    EXPECT_NEAR(box.size.width, c.expected.size.width, 1e-3) << c.name;
    EXPECT_NEAR(box.size.height, c.expected.size.height, 1e-3) << c.name;
}

// A centred anchor moves the origin by half the size: 10 - 50 = -40 and 20 - 25 = -5. A clockwise
// quarter turn sends (x, y) to (y, -x), so a 100 x 50 box spans x 0..50 and y -100..0. With the
// anchor ignored and scale 2, the pivot stays at (10 + 50, 20 + 25) = (60, 45), and the 200 x 100
// box round it starts at (-40, -5).
INSTANTIATE_TEST_SUITE_P(
    Cases, BoundingBoxTest,
    ::testing::Values(
        BoxCase{"plain", {10, 20}, {0, 0}, {100, 50}, 1, 1, 0, 0, 0, false, {10, 20, 100, 50}},
        BoxCase{"centred anchor", {10, 20}, {0.5f, 0.5f}, {100, 50}, 1, 1, 0, 0, 0, false, {-40, -5, 100, 50}},
        BoxCase{"top-right anchor", {0, 0}, {1, 1}, {100, 50}, 1, 1, 0, 0, 0, false, {-100, -50, 100, 50}},
        BoxCase{"scale about the anchor", {0, 0}, {0.5f, 0.5f}, {100, 50}, 2, 2, 0, 0, 0, false, {-100, -50, 200, 100}},
        BoxCase{"clockwise quarter turn", {0, 0}, {0, 0}, {100, 50}, 1, 1, 90, 0, 0, false, {0, -100, 50, 100}},
        BoxCase{"half turn with scale", {0, 0}, {0, 0}, {10, 10}, 2, 3, 180, 0, 0, false, {-20, -30, 20, 30}},
        BoxCase{"skew x", {0, 0}, {0, 0}, {100, 50}, 1, 1, 0, 45, 0, false, {0, 0, 150, 50}},
        BoxCase{"skew y", {0, 0}, {0, 0}, {100, 50}, 1, 1, 0, 0, 45, false, {0, 0, 100, 150}},
        BoxCase{"mirrored x", {200, 100}, {0, 0}, {100, 50}, -1, 1, 0, 0, 0, false, {100, 100, 100, 50}},
        BoxCase{"mirrored y about the centre", {0, 0}, {0.5f, 0.5f}, {100, 50}, 1, -1, 0, 0, 0, false, {-50, -25, 100, 50}},
        BoxCase{"ignore anchor: lower-left at position", {10, 20}, {0.5f, 0.5f}, {100, 50}, 1, 1, 0, 0, 0, true, {10, 20, 100, 50}},
        BoxCase{"ignore anchor: scale pivots at the anchor", {10, 20}, {0.5f, 0.5f}, {100, 50}, 2, 2, 0, 0, 0, true, {-40, -5, 200, 100}},
        BoxCase{"ignore anchor: rotation pivots at the anchor", {0, 0}, {0.5f, 0.5f}, {100, 50}, 1, 1, 90, 0, 0, true, {25, -25, 50, 100}},
        BoxCase{"ignore anchor: top pivot squeezes towards the top", {0, 0}, {0.5f, 1}, {320, 480}, 1, 0.5f, 0, 0, 0, true, {0, 240, 320, 240}}),
    [](const auto& info) {
        std::string n = info.param.name;
        // Test names may hold only letters, digits and underscores, so spaces, colons and hyphens
        // are replaced. The cast matters because isalnum is undefined for negative char values.
        for (char& ch : n) if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

TEST_F(CoreTest, LayersAndScenesNameTheirLowerLeftCornerAndPivotAtTheCentre) {
    Layer* layer = Layer::create();
    EXPECT_EQ(layer->getContentSize(), Size(320, 480));
    EXPECT_EQ(layer->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_TRUE(layer->isIgnoreAnchorPointForPosition());
    // If the anchor counted for the position, this corner would lie at (-160, -240).
    EXPECT_EQ(layer->convertToWorldSpace(Vec2(0, 0)), Vec2(0, 0));
    layer->setScale(0.5f);
    const Vec2 corner = layer->convertToWorldSpace(Vec2(0, 0));
    // Halving about the centre (160, 240) leaves the corner half as far away: 160 - 80 = 80 and
    // 240 - 120 = 120.
    EXPECT_NEAR(corner.x, 80, 1e-4);
    EXPECT_NEAR(corner.y, 120, 1e-4);
    Scene* scene = Scene::create();
    EXPECT_EQ(scene->getContentSize(), Size(320, 480));
    EXPECT_TRUE(scene->isIgnoreAnchorPointForPosition());
    EXPECT_EQ(scene->getAnchorPoint(), Vec2(0.5f, 0.5f));
}

TEST_F(CoreTest, ConversionsGoThroughEveryAncestor) {
    Scene* scene = Scene::create();
    Node* parent = Node::create();
    parent->setPosition(100, 100);
    parent->setScale(2);
    Node* child = Node::create();
    child->setPosition(10, 10);
    scene->addChild(parent);
    parent->addChild(child);
    // The parent's scale applies to the child's position too: 100 + 2 * 10 = 120. The local point
    // (5, 5) is scaled in the same way, giving 100 + 2 * (10 + 5) = 130.
    EXPECT_EQ(child->convertToWorldSpace(Vec2(0, 0)), Vec2(120, 120));
    EXPECT_EQ(child->convertToWorldSpace(Vec2(5, 5)), Vec2(130, 130));
    EXPECT_EQ(child->convertToNodeSpace(Vec2(130, 130)), Vec2(5, 5));
    // A moved scene moves everything in it.
    scene->setPosition(-20, 0);
    EXPECT_EQ(child->convertToWorldSpace(Vec2(0, 0)), Vec2(100, 120));
}

TEST_F(CoreTest, ConversionRoundTripsUnderRotationSkewAndMirroring) {
    Node* a = Node::create();
    a->setPosition(37, -12);
    a->setRotation(33);
    // A negative scale flips the orientation, so the inverse must cope with a negative
    // determinant. No scale here is zero, as a flattened node would have no inverse.
    a->setScaleX(-1.5f);
    a->setAnchorPoint(Vec2(0.25f, 0.75f));
    a->setContentSize(Size(80, 40));
    Node* b = Node::create();
    b->setPosition(5, 9);
    b->setSkewX(12);
    b->setSkewY(-7);
    b->setRotation(-120);
    b->setScaleY(0.6f);
    b->setAnchorPoint(Vec2(0.5f, 0.5f));
    b->setContentSize(Size(10, 30));
    a->addChild(b);
    // Two of the points lie outside the content, since conversions are not clipped to the node's
    // size.
    const Vec2 points[] = {{0, 0}, {10, 30}, {-44.5f, 7.25f}, {300, -200}};
    for (const Vec2& p : points) {
        const Vec2 back = b->convertToNodeSpace(b->convertToWorldSpace(p));
        EXPECT_NEAR(back.x, p.x, 1e-3);
        EXPECT_NEAR(back.y, p.y, 1e-3);
        const Vec2 backAR = b->convertToNodeSpaceAR(b->convertToWorldSpaceAR(p));
        EXPECT_NEAR(backAR.x, p.x, 1e-3);
        EXPECT_NEAR(backAR.y, p.y, 1e-3);
    }
    // The world transform is the product of the two node-to-parent transforms.
    const Vec2 viaParent = a->nodeToParentTransform().apply(b->nodeToParentTransform().apply(Vec2(3, 4)));
    const Vec2 direct = b->convertToWorldSpace(Vec2(3, 4));
    EXPECT_NEAR(direct.x, viaParent.x, 1e-4);
    EXPECT_NEAR(direct.y, viaParent.y, 1e-4);
}

TEST_F(CoreTest, AnchorRelativeConversionsMeasureFromTheAnchor) {
    Node* n = Node::create();
    n->setAnchorPoint(Vec2(0.5f, 0.5f));
    n->setContentSize(Size(100, 50));
    n->setPosition(200, 200);
    // The lower-left corner is at (200 - 50, 200 - 25) = (150, 175), so the world point (200, 200)
    // is (50, 25) from it and zero from the anchor.
    EXPECT_EQ(n->convertToNodeSpace(Vec2(200, 200)), Vec2(50, 25));
    EXPECT_EQ(n->convertToNodeSpaceAR(Vec2(200, 200)), Vec2(0, 0));
    EXPECT_EQ(n->convertToWorldSpaceAR(Vec2(10, 0)), Vec2(210, 200));
}

TEST_F(CoreTest, CachedTransformFollowsEveryPropertyChange) {
    Node* n = Node::create();
    n->setContentSize(Size(10, 10));
    // Reading the box before the first change gives the node a transform to cache; without these
    // reads between the setters, a missing invalidation would go unnoticed.
    EXPECT_EQ(n->boundingBox(), Rect(0, 0, 10, 10));
    n->setPosition(5, 5);
    EXPECT_EQ(n->boundingBox(), Rect(5, 5, 10, 10));
    n->setScale(3);
    EXPECT_EQ(n->boundingBox(), Rect(5, 5, 30, 30));
    n->setAnchorPoint(Vec2(1, 1));
    // The anchor is now the top-right corner of a 30 x 30 box, so the origin is 5 - 30 = -25.
    EXPECT_EQ(n->boundingBox(), Rect(-25, -25, 30, 30));
    n->setContentSize(Size(20, 10));
    // A new content size moves the anchor in points as well: 20 * 3 = 60 wide, so x starts at 5 -
    // 60 = -55.
    EXPECT_EQ(n->boundingBox(), Rect(-55, -25, 60, 30));
}

}  // namespace
}  // namespace core_test
