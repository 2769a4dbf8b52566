#include "platform/core/Object.hpp"

namespace engine {
namespace {
int64_t g_nextId = 1;
}

Object::Object() : token_(std::make_shared<LifeToken>()), id_(g_nextId++) {}
Object::Object(const Object&) : token_(std::make_shared<LifeToken>()), id_(g_nextId++) {}
Object::~Object() { token_->alive = false; }

} // namespace engine
