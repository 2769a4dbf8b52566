#pragma once
// Templates "Sprites/<set>/<name>": an object named after the sprite that
// carries one SpriteRenderer of content/art/<set>/<name>.svg.
#include <string>
#include <vector>

namespace content {

// Registers the template of every such path not registered yet.
void ensureSpriteTemplates(const std::vector<std::string>& paths);

} // namespace content
