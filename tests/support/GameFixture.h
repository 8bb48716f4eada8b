#pragma once
// Drives the game in-process on the headless renderer and looks at its trace and nodes.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/base/Trace.h"
#include "engine/platform/harness/Harness.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "shell/Globals.h"
#include "shell/ScreenMetrics.h"

class GameFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // A parameterised test's name holds a slash ("Test/case"): flattened, so that the one
        // folder TearDown removes is the whole of what SetUp made.
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(name.begin(), name.end(), '/', '.');
        data_ = std::filesystem::temp_directory_path() /
                ("pavolune-frame-" + std::to_string(::getpid()) + "-" + name);
        std::filesystem::remove_all(data_);
        std::filesystem::create_directories(data_);
        globals::resetAll();
        engine::trace::setCapture(true);
        engine::trace::clearCaptured();
    }
    void TearDown() override {
        harness.stop();
        engine::trace::setCapture(false);
        std::filesystem::remove_all(data_);
    }

    // Launches the game and opens `scene` (empty: the game's own first scene).
    void launch(const std::string& scene, const std::string& lang = "en") {
        engine::platform::Options options;
        options.headless = true;
        options.data = data_.string();
        options.start = scene;
        options.lang = lang;
        options.seed = 1;
        ASSERT_TRUE(harness.start(options)) << harness.error();
    }

    // The running scene's own layer, as the class the test expects.
    template <class T>
    T* layer() const {
        engine::Scene* scene = harness.runningScene();
        if (!scene || scene->getChildrenCount() == 0) return nullptr;
        return dynamic_cast<T*>(scene->getChildren().front());
    }

    std::string sceneName() const {
        engine::Scene* scene = harness.runningScene();
        return scene ? scene->getName() : std::string();
    }

    // Events of one kind, optionally with one field matching.
    static std::vector<nlohmann::json> events(const std::string& ev, const std::string& key = "",
                                              const nlohmann::json& value = nullptr) {
        std::vector<nlohmann::json> out;
        for (const auto& e : engine::trace::captured()) {
            if (e.value("ev", "") != ev) continue;
            if (!key.empty() && (!e.contains(key) || e[key] != value)) continue;
            out.push_back(e);
        }
        return out;
    }

    // Taps the centre of a node (its bounding box in world space).
    void tapNode(engine::Node* node) {
        ASSERT_NE(node, nullptr);
        engine::Vec2 p = node->convertToWorldSpace(engine::Vec2(node->getContentSize().width / 2,
                                                                node->getContentSize().height / 2));
        harness.tap(p.x, p.y);
    }

    engine::harness::Harness harness;
    std::filesystem::path data_;
};
