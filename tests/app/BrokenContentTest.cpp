// Content files broken the ways a hand edit or a cut copy breaks them: the
// booted game names the file and what is wrong with it, and goes on with its
// defaults where it can.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/GameBoot.hpp"
#include "harness/ContentCopy.hpp"
#include "harness/Harness.hpp"
#include "harness/TempPrefs.hpp"
#include "level/WinningConditions.hpp"
#include "platform/core/Engine.hpp"
#include "state/VorelinData.hpp"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Breaks one file of a private content copy, boots the game on that copy, opens a scene and reads
// the harness log. Each BrokenFile row joins a Breakage, a function from the shipped text to the
// broken one, with the scene to open and the words the error must hold; the suite at the end feeds
// the rows to the parameterised test. The broken text has to be on disk before the game is
// registered and the scene loads. BrokenDataSet breaks one file and walks through three scenes,
// counting how often each message comes. VorelinData is reset before and after each run, so no run
// starts with records loaded by another.
std::string readText(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The shipped text turned into the broken one.
using Breakage = std::function<std::string(const std::string& shipped)>;

// Ignores the shipped text. The replacement is captured by value, so the Breakage still holds it
// when a test calls it long after this function has returned.
Breakage replaceWith(std::string text) {
    return [text](const std::string&) { return text; };
}
// Keeps the first size / 2 bytes: 101 bytes leave 50. A JSON object cut there has lost its closing
// brace and can't parse.
Breakage cutInHalf() {
    return [](const std::string& shipped) { return shipped.substr(0, shipped.size() / 2); };
}
// Parses, edits and prints the text again, so the result is still valid JSON and only its content
// is at fault. Shipped text that doesn't parse makes json::parse throw, which fails the test
// before the game boots.
Breakage editJson(std::function<void(json&)> edit) {
    return [edit](const std::string& shipped) {
        json doc = json::parse(shipped);
        edit(doc);
        return doc.dump(1);
    };
}

struct BrokenFile {
    // Becomes the end of the generated test's name, so it must be unique in the suite and made of
    // letters, digits or underscores.
    const char* name;
    const char* file; // under the content folder
    Breakage breakage;
    const char* scene; // what the player opens
    std::vector<std::string> said; // all in one error line, beside the file's path
    bool goesOn; // the scene is built all the same
};

// Lets GoogleTest print a row by its name; without it the parameter would show as raw bytes.
std::ostream& operator<<(std::ostream& o, const BrokenFile& b) { return o << b.name; }

class BrokenContentTest : public ::testing::TestWithParam<BrokenFile> {
protected:
    void SetUp() override { game::VorelinData::reset(); }
    void TearDown() override { game::VorelinData::reset(); }

    // The order of these members matters: the copy and the preferences live inside folder_, so it
    // is built first and, as members are destroyed in reverse, removed last. copy_ refers into
    // content_ and has to follow it.
    testing_support::TempDataFolder folder_;
    testing_support::ContentCopy content_{folder_.path() / "content"};
    const fs::path& copy_ = content_.path();
    testing_support::TempPrefs prefs_{folder_.path() / "data"};
};

TEST_P(BrokenContentTest, TheErrorNamesTheFileAndTheFault) {
    const BrokenFile& b = GetParam();
    const fs::path file = copy_ / b.file;
    // The text is read in full here because the stream below truncates the file as it opens.
    const std::string broken = b.breakage(readText(file));
    // The temporary stream closes at the end of this statement, so the broken text is complete
    // before the game opens the file.
    std::ofstream(file, std::ios::trunc) << broken;

    testing_support::Harness h;
    game::registerGame(h.engine());
    h.engine().loadSceneNow(b.scene);
    // Errors logged during these frames count just as those from the load itself do.
    for (int frame = 0; frame < 200; ++frame) h.step();

    bool named = false;
    for (const engine::LogLine& line : h.log().lines()) {
        // The full path inside the copy is looked for, so an error about a file of the same name
        // in another folder doesn't count. Lines of other levels are skipped whatever they say.
        if (line.level != engine::LogLevel::Error || line.text.find(file.string()) == std::string::npos) continue;
        // Starts afresh for each line, so the words have to meet in one: for {"not valid JSON",
        // "line"}, one error with the first and another with the second leave named false.
        bool all = true;
        for (const std::string& s : b.said) all = all && line.text.find(s) != std::string::npos;
        named = named || all;
    }
    EXPECT_TRUE(named) << "no error names " << file << " with every one of its faults' words";

    // What proves a built scene depends on the scene: the map has its node for level 1, a level
    // has its running WinningConditions. The name is made a std::string first because == on two
    // char pointers would compare addresses.
    const bool built = std::string(b.scene) == "LevelScene" ? h.engine().find("UI Root/Map/Levels/1") != nullptr
                                                            : game::WinningConditions::running.get() != nullptr;
    // Checked both ways: a row with goesOn false fails if the level is built in spite of its
    // error.
    EXPECT_EQ(built, b.goesOn);
}

// Every screen fetches its own copy of the data set's records, and each copy
// meets the same faults: the player's log says each of them once, from the
// loading scene through the menu and the map into a level.
TEST(BrokenDataSet, EachFaultIsSaidOnceThroughEveryScreen) {
    const struct {
        const char* name;
        Breakage breakage;
        const char* said;
    } cases[] = {
        {"cut", cutInHalf(), "not valid JSON"},
        {"no item", editJson([](json& d) { d["items"].erase(0); }), "no item \"global_item\""},
        {"default out of range", editJson([](json& d) {
             // The field is found by name, so its place in the list doesn't matter. If no field
             // had that name the file would stay whole, and the case would fail for want of a
             // message.
             for (json& f : d["items"][0]["fields"])
                 if (f["name"] == "heart_num") f["default"] = -4;
         }),
         "-4 is outside"},
        {"field missing", editJson([](json& d) { d["items"][0]["fields"].erase(0); }), "has no field"},
        {"field of another type", editJson([](json& d) { d["items"][0]["fields"][0]["type"] = "string"; d["items"][0]["fields"][0]["default"] = "x"; }),
         "the game reads it as"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        game::VorelinData::reset();
        testing_support::TempDataFolder folder;
        testing_support::ContentCopy content{folder.path() / "content"};
        testing_support::TempPrefs prefs{folder.path() / "data"};
        const fs::path file = content.path() / "data/Vorelin_data.json";
        const std::string broken = c.breakage(readText(file));
        std::ofstream(file, std::ios::trunc) << broken;
        {
            // The inner block ends the game before the records are reset and before its content
            // copy and folder are removed.
            testing_support::Harness h;
            game::registerGame(h.engine());
            // One Harness serves all three scenes, so its log runs on and a fault repeated by a
            // later scene brings its count to 2.
            for (const char* scene : {"LoadScene", "LevelScene", "1"}) {
                h.engine().loadSceneNow(scene);
                for (int frame = 0; frame < 200; ++frame) h.step();
            }
            // Keyed by the whole text: messages that differ in one word are separate entries, and
            // each may come once. Plain lines are left out and may repeat.
            std::map<std::string, int> times;
            for (const engine::LogLine& line : h.log().lines())
                if (line.level != engine::LogLevel::Plain) times[line.text] += 1;
            bool named = false;
            for (const auto& [text, n] : times) {
                // Holds for every line that isn't Plain, not just those about the data set.
                EXPECT_EQ(n, 1) << "said " << n << " times: " << text;
                // A find result of 0 means the message begins with "Data set"; the same words
                // further on in another message don't count.
                named = named || (text.find("Data set") == 0 && text.find(c.said) != std::string::npos);
            }
            EXPECT_TRUE(named) << "the fault is not said";
            // The preferences folder is new in each case, so a message about a stored value would
            // speak of one that was never saved.
            if (std::string(c.name) == "cut") {
                for (const auto& [text, n] : times)
                    EXPECT_EQ(text.find("Stored value"), std::string::npos) << "nothing is stored, yet: " << text;
            }
        }
        game::VorelinData::reset();
    }
}

// The map rows each fail a different check: text that doesn't parse, JSON that is no object, an
// object without the key, a value of the wrong type, and a string that is neither "2D" nor "3D".
// The lambda at the end names each test after its row.
INSTANTIATE_TEST_SUITE_P(
    Files, BrokenContentTest,
    ::testing::Values(
        BrokenFile{"MapViewNotJson", "settings/map.json", replaceWith("{ \"view\": 2D }"), "LevelScene",
                   {"not valid JSON", "line 1", "2D map is shown"}, true},
        BrokenFile{"MapViewEmpty", "settings/map.json", replaceWith(""), "LevelScene", {"not valid JSON"}, true},
        BrokenFile{"MapViewCut", "settings/map.json", cutInHalf(), "LevelScene", {"not valid JSON"}, true},
        BrokenFile{"MapViewList", "settings/map.json", replaceWith("[\"3D\"]"), "LevelScene",
                   {"not a JSON object"}, true},
        BrokenFile{"MapViewMissing", "settings/map.json", replaceWith("{\"View\": \"3D\"}"), "LevelScene",
                   {"no \"view\""}, true},
        BrokenFile{"MapViewNumber", "settings/map.json", replaceWith("{\"view\": 3}"), "LevelScene",
                   {"\"view\" is \"2D\" or \"3D\", not 3;"}, true},
        BrokenFile{"MapViewLowerCase", "settings/map.json", replaceWith("{\"view\": \"3d\"}"), "LevelScene",
                   {"not \"3d\""}, true},
        BrokenFile{"DataSetWithoutAnItem", "data/Vorelin_data.json",
                   editJson([](json& d) { d["items"].erase(0); }), "LevelScene", {"no item \"global_item\""}, true},
        BrokenFile{"DataSetItemsNotAList", "data/Vorelin_data.json",
                   editJson([](json& d) { d["items"] = json::object(); }), "LevelScene", {"\"items\" must be a list"},
                   true},
        BrokenFile{"DataSetDefaultOutOfRange", "data/Vorelin_data.json", editJson([](json& d) {
                       // A default out of range is replaced, not fatal: -4 lies below the lower
                       // bound, 0 is used, and the map is still built.
                       for (json& f : d["items"][0]["fields"])
                           if (f["name"] == "heart_num") f["default"] = -4;
                   }),
                   "LevelScene", {"item \"global_item\", field \"heart_num\": -4 is outside 0..", "0 is used"}, true},
        BrokenFile{"DataSetCut", "data/Vorelin_data.json", cutInHalf(), "LevelScene", {"not valid JSON", "line"},
                   true},
        // Read once a process, as the game does: ctest runs each case in a process of its own.
        BrokenFile{"ServicesCut", "settings/services.json", cutInHalf(), "LevelScene",
                   {"not a JSON object", "line", "keeps its defaults"}, true},
        BrokenFile{"TextsNotJson", "l10n/en.json", replaceWith("{\"TARGET\": }"), "1",
                   {"not a JSON object of terms", "line 1"}, true},
        BrokenFile{"LevelWrongType", "levels/1.json",
                   editJson([](json& d) { d["goals"]["allowedMoves"] = "ten"; }), "1",
                   {"goals.allowedMoves", "whole number"}, false},
        BrokenFile{"LevelCut", "levels/1.json", cutInHalf(), "1", {"not valid JSON", "line"}, false},
        // Without goals the board still plays, but the top bar has nothing to count down.
        BrokenFile{"LevelWithoutGoals", "levels/1.json", editJson([](json& d) { d.erase("goals"); }), "1",
                   {"goals: set no target", "no \"goals\"", "shows no target"}, true},
        BrokenFile{"LevelWithNoGoalOn", "levels/1.json", editJson([](json& d) { d["goals"]["isGetTypesGame"] = false; }),
                   "1", {"goals: set no target", "turn no goal on"}, true}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
