/*
 * Gives each object a heap token shared with its weak handles; whichever goes last, the object or
 * the final handle, frees it.
 */
#include "platform/core/object.h"

namespace engine {

namespace {
uint64_t g_nextInstanceId = 1;
}

Object::Object() : life_(new detail::LifeToken), instanceId_(g_nextInstanceId++) {}
Object::Object(const Object&) : Object() {}

Object::~Object() {
    life_->alive = false;
    if (life_->weakRefs == 0) delete life_;
}

void RefBase::Reset(Object* obj) {
    // Resetting to the same live object works, because Release keeps the token while alive is set.
    Release();
    if (obj) {
        life_ = obj->lifeToken();
        obj_ = obj;
        ++life_->weakRefs;
    }
}

void RefBase::Release() {
    if (life_) {
        if (--life_->weakRefs == 0 && !life_->alive) delete life_;
        life_ = nullptr;
        obj_ = nullptr;
    }
}

}  // namespace engine
