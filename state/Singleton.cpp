/*
 * Keeps one reset function per registered Singleton<T>, so private statics of unrelated template
 * instances can be cleared in one call.
 */
#include "state/Singleton.hpp"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <vector>

namespace game {

namespace {
std::vector<void (*)()>& resetters() {
    // Built on the first call, so registering works whatever the order of static initialisation.
    static std::vector<void (*)()> all;
    return all;
}
} // namespace

void SingletonRegistry::add(void (*resetStatics)()) { resetters().push_back(resetStatics); }

void SingletonRegistry::resetAll() {
    for (auto reset : resetters()) reset();
}

std::string SingletonRegistry::className(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle hands back a malloc'd buffer, hence free as the deleter.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                    std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    const auto colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

} // namespace game
