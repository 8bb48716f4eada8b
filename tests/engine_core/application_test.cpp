// The application delegate singleton and its launch.

#include <gtest/gtest.h>

#include "engine/scene/Application.h"

namespace core_test {
namespace {

// Checks that constructing a delegate makes it the shared instance and destroying it clears that
// again, and that run() launches at most once and turns the launch result into an exit code, 0 for
// true and 1 for false.
class Delegate : public engine::Application {
public:
    explicit Delegate(bool result) : result_(result) {}
    bool applicationDidFinishLaunching() override {
        ++launches;
        return result_;
    }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
    int launches = 0;

private:
    bool result_;
};

TEST(ApplicationTest, TheDelegateIsTheInstanceAndLaunchesOnce) {
    {
        Delegate app(true);
        EXPECT_EQ(engine::Application::instance(), &app);
        EXPECT_EQ(app.run(), 0);
        EXPECT_EQ(app.run(), 0);
        EXPECT_EQ(app.launches, 1);
    }
    // The block above has destroyed app, so no instance may remain.
    EXPECT_EQ(engine::Application::instance(), nullptr);
    Delegate failing(false);
    EXPECT_EQ(failing.run(), 1);
}

}  // namespace
}  // namespace core_test
