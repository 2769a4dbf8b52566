#pragma once
// Puts every process-wide holder of stored data and sound back to its
// start-up state: the static holders, the opened data set, the hub's
// Instance, the sound players' shared record and every Singleton<T>.
// The preferences store itself is left alone.

namespace game {

void resetStateStatics();

} // namespace game
