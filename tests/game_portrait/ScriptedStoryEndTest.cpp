// The end of the story played by a script through the program, as a person with a script would:
// Phase 5's Next, every brush, stickers and the eraser in the designer, the complete screen and
// the way home.
#include "PortraitFixture.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;

TEST(ScriptedStoryEnd, PhaseFiveThroughTheDesignerToTheCompleteScreenAndHome) {
    const fs::path work = fs::temp_directory_path() / ("pavolune-portrait-" + std::to_string(::getpid()));
    fs::remove_all(work);
    fs::create_directories(work / "data");
    const fs::path trace = work / "trace.jsonl";
    const std::string command = std::string("'") + PAVOLUNE_EXE + "' --headless --start Phase5 --script '" +
                                PORTRAIT_SCRIPTS + "/portrait.script' --data '" + (work / "data").string() +
                                "' --shots '" + work.string() + "' --trace '" + trace.string() +
                                "' --lang en --seed 1 >'" + (work / "out.log").string() + "' 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);

    std::vector<std::string> scenes;
    std::vector<bool> saves;
    size_t missing = 0;
    std::ifstream in(trace);
    for (std::string line; std::getline(in, line);) {
        const auto e = nlohmann::json::parse(line, nullptr, false);
        if (e.is_discarded()) continue;
        const std::string ev = e.value("ev", "");
        if (ev == "scene") scenes.push_back(e.value("name", ""));
        if (ev == "file" && e.value("name", "") == "Image_Save.png") saves.push_back(e.value("ok", false));
        missing += ev == "missing";
    }
    EXPECT_EQ(scenes, (std::vector<std::string>{"Phase5", "Design_Portrait", "GameCompliteScreen", "HelloWorld"}));
    EXPECT_EQ(saves, (std::vector<bool>{true, true}));
    EXPECT_EQ(missing, 0u);

    // The complete screen showed the decorated picture: the one the designer saved last.
    engine::Image picture, complete;
    ASSERT_TRUE(picture.loadFile((work / "data" / "Image_Save.png").string()));
    ASSERT_TRUE(complete.loadFile((work / "portrait-complete.png").string()));
    EXPECT_EQ(picture.width, 320);
    EXPECT_EQ(picture.height, 480);
    // Everything but the replay button (bottom right).
    EXPECT_LT(differingShare(complete, picture, [](int x, int y) { return x > 200 && y > 330; }), 0.02);
    for (const char* shot : {"portrait-start.png", "portrait-paint-panel.png", "portrait-brushes.png",
                             "portrait-sticker-panel.png", "portrait-stickers.png", "portrait-erased.png",
                             "portrait-complete.png", "portrait-home.png"}) {
        EXPECT_TRUE(fs::exists(work / shot)) << shot;
    }
    fs::remove_all(work);
}

}  // namespace
