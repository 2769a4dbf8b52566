#pragma once
// What a kill in the middle of an action leaves in the store:
//   expectStoredWholeOrNotAtAll([&] { claimTheDailyReward(); });
// runs the action in forked children, each killed (SIGKILL, as a crash or a
// power cut would end the game) just before the store's k-th change, for
// every k the action reaches, and expects each to leave the preferences
// database either exactly as before the action or exactly as after the
// whole of it: never a payment without the flag that says it was paid, nor
// the flag without the payment. The current store must be a file (TempPrefs);
// the parent process itself stores nothing of the action.
#include <functional>
#include <string>

namespace testing_support {

void expectStoredWholeOrNotAtAll(const std::function<void()>& action, const std::string& what);

} // namespace testing_support
