#pragma once
// Scenes for developers, opened with --scene NAME:
//   "StartPage"    a start page whose button leads to the level map
//                  (UI Root/Start); holding Escape quits
//   "LevelSelect"  every level as a button named by its number
//                  (UI Root/Levels/<n>), opening that level's scene directly
//                  (levels without a file are greyed out)
namespace engine {
class Engine;
}

namespace content {

inline constexpr const char* kStartPageScene = "StartPage";
inline constexpr const char* kLevelSelectScene = "LevelSelect";

void registerDeveloperScenes(engine::Engine& engine);

} // namespace content
