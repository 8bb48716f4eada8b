/*
 * Checks what happens to calls made to the host platform, with and without a handler installed.
 * Either way a call leaves a "host" trace event and no log line; a handler also receives the
 * call's class, method, signature and arguments. The bridge is one shared object, so a test that
 * installs a handler must take it out again.
 */
#include <gtest/gtest.h>

#include "engine/services/HostBridge.h"
#include "engine_services/ServiceTestSupport.h"

namespace {

constexpr const char* kHost = "com/zelvaro/pavolune/pavolune";
constexpr const char* kSelf = "()Lcom/zelvaro/pavolune/pavolune;";

TEST(HostBridgeRecorder, CallsAreTracedAndLogNothing) {
    // A handler left behind by another test would break the premise here, so the test stops at
    // once.
    ASSERT_FALSE(engine::HostBridge::instance().hasHandler());
    servicetest::Capture capture;
    auto& bridge = engine::HostBridge::instance();
    bridge.callStaticVoidMethod(kHost, "showMore", kSelf);
    bridge.callStaticVoidMethod(kHost, "call_multilang", "(Ljava/lang/String;)V", "3");
    bridge.messageBox("AdColony ad Available", "AdColony ad Available");

    auto host = capture.events("host");
    ASSERT_EQ(host.size(), 3u);
    // The whole object is compared, so a call without an argument must have no "arg" key at all.
    EXPECT_EQ(host[0], (nlohmann::json{{"t", 0.0}, {"ev", "host"}, {"method", "showMore"}}));
    EXPECT_EQ(host[1], (nlohmann::json{{"t", 0.0}, {"ev", "host"}, {"method", "call_multilang"}, {"arg", "3"}}));
    EXPECT_EQ(host[2]["method"], "messageBox");
    EXPECT_EQ(host[2]["arg"], "AdColony ad Available");

    // A call that is made leaves its trace event and nothing else.
    EXPECT_TRUE(capture.lines().empty());
    EXPECT_TRUE(capture.events("log").empty());
}

TEST(HostBridgeRecorder, AnInstalledHandlerReceivesTheCallInsteadOfTheRecorder) {
    servicetest::Capture capture;
    auto& bridge = engine::HostBridge::instance();
    std::vector<engine::HostCall> calls;
    // The lambda holds a reference to calls, so the handler has to be removed before that vector
    // goes out of scope.
    bridge.setHandler([&](const engine::HostCall& c) { calls.push_back(c); });
    bridge.callStaticVoidMethod(kHost, "hideMore", kSelf);
    bridge.setMessageBoxMethod("org/example/Box", "show");
    bridge.messageBox("text", "title");
    bridge.setHandler(nullptr);

    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].className, kHost);
    EXPECT_EQ(calls[0].method, "hideMore");
    EXPECT_EQ(calls[0].signature, kSelf);
    EXPECT_TRUE(calls[0].args.empty());
    EXPECT_EQ(calls[1].className, "org/example/Box");
    EXPECT_EQ(calls[1].args, (std::vector<std::string>{"text", "title"}));
    EXPECT_EQ(capture.events("host").size(), 2u);  // still traced
    EXPECT_TRUE(capture.lines().empty());
}

}  // namespace
