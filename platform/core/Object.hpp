#pragma once
// Base of everything that lives in a scene, and the handles that refer to it.
//
// Scene objects and components are owned by the engine and freed at the end of
// the frame in which they are destroyed. Everyone else refers to them through
// Ref<T>: a handle that reads as null ("gone") once its target has been freed.
// Never keep a raw pointer to something another party may destroy.
#include <cstddef>
#include <cstdint>
#include <memory>

namespace engine {

struct LifeToken {
    bool alive = true;
};

class Object {
public:
    Object();
    // A copy is a new object with its own identity.
    Object(const Object&);
    Object& operator=(const Object&) { return *this; }
    virtual ~Object();

    const std::shared_ptr<LifeToken>& lifeToken() const { return token_; }
    int64_t instanceId() const { return id_; }

    // Objects and components come from the engine's small blocks (SmallBlocks.hpp).
    static void* operator new(std::size_t bytes);
    static void operator delete(void* p, std::size_t bytes) noexcept;

private:
    friend class Engine;
    // Handles to the object read as gone from now on, though its memory is
    // released later (the engine frees an old scene over several frames).
    void markGone() { token_->alive = false; }

    std::shared_ptr<LifeToken> token_;
    int64_t id_;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : ptr_(p), token_(p ? p->lifeToken() : nullptr) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& o) : ptr_(o.rawUnchecked()), token_(o.token()) {}

    // The target, or nullptr once it is gone.
    T* get() const { return token_ && token_->alive ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    // True when the handle once named an object that has since been freed.
    bool isGone() const { return token_ && !token_->alive; }
    void reset() {
        ptr_ = nullptr;
        token_.reset();
    }

    template <class U>
    bool operator==(const Ref<U>& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }

    T* rawUnchecked() const { return ptr_; }
    const std::shared_ptr<LifeToken>& token() const { return token_; }

private:
    T* ptr_ = nullptr;
    std::shared_ptr<LifeToken> token_;
};

} // namespace engine
