#pragma once
// The service objects that live for the whole process: the ads hub and the
// notification controller. The game makes them once at start, whatever
// scene comes first; tests make them when they need them.
namespace game {

void startServiceObjects();

} // namespace game
