// The end of the story played by a script through the program, as a person with a script would:
// Phase 5's Next, every brush, stickers and the eraser in the designer, the complete screen and
// the way home.
#include "PortraitFixture.h"

#include <filesystem>
#include <string>
#include <vector>

#include "support/ScriptedPlay.h"

namespace {

namespace fs = std::filesystem;

TEST(ScriptedStoryEnd, PhaseFiveThroughTheDesignerToTheCompleteScreenAndHome) {
    const fs::path work = fs::temp_directory_path() / ("pavolune-portrait-" + std::to_string(::getpid()));
    fs::remove_all(work);
    const scripted::PlayResult run =
        scripted::play(PAVOLUNE_EXE, "Phase5", fs::path(PORTRAIT_SCRIPTS) / "portrait.script", work);
    ASSERT_EQ(run.status, 0);
    EXPECT_EQ(scripted::fieldOf(run, "scene", "name"),
              (std::vector<std::string>{"Phase5", "Design_Portrait", "GameCompliteScreen", "HelloWorld"}));
    std::vector<bool> saves;
    for (const auto& e : run.trace) {
        if (e.value("ev", "") == "file" && e.value("name", "") == "Image_Save.png") saves.push_back(e.value("ok", false));
    }
    EXPECT_EQ(saves, (std::vector<bool>{true, true}));
    EXPECT_EQ(scripted::countEvents(run, "missing"), 0u);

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
