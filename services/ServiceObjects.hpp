#pragma once
// The service objects that live for the whole process: the ads hub, the
// notification controller and the social wrapper with its hub and listener
// (and the social developer console when its developer setting is on). The game makes them once at start, whatever
// scene comes first; tests make them when they need them.
namespace game {

void startServiceObjects();

} // namespace game
