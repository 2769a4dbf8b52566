#pragma once
// Base of a component that exists once, survives scene loads and is made on
// first use:  class SubmitAchievement : public Singleton<SubmitAchievement> {...};
//
// Instance():
//  - after the instance made here has been destroyed (the game is quitting)
//    it logs a warning and answers null, for good;
//  - otherwise the instance found earlier, else the first active T in the
//    loaded scenes (with an error log when there are several), else a new T
//    on an object named "(singleton) " + T's class name that survives scene
//    loads.
// An instance found in a scene dies with its scene; the next call then finds
// or makes another, so the end of one scene does not switch T off for the
// rest of the process. A T that overrides onDestroy calls this one's.
#include <mutex>
#include <string>
#include <typeinfo>

#include "platform/core/Component.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"

namespace game {

class SingletonRegistry {
public:
    // Remembers how to forget one Singleton<T>'s statics.
    static void add(void (*resetStatics)());
    // Every Singleton<T> as at process start (tests).
    static void resetAll();
    // "SubmitAchievement" for game::SubmitAchievement.
    static std::string className(const std::type_info& type);
};

template <class T>
class Singleton : public engine::Component {
public:
    static T* Instance() {
        registerOnce();
        if (applicationIsQuitting) {
            engine::Log::warning("[Singleton] Instance '" + SingletonRegistry::className(typeid(T)) +
                                 "' already destroyed on application quit. Won't create again - returning null.");
            return nullptr;
        }
        std::lock_guard<std::mutex> guard(_lock);
        if (!_instance) {
            engine::Engine& engine = engine::Engine::get();
            const auto found = engine.findObjectsOfType<T>();
            if (!found.empty()) _instance = found.front();
            if (found.size() > 1) {
                engine::Log::error("[Singleton] Something went really wrong  - there should never be more than 1 "
                                   "singleton! Reopenning the scene might fix it.");
            } else if (!_instance) {
                engine::SceneObject* holder = engine.create("(singleton) " + SingletonRegistry::className(typeid(T)));
                _instance = holder->addComponent<T>();
                engine.dontDestroyOnLoad(holder);
                madeHere_ = true;
            }
        }
        return _instance.get();
    }

    void onDestroy() override {
        registerOnce();
        if (_instance.rawUnchecked() != static_cast<T*>(this)) return;
        _instance.reset();
        if (madeHere_) applicationIsQuitting = true;
        madeHere_ = false;
    }

protected:
    Singleton() = default;

private:
    static void registerOnce() {
        if (registered_) return;
        registered_ = true;
        SingletonRegistry::add(&resetStatics);
    }
    static void resetStatics() {
        _instance.reset();
        applicationIsQuitting = false;
        madeHere_ = false;
    }

    static inline engine::Ref<T> _instance;
    static inline std::mutex _lock;
    static inline bool applicationIsQuitting = false;
    static inline bool madeHere_ = false;
    static inline bool registered_ = false;
};

} // namespace game
