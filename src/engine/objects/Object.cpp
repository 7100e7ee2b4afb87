/*
 * Gives objects rising ids from 1 and clears the life token on destruction.
 */
#include "engine/objects/Ref.h"

namespace engine {

namespace {
int64_t NextId() {
    static int64_t next = 1;
    return next++;
}
}  // namespace

Object::Object() : _life(std::make_shared<LifeToken>()), _id(NextId()) {}

Object::~Object() {
    _life->alive = false;
}

}  // namespace engine
