/*
 * Keeps the process-wide launch options, created with defaults on first use.
 */
#include "app/LaunchOptions.hpp"

namespace game {

LaunchOptions& LaunchOptions::current() {
    static LaunchOptions options;
    return options;
}

} // namespace game
