#pragma once
// The game's front: the loading scene "LoadScene" (build index 0), the menu
// scene "MenuScene" (1) and the level map "LevelScene" (2).
//
// Paths the tests use:
//   UI Root/Loading/Slider                      the loading bar
//   UI Root/Title/Play, Music, Sound, More       the title page
//   UI Root/Room/Play, Pets, Back                the pet room
//   UI Root/Exit/Quit, No                        the exit dialog
//   UI Root/Map/Levels/<n>                       the level buttons "1".."100"
//   UI Root/Map/Levels/Marker                    the player marker
//   UI Root/TopBar/Hearts, Coins, Stars          the map's top bar
//   UI Root/BottomBar/Back, Spin, Snow, Cookie   the map's bottom bar
//   UI Root/PanelPlay/bg2/Play, Close, Share     the play panel
//   UI Root/PanelHeart/Buy, Close                the heart panel
#include <string>

namespace engine {
class Engine;
class SceneObject;
struct AnimationClip;
} // namespace engine

namespace content {

void registerFrontScenes(engine::Engine& engine);

void buildLoadScene();
void buildMenuScene();
// The map scene holds the view that content/settings/map.json names (2D by default).
void buildMapScene();
enum class MapView { TwoD, ThreeD };
MapView mapViewSetting();
void buildMapScene(MapView view);

namespace front {
// A clip of that name and length, without keys yet.
engine::AnimationClip clip(const std::string& name, float length);
// A dialog's pop clips on `o`: `open` grows it in from `from` times its
// size, `close` shrinks it away in `closeSeconds`.
// With `hideWhenClosed` the close clip also hides the object when it ends.
void addPopClips(engine::SceneObject* o, const std::string& open, const std::string& close, float from = 0.3f,
                 float closeSeconds = 0.2f, bool hideWhenClosed = false);
// The map art behind the loading scene and the menu, grown to cover a
// screen of another shape.
engine::SceneObject* background(engine::SceneObject* ui);
// A main camera, the scene's sound player (with its own source, playing
// the music clip named, if any) and "UI Root".
engine::SceneObject* beginScene(const char* music = nullptr);
} // namespace front

} // namespace content
