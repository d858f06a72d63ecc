#include "platform/engine/Engine.h"
int main() {
  marevo::Engine e;
  for (int i = 0; i < 10; ++i) e.frame(1.0 / 60);
}
