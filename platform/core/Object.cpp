/*
 * Each object gets a fresh life token and the next id; its destructor flips the token, which
 * handles share and can still read afterwards.
 */
#include "platform/core/Object.hpp"

#include "platform/core/SmallBlocks.hpp"

namespace engine {
namespace {
int64_t g_nextId = 1;

std::shared_ptr<LifeToken> newToken() { return std::allocate_shared<LifeToken>(blocks::Allocator<LifeToken>{}); }
} // namespace

Object::Object() : token_(newToken()), id_(g_nextId++) {}
Object::Object(const Object&) : token_(newToken()), id_(g_nextId++) {}
Object::~Object() { token_->alive = false; }

void* Object::operator new(std::size_t bytes) { return blocks::take(bytes); }
// The virtual destructor makes bytes the most derived size, matching the allocation.
void Object::operator delete(void* p, std::size_t bytes) noexcept { blocks::give(p, bytes); }

} // namespace engine
