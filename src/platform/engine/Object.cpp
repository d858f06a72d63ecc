// Object identity and the thread's tree-copy remap.
#include "platform/engine/Object.h"

namespace marevo {

namespace {
// Links objects to their shared control blocks. CloneRemap installs a map for the current thread,
// and the copy constructor looks there for a prepared block before making a new one. Restoring the
// previous map lets remaps nest.
thread_local const CloneRemap::Map* activeRemap = nullptr;
std::uint64_t nextId = 1;
}  // namespace

CloneRemap::CloneRemap(const Map& map) : previous_(activeRemap) { activeRemap = &map; }
CloneRemap::~CloneRemap() { activeRemap = previous_; }

const std::shared_ptr<ControlBlock>* CloneRemap::lookup(const ControlBlock* from) {
  if (!activeRemap) return nullptr;
  auto it = activeRemap->find(from);
  return it == activeRemap->end() ? nullptr : &it->second;
}

Object::Object() : block_(std::make_shared<ControlBlock>()), id_(nextId++) { block_->object = this; }

Object::Object(const Object& other) : id_(nextId++) {
  if (const auto* prepared = CloneRemap::lookup(other.block_.get())) {
    block_ = *prepared;
  } else {
    block_ = std::make_shared<ControlBlock>();
  }
  block_->object = this;
}

Object::~Object() {
  // Handles can keep the block alive longer than the object, so clearing the pointer empties them.
  if (block_ && block_->object == this) block_->object = nullptr;
}

}  // namespace marevo
