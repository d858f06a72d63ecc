// The share control: a picture of the fully drawn screen with the challenge text, handed to the
// share sheet; a short notice says where the picture is.
#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Routine.h"

namespace marevo {

class Text;

class ShareButton : public Behaviour<ShareButton> {
 public:
  static constexpr const char* kSubject = "My Marevo HighScore";
  Handle<Text> scoreLabel;  // the run's score as shown
  Handle<Text> notice;      // where the picture went, shown for a few seconds

  void awake() override;
  void ClickShare();
  static std::string shareText(const std::string& score);

 private:
  Routine share();
  void shared(bool ok, const std::string& picture);
};

}  // namespace marevo
