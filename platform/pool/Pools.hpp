#pragma once
// The named pools of the running Engine. Each is made on first use; all of
// them are advanced (delayed despawns) in FramePhase::Tweens and forget the
// old scene's copies when a scene has loaded.
#include <string>

#include "platform/pool/Pool.hpp"

namespace engine {

class Pools {
public:
    static Pool& get(const std::string& name);
    static bool exists(const std::string& name);
};

} // namespace engine
