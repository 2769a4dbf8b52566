#include "content/scenes/FrontScenes.hpp"
namespace content {
void buildMapScene() { front::beginScene(); }
}
