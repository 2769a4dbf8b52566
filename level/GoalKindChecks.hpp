#pragma once
// A level's goals and spawn settings need the kinds that count them: a goal
// whose kind is missing from the level's kind order, or is still held by a
// stand-in (no powers, no counting), could never be met.
#include <functional>
#include <string>

namespace game {

class WinningConditions;
struct KindOrder;
enum class KindFamily;

using KindBuiltTest = std::function<bool(KindFamily, const std::string&)>;

// "goals.<flag>: what is missing", or empty when every needed kind is there.
// `built` tells a written kind from a stand-in (KindCatalog::isBuilt).
std::string goalKindProblem(const WinningConditions& goals, const KindOrder& order, const KindBuiltTest& built);

} // namespace game
