// Phase 3 played from the phase picker to the next picker by its script, every tool in order.
// The script marks the moments to look at with "# check NAME"; the test runs it piece by piece
// and looks at the scene at each mark.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

#include "engine/platform/harness/Script.h"
#include "Phase3Fixture.h"

namespace {

namespace fs = std::filesystem;

// A script is played against the real scenes, from the picker through Phase 3 and on to Phase 4,
// and the state is compared at each mark. piecesOf() cuts the script at its marks, the test runs
// the pieces one after another in a single harness run, and the name that ends a piece selects a
// function from the table built by checks(). The checks share the fixture's p, which the
// "bag-open" check sets and the "picker" check clears, so those that read it only work between
// these two marks. When the script is through, the captured trace is searched for the order of
// scenes and sounds and for loops left running.
struct ScriptPiece {
    std::string check;  // the mark that ends it (empty: the end of the script)
    std::string text;
};

// Splits the script at its "# check NAME" lines; every piece keeps design units.
std::vector<ScriptPiece> piecesOf(const std::string& path) {
    // A file that cannot be opened gives no lines and so one piece without a mark; the test then
    // fails where it compares the checks seen with the table.
    std::ifstream in(path);
    // Starting with one piece keeps back() valid, and there is always one piece more than there
    // are marks.
    std::vector<ScriptPiece> pieces(1);
    const std::string mark = "# check ";
    for (std::string line; std::getline(in, line);) {
        // Searching backwards from position 0 can only match at the start of the line, so an
        // indented mark stays ordinary script text.
        if (line.rfind(mark, 0) == 0) {
            // The whole rest of the line is the name; a trailing space would become part of it and
            // the lookup would fail.
            pieces.back().check = line.substr(mark.size());
            pieces.push_back({});
        } else {
            pieces.back().text += line + "\n";
        }
    }
    // Each piece is parsed on its own, so a units line in one piece cannot be relied on to reach
    // the next.
    for (auto& piece : pieces) piece.text = "units design\n" + piece.text;
    return pieces;
}

class Phase3Play : public Phase3Fixture {
protected:
    // Only the buttons named in the call are looked at. The dimmed ones carry their own opacity
    // because it differs between tools.
    void expectCurrent(T::Tool current, std::initializer_list<std::pair<T::Tool, int>> dimmed) {
        EXPECT_EQ(p->toolButton[current]->getOpacity(), 255) << "tool " << current;
        for (auto [t, opacity] : dimmed) EXPECT_EQ(p->toolButton[t]->getOpacity(), opacity) << "tool " << t;
    }
    // Both ends are included, so a bag is given by its first and last tool.
    void expectBagShown(int first, int last, float scale) {
        for (int t = first; t <= last; ++t) EXPECT_FLOAT_EQ(p->toolButton[t]->getScaleX(), scale) << "button " << t;
    }
    // The effect file names played so far, in order.
    static std::vector<std::string> played() {
        std::vector<std::string> files;
        for (const auto& e : events("effect", "op", "play")) files.push_back(e.value("file", ""));
        return files;
    }
    // Tells whether `wanted` appears in `all` in this order, with any other sounds between. For a,
    // x, b and the wanted a, b, `at` goes 1, 1, 2 and the result is true; taking the earliest
    // match each time is enough.
    static bool inOrder(const std::vector<std::string>& all, const std::vector<std::string>& wanted) {
        size_t at = 0;
        for (const std::string& f : all) {
            if (at < wanted.size() && f == wanted[at]) ++at;
        }
        return at == wanted.size();
    }

    std::map<std::string, std::function<void()>> checks();
};

// The lambdas copy `avg` but reach p through `this`, so they see the pointer as it is when a check
// runs, not the null it holds while the table is built.
std::map<std::string, std::function<void()>> Phase3Play::checks() {
    const float avg = metrics::average();
    return {
        {"bag-open",
         [=, this] {
             ASSERT_EQ(sceneName(), "Phase3");
             // This test starts the harness itself instead of calling open(), so p has to be
             // fetched once the phase is on screen.
             p = layer<Phase3>();
             ASSERT_NE(p, nullptr);
             expectBagShown(T::Cotton, T::Stethoscope, avg);
             expectBagShown(T::SecondCotton, T::Blanket, 0);
             EXPECT_TRUE(p->isTouchEnabled());
             expectCurrent(T::Cotton, {{T::Dropper, 180}, {T::Stethoscope, 180}});
             EXPECT_EQ(plays("take the cotton swab.mp3"), 1u);
         }},
        {"cotton",
         [=, this] {
             EXPECT_EQ(p->dirtOverlay->getOpacity(), 0);
             EXPECT_EQ(p->cottonRed->getOpacity(), 255);
             EXPECT_FALSE(p->tissueSound.playing);
             EXPECT_TRUE(parked(p->cottonPaper));
             expectCurrent(T::Dropper, {{T::Cotton, 180}});
             EXPECT_EQ(plays("clean the nose.mp3"), 1u);
         }},
        {"dropper",
         [=, this] {
             EXPECT_TRUE(tool(T::Dropper).done);
             EXPECT_EQ(plays("Air Spray.mp3"), 2u);
             expectCurrent(T::Clip, {{T::Dropper, 180}});
         }},
        {"first-clip",
         [=, this] {
             EXPECT_TRUE(p->clipPlaced[0]);
             EXPECT_FALSE(p->clipPlaced[1]);
             EXPECT_TRUE(p->placedClip[0]->isVisible());
             // With one of two places filled the tool goes back to idle without being done, so the
             // clip can be taken a second time.
             EXPECT_EQ(tool(T::Clip).state, PhaseTool::kIdle);
             EXPECT_FALSE(tool(T::Clip).done);
         }},
        {"clip",
         [=, this] {
             EXPECT_TRUE(tool(T::Clip).done);
             EXPECT_TRUE(p->placedClip[1]->isVisible());
             expectCurrent(T::Scissors, {{T::Clip, 180}});
             EXPECT_EQ(plays("need to cut Umbilical_cord.mp3"), 1u);
         }},
        {"scissors",
         [=, this] {
             EXPECT_TRUE(tool(T::Scissors).done);
             EXPECT_FALSE(p->clipInjury2->isVisible());
             EXPECT_TRUE(p->bandageWound->isVisible());
             EXPECT_FALSE(p->placedClip[0]->isVisible());
             // designOf() scales the layer's width to 768, so anything above that lies past the
             // right edge.
             EXPECT_GT(designOf(p->clipInjury1).x, 768.0f) << "the cut piece slides off to the right";
             expectCurrent(T::Bandage, {{T::Scissors, 180}});
         }},
        {"bandage",
         [=, this] {
             EXPECT_TRUE(tool(T::Bandage).done);
             EXPECT_FALSE(p->bandageWound->isVisible());
             expectCurrent(T::Stethoscope, {{T::Bandage, 180}});
             EXPECT_EQ(plays("check the babies heartbeat.mp3"), 1u);
         }},
        {"heartbeat",
         [=, this] {
             EXPECT_FALSE(p->isTouchEnabled());
             EXPECT_NEAR(designOf(p->monitor).x, 647, 0.5);
             const auto loop = events("effect", "file", "Stetoscope.mp3");
             // The size is asserted first because the next line reads element 0.
             ASSERT_EQ(loop.size(), 1u);
             EXPECT_TRUE(loop[0].value("loop", false));
         }},
        {"expert-bag",
         [=, this] {
             EXPECT_EQ(p->currentBag, T::kExpertBag);
             // Both bags use the same six slots, so the basic buttons must be at scale 0 while the
             // expert ones show.
             expectBagShown(T::Cotton, T::Stethoscope, 0);
             expectBagShown(T::SecondCotton, T::Blanket, avg);
             EXPECT_FLOAT_EQ(p->bag->getScaleX(), avg);
             EXPECT_TRUE(p->isTouchEnabled());
             expectCurrent(T::SecondCotton, {{T::Stethoscope, 180}, {T::Spray, 180}});
         }},
        {"spray",
         [=, this] {
             EXPECT_TRUE(tool(T::Spray).done);
             EXPECT_EQ(p->secondCottonBlue->getOpacity(), 255);
             EXPECT_EQ(tool(T::SecondCotton).state, T::kReadyToRub);
             EXPECT_TRUE(p->secondCottonMarker->isVisible());
             EXPECT_EQ(p->toolButton[T::Spray]->getOpacity(), 150);
             EXPECT_FALSE(p->spraySound.playing);
         }},
        {"rubbed",
         [=, this] {
             EXPECT_TRUE(tool(T::SecondCotton).done);
             EXPECT_EQ(p->rubCount, 100);
             EXPECT_FALSE(p->rubSound.playing);
             // Finished buttons are not all dimmed alike in this bag: spray, second cotton and
             // injection go to 150, oil and weighing to 180.
             expectCurrent(T::Injection, {{T::SecondCotton, 150}});
         }},
        {"injection",
         [=, this] {
             EXPECT_TRUE(tool(T::Injection).done);
             EXPECT_EQ(p->injectionFrame, 7);
             EXPECT_TRUE(parked(p->syringe));
             expectCurrent(T::Oil, {{T::Injection, 150}});
             EXPECT_EQ(plays("apply some antiseptic lotion.mp3"), 1u);
         }},
        {"oiled",
         [=, this] {
             for (int mark : p->spotMark) EXPECT_EQ(mark, T::kSpotOiled);
             EXPECT_EQ(tool(T::Oil).state, T::kGlovesOn);
             EXPECT_TRUE(parked(p->oilBottle));
             EXPECT_TRUE(p->gloves->isVisible());
             EXPECT_EQ(plays("Ointment_apply.mp3"), 5u);
         }},
        {"oil",
         [=, this] {
             for (int mark : p->spotMark) EXPECT_EQ(mark, T::kSpotRubbed);
             EXPECT_TRUE(tool(T::Oil).done);
             EXPECT_TRUE(parked(p->gloves));
             expectCurrent(T::Weighing, {{T::Oil, 180}});
         }},
        {"weighing",
         [=, this] {
             EXPECT_FALSE(p->isTouchEnabled());
             EXPECT_GT(p->weighingValue, 0.0f);
             EXPECT_LT(p->weighingValue, 3.5f);
             // The arrow turns 0.8 degrees for every 0.05 the weight grows.
             EXPECT_NEAR(p->weighingArrow->getRotation(), p->weighingValue / 0.05f * 0.8f, 0.01f);
             char text[16];
             // The label must show the same value rounded to two decimals, so the expected text is
             // made from the live number.
             std::snprintf(text, sizeof text, "%.2f", static_cast<double>(p->weighingValue));
             EXPECT_EQ(p->weighingLabel->getString(), text);
             EXPECT_NEAR(designOf(p->weighingDisplay).x, 647, 0.5);
         }},
        {"weighed",
         [=, this] {
             EXPECT_TRUE(tool(T::Weighing).done);
             EXPECT_GE(p->weighingValue, 3.5f);
             EXPECT_TRUE(p->isTouchEnabled());
             EXPECT_FALSE(p->weighingArrow->isVisible());
             expectCurrent(T::Blanket, {{T::Weighing, 180}});
             EXPECT_FALSE(p->nextMenu->isVisible()) << "the menu bar stays hidden after the weighing";
             EXPECT_EQ(plays("ohh its the healthy baby.mp3"), 1u);
         }},
        {"wrapped",
         [=, this] {
             for (int f = 0; f < T::kFlapCount; ++f) {
                 EXPECT_TRUE(p->flapFolded[f]);
                 EXPECT_TRUE(p->foldedFlap[f]->isVisible());
                 EXPECT_FALSE(p->openFlap[f]->isVisible());
                 EXPECT_FALSE(p->flapHand[f]->isVisible());
             }
             EXPECT_EQ(plays("Diaper_rip.mp3"), 4u);
             // The mark has to fall within the short hiding time after the last fold, before the
             // picker replaces the phase.
             EXPECT_EQ(sceneName(), "Phase3");
         }},
        {"picker",
         [=, this] {
             // Clearing the pointer makes any later use fail plainly instead of reading a deleted
             // layer.
             p = nullptr;  // gone with its scene
             EXPECT_EQ(sceneName(), "LevelScreen");
             EXPECT_EQ(View_No, 3);
         }},
    };
}

TEST_F(Phase3Play, FromThePickerToTheNextPickerEveryToolInOrder) {
    const fs::path shots = data_ / "shots";
    // The folder is made before the harness starts, since the options hand it over as the place
    // for the screenshots.
    fs::create_directories(shots);
    // With 2 the first picker leads to Phase 3; the phase leaves 3 behind, and the second picker
    // then leads to Phase 4.
    View_No = 2;
    engine::platform::Options options;
    options.headless = true;
    options.data = data_.string();
    options.shots = shots.string();
    options.start = "LevelScreen";
    options.lang = "en";
    options.seed = 1;
    ASSERT_TRUE(harness.start(options)) << harness.error();

    auto table = checks();
    std::vector<std::string> seen;
    for (const ScriptPiece& piece : piecesOf(PHASE3_SCRIPT)) {
        const engine::harness::Script script = engine::harness::parseScript(piece.text);
        ASSERT_TRUE(script.ok()) << script.error->message;
        // Each piece carries on from the scene the previous one left, so a failed run ends the
        // test: later checks would look at the wrong moment.
        ASSERT_EQ(harness.run(script), 0) << harness.error();
        // The text after the last mark is still run, but there is no check to make for it.
        if (piece.check.empty()) continue;
        SCOPED_TRACE("at " + piece.check);
        // Looking the name up first matters because operator[] would insert an empty function for
        // an unknown one, and calling that throws.
        ASSERT_TRUE(table.count(piece.check)) << "no check named " << piece.check;
        table[piece.check]();
        // An ASSERT inside a check only leaves that lambda, so the loop must ask for fatal
        // failures itself.
        if (HasFatalFailure()) return;
        seen.push_back(piece.check);
    }
    // Unknown names have already ended the test, so a smaller count means a check that no mark
    // reached, and a larger one a mark used twice.
    EXPECT_EQ(seen.size(), table.size()) << "every check is marked in the script";

    std::vector<std::string> scenes;
    for (const auto& e : events("scene")) scenes.push_back(e.value("name", ""));
    // The list holds every scene event of the run, so an extra or repeated scene change fails here
    // too.
    EXPECT_EQ(scenes, (std::vector<std::string>{"LevelScreen", "Phase3", "LevelScreen", "Phase4"}));
    EXPECT_TRUE(inOrder(played(), {"take the cotton swab.mp3", "tissue.mp3", "clean the nose.mp3", "Air Spray.mp3",
                                   "clip the cord properly.mp3", "Umbilical_cord Clip.mp3",
                                   "need to cut Umbilical_cord.mp3", "Scissor.mp3", "band aid.mp3",
                                   "check the babies heartbeat.mp3", "Stetoscope.mp3", "spray.mp3", "cotton rub.mp3",
                                   "apply some antiseptic lotion.mp3", "Ointment_apply.mp3",
                                   "ohh its the healthy baby.mp3", "wrap the baby in the  blanket.mp3",
                                   "Diaper_rip.mp3"}));
    // Every tool's finish is celebrated once.
    EXPECT_EQ(plays("Particle_1.m4a"), static_cast<size_t>(T::kToolCount));
    // Every loop that started was stopped, by its id or with all effects.
    const auto& all = engine::trace::captured();
    for (size_t i = 0; i < all.size(); ++i) {
        const auto& e = all[i];
        if (e.value("ev", "") != "effect" || e.value("op", "") != "play" || !e.value("loop", false)) continue;
        bool stopped = false;
        // The search begins after the play event, because an earlier stop cannot have ended this
        // loop.
        for (size_t j = i + 1; j < all.size() && !stopped; ++j) {
            const auto& s = all[j];
            if (s.value("ev", "") != "effect") continue;
            const std::string op = s.value("op", "");
            // The differing defaults -1 and -2 keep a stop without an id from matching a play
            // without one.
            stopped = op == "stopAll" || (op == "stop" && s.value("id", -1) == e.value("id", -2));
        }
        EXPECT_TRUE(stopped) << e.dump();
    }
    EXPECT_TRUE(events("missing").empty());
    for (const char* shot : {"phase3-bag-opening", "phase3-dropper", "phase3-heartbeat", "phase3-expert-bag",
                             "phase3-weighing", "phase3-wrapped"}) {
        // file_size() throws when the file does not exist, so a screenshot that was never written
        // fails the test as well as an empty one.
        EXPECT_GT(fs::file_size(shots / (std::string(shot) + ".png")), 0u) << shot;
    }
}

}  // namespace
