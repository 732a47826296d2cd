/*
 * Gives each object its lifetime token and an id, counting -1, -2 without an engine.
 */
#include "engine/Object.h"

#include "engine/Engine.h"

namespace engine {

namespace {
int fallbackIds = 0;
}

Object::Object() : life_(std::make_shared<const char>(0)) {
    Engine *e = Engine::current();
    instanceId_ = e ? e->nextInstanceId() : --fallbackIds;
}

Object::~Object() = default;

} // namespace engine
