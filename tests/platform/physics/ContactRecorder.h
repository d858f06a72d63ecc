// Test component that writes every contact callback it receives to a shared journal
// ("enter:Self<-Other", "exit:...", "collide:...") and keeps the last collision.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"

namespace marevo::testing {

class ContactRecorder : public Behaviour<ContactRecorder> {
 public:
  static inline std::vector<std::string>* journal = nullptr;

  void onTriggerEnter(Collider& other) override { write("enter", other); }
  void onTriggerExit(Collider& other) override { write("exit", other); }
  void onCollisionEnter(const Collision& c) override {
    last = c;
    ++collisions;
    write("collide", *c.collider);
  }

  Collision last;
  int collisions = 0;

 private:
  void write(const char* what, Collider& other) {
    if (journal) journal->push_back(std::string(what) + ":" + gameObject().name() + "<-" + other.gameObject().name());
  }
};

}  // namespace marevo::testing
