#pragma once
// Small helpers the front's components share: showing an object that may be
// missing, the click sounds, the share text and the data-set record fetch
// with its log lines.
#include <functional>
#include <memory>
#include <string>

#include "platform/core/Object.hpp"
#include "platform/core/SceneObject.hpp"
#include "state/GlobalDataItem.hpp"

namespace game {

class AudioPlayer;

namespace front {

inline bool shown(const engine::Ref<engine::SceneObject>& o) { return o && o->activeInHierarchy(); }
inline void show(const engine::Ref<engine::SceneObject>& o, bool on) {
    if (o) o->setActive(on);
}
// An object under "UI Root" by path, hidden ones included; null when missing.
engine::SceneObject* underUiRoot(const std::string& path);
// A panel the running scene builds the first time it is asked for (scenePanel):
// `build` makes the panel `name` under "UI Root", hidden, and wires it. Only
// the scene that registered it builds it, once.
void buildPanelWhenAsked(const std::string& name, std::function<void()> build);
// The panel `name` under "UI Root", hidden ones included; one of the running
// scene's panels built when asked for is built now. Null when missing.
engine::SceneObject* scenePanel(const std::string& name);
// Opens a shop panel on a tab (1 packages, 2 boosters, 3 more coins); a
// panel without the shop's controller is just shown. False without a panel.
bool openShop(const engine::Ref<engine::SceneObject>& shop, int tag);
// Plays a sound entry of the scene's player; nothing when either is missing.
void play(const engine::Ref<AudioPlayer>& player, const char* entry);
// The player's own copy of the global record; null after the data set's
// log line when the set or the item is missing.
std::unique_ptr<GlobalDataItem> fetchGlobal();
// One record for every reader in a frame (the map's level buttons each ask
// in their first frame): fetched again in a new frame or once anything was
// stored. Read only; null as fetchGlobal's.
std::shared_ptr<const GlobalDataItem> sharedGlobal();
// Reads the record now for the readers of the next frame (a scene built at
// a frame's end reads it in its first frame): unless something is stored
// before then, they share this one.
void shareGlobalWithNextFrame();
// Whether a level can be played: a level number of the game whose scene is
// registered and whose file is there (once the scene builders have said
// where level files live).
bool levelAvailable(int level);
// The file of a level; empty before the scene builders have said where.
std::string levelFile(int level);
void setLevelFiles(std::function<std::string(int)> pathOf);
// The invitation the share buttons send, naming the given stage.
void shareStage(int stage);

} // namespace front
} // namespace game
