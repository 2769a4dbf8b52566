// The sprite files must load on their own (no fonts, no files beside them)
// and match the sprite list that the scene builders are written against.
#include <gtest/gtest.h>
#include <librsvg/rsvg.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

const fs::path kArt = fs::path(GAME_CONTENT_DIR) / "art";

std::string readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// "set/name" of every .svg under content/art.
std::set<std::string> spriteFiles() {
    std::set<std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(kArt))
        if (e.is_regular_file() && e.path().extension() == ".svg")
            out.insert(e.path().parent_path().filename().string() + "/" + e.path().stem().string());
    return out;
}

// "set/name" of every row in MANIFEST.md, read from its "## set" sections.
std::set<std::string> manifestEntries() {
    std::set<std::string> out;
    std::istringstream in(readAll(kArt / "MANIFEST.md"));
    std::string line, set;
    // Names are lower-case words, or an app's "Title,package.id" in the more-apps set.
    const std::regex row(R"(^\| ([a-z0-9_]+|[A-Za-z0-9 ]+,[a-z0-9_.]+) \| [0-9.]+ x [0-9.]+ \|)");
    std::smatch m;
    while (std::getline(in, line)) {
        if (line.rfind("## ", 0) == 0) set = line.substr(3);
        else if (std::regex_search(line, m, row)) out.insert(set + "/" + m[1].str());
    }
    return out;
}

}  // namespace

TEST(ArtFiles, ManifestListsExactlyTheFilesThatExist) {
    const auto files = spriteFiles();
    const auto listed = manifestEntries();
    ASSERT_FALSE(files.empty());
    for (const auto& f : files) EXPECT_TRUE(listed.count(f)) << f << " is not in MANIFEST.md";
    for (const auto& l : listed) EXPECT_TRUE(files.count(l)) << l << " is listed but has no file";
}

TEST(ArtFiles, EverySpriteRastersWithItsOwnSize) {
    for (const auto& e : fs::recursive_directory_iterator(kArt)) {
        if (!e.is_regular_file() || e.path().extension() != ".svg") continue;
        SCOPED_TRACE(e.path().string());
        GError* err = nullptr;
        RsvgHandle* h = rsvg_handle_new_from_file(e.path().c_str(), &err);
        ASSERT_NE(h, nullptr) << (err ? err->message : "unknown error");
        gdouble w = 0, hgt = 0;
        EXPECT_TRUE(rsvg_handle_get_intrinsic_size_in_pixels(h, &w, &hgt)) << "no width/height in pixels";
        EXPECT_GT(w, 0);
        EXPECT_GT(hgt, 0);
        EXPECT_LE(w, 480);
        EXPECT_LE(hgt, 800);
        g_object_unref(h);
        if (err) g_error_free(err);
    }
}

TEST(ArtFiles, SpritesAreSelfContained) {
    // Text is drawn by the engine and every sprite must stand alone, so no
    // text elements, no fonts, no linked images or style sheets.
    const std::regex forbidden(R"(<text|<image|<style|font-family|xlink:href|href="(?!#)|@import|url\((?!#))");
    const std::regex viewBox(R"(viewBox="[-0-9. ]+")");
    for (const auto& e : fs::recursive_directory_iterator(kArt)) {
        if (!e.is_regular_file() || e.path().extension() != ".svg") continue;
        const std::string s = readAll(e.path());
        EXPECT_FALSE(std::regex_search(s, forbidden)) << e.path();
        EXPECT_TRUE(std::regex_search(s, viewBox)) << e.path() << " has no viewBox";
    }
}

TEST(ArtFiles, SkinListsTheBoardNeedsAreComplete) {
    const auto files = spriteFiles();
    const char* colours[] = {"blue", "yellow", "green", "red", "brown", "purple"};
    // Skin lists indexed by colour slot: one look per play colour.
    for (const char* prefix : {"pieces/candy_", "pieces/striped_h_", "pieces/striped_v_", "pieces/bomb_",
                               "pieces/countdown_bomb_", "pieces/pop_off_", "pieces/pop_on_", "pieces/treasure_",
                               "pieces/climbing_monster_", "panels/colour_jelly_"})
        for (const char* c : colours) EXPECT_TRUE(files.count(std::string(prefix) + c)) << prefix << c;
    // A blocked border cell shows skin (code - 1) for border codes 1 to 40.
    for (int code = 1; code <= 40; ++code) {
        char name[32];
        std::snprintf(name, sizeof name, "panels/border_%02d", code);
        EXPECT_TRUE(files.count(name)) << name;
    }
    // Names the menu and ranking code set by string.
    for (const char* n : {"ui/sound_01", "ui/sound_02", "ui/sound_03", "ui/sound_04", "ui/f", "ui/dian1", "ui/dian2",
                          "ui/dian3"})
        EXPECT_TRUE(files.count(n)) << n;
}
