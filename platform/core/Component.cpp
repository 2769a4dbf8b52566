/*
 * Gives components their by-name calls and passes anything that needs scheduling on to the Engine.
 * Routines and methods are looked up in per-component tables filled by the register functions,
 * while running routines and pending invokes are the Engine's to keep, filed under this
 * component's pointer. The runtime class name, used in log messages, is worked out once per class
 * and then cached.
 */
#include "platform/core/Component.hpp"

#include <cxxabi.h>

#include <cstdlib>
#include <set>
#include <typeinfo>
#include <unordered_map>

#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"

namespace engine {

Component::~Component() = default;

// Needs an owner: unlike isActiveAndEnabled(), this does not check for a null one.
Transform& Component::transform() const { return owner_->transform(); }

Component* Component::cloneInto(SceneObject&) const {
    static std::set<std::string> warned;
    // insert() reports true only for a name not seen before, so each class is warned about once
    // per run, however many copies are made.
    if (warned.insert(className()).second) Log::warning("Component " + className() + " cannot be cloned; the copy goes without it");
    return nullptr;
}

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // The flag is already changed at this point, so code the engine runs from this call sees the
    // new state.
    Engine::get().setComponentEnabled(this, enabled);
}

bool Component::isActiveAndEnabled() const { return enabled_ && owner_ && owner_->activeInHierarchy(); }

std::string Component::className() const {
    // Demangling is slow; class names are asked for often, so keep them.
    // By the address of the type's record: one per class in the program, and
    // no string comparison on the way (the run tests ask many times a frame).
    static std::unordered_map<const std::type_info*, std::string> cache;
    const std::type_info* key = &typeid(*this);
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    const char* mangled = typeid(*this).name();
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    // If demangling fails the raw name is used. The demangled buffer is allocated with malloc,
    // hence the std::free once it has been copied; freeing null is harmless.
    std::string name = status == 0 && demangled ? demangled : mangled;
    std::free(demangled);
    const size_t angle = name.find('<');
    // The search for the last "::" starts at the first '<', so namespaces inside template
    // arguments are not mistaken for the class's own: engine::Box<engine::Item> becomes
    // Box<engine::Item>.
    const size_t colon = name.rfind("::", angle == std::string::npos ? std::string::npos : angle);
    if (colon != std::string::npos) name = name.substr(colon + 2);
    cache.emplace(key, name);
    return name;
}

RoutineHandle Component::startRoutine(Routine routine) { return Engine::get().startRoutine(this, std::move(routine)); }

RoutineHandle Component::startRoutine(const std::string& name, std::any argument) {
    auto it = routines_.find(name);
    if (it == routines_.end()) {
        Log::error("Coroutine '" + name + "' couldn't be started: " + className() + " has no routine of that name");
        return {};
    }
    // The factory builds a fresh routine from the argument on each start. The name goes along so
    // that stopRoutine(name) can find it later.
    return Engine::get().startRoutine(this, it->second(argument), name);
}

void Component::stopRoutine(const std::string& name) { Engine::get().stopRoutines(this, name); }

void Component::stopRoutine(const RoutineHandle& handle) {
    // An empty handle, such as the one a failed start returns, is ignored.
    if (handle.state()) Engine::get().stopRoutine(handle.state());
}

void Component::stopAllRoutines() { Engine::get().stopAllRoutines(this); }

void Component::registerRoutine(const std::string& name, NamedRoutine factory) { routines_[name] = std::move(factory); }

void Component::registerMethod(const std::string& name, std::function<void(const std::any&)> method) {
    methods_[name] = std::move(method);
}

void Component::registerMethod(const std::string& name, std::function<void()> method) {
    // Wrapped to drop the argument, so both kinds share one table, and registering a name again
    // replaces the earlier method whichever kind it was.
    methods_[name] = [m = std::move(method)](const std::any&) { m(); };
}

bool Component::callMethod(const std::string& name, const std::any& argument) {
    auto it = methods_.find(name);
    if (it == methods_.end()) return false;
    auto method = it->second; // the call may re-register
    method(argument);
    return true;
}

// A repeat of -1 marks a single call; invokeRepeating() lets only values above 0 through, so the
// two cannot be confused.
void Component::invoke(const std::string& method, float delay) { Engine::get().addInvoke(this, method, delay, -1); }

void Component::invokeRepeating(const std::string& method, float delay, float repeat) {
    if (repeat <= 0) {
        Log::error("invokeRepeating of " + method + " needs a repeat time above 0");
        return;
    }
    Engine::get().addInvoke(this, method, delay, repeat);
}

void Component::cancelInvoke(const std::string& method) { Engine::get().cancelInvokes(this, method, false); }
// With no method name to match, the final true widens the request to all of this component's
// invokes.
void Component::cancelInvoke() { Engine::get().cancelInvokes(this, {}, true); }
bool Component::isInvoking(const std::string& method) const { return Engine::get().hasInvoke(this, method, false); }
bool Component::isInvoking() const { return Engine::get().hasInvoke(this, {}, true); }

} // namespace engine
