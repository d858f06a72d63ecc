// The share routine.
#include "services/ShareButton.h"

#include <spdlog/spdlog.h>

#include "frontend/StringTable.h"
#include "platform/services/ShareSheet.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace marevo {

namespace {
// A click starts a routine that asks for a picture of the finished frame and hands it with the
// challenge text to the share sheet. The capture answers through a callback, which may come after
// the routine has ended. Both a missing capture service and the sheet's answer lead to shared,
// which shows the notice and schedules its hiding.
constexpr float kNoticeSeconds = 4;
}

std::string ShareButton::shareText(const std::string& score) {
  return "Can you beat my Marevo score of " + score + "?";
}

void ShareButton::awake() {
  if (Button* b = gameObject().getComponent<Button>()) {
    Handle<ShareButton> self(*this);
    b->onClick().addListener([self] {
      if (ShareButton* me = self.get()) me->ClickShare();
    });
  }
}

void ShareButton::ClickShare() { startRoutine(share()); }

Routine ShareButton::share() {
  co_await EndOfFrame{};
  ScreenCapture* capture = ScreenCapture::current();
  if (!capture) {
    shared(false, {});
    co_return;
  }
  Handle<ShareButton> self(*this);
  // The text is built now and copied into the callback, so the callback needs no label. Without a
  // score label the score reads "0".
  const std::string text = shareText(scoreLabel ? scoreLabel->text() : std::string("0"));
  capture->captureAfterFrame([self, text](RgbImage image) {
    ShareSheet* sheet = ShareSheet::current();
    // With no sheet or an empty picture nothing is shared and a default result is reported.
    const ShareResult r = sheet && !image.empty() ? sheet->share(image, kSubject, text) : ShareResult{};
    if (ShareButton* me = self.get()) me->shared(r.ok, r.picture);
  });
}

void ShareButton::shared(bool ok, const std::string& picture) {
  Text* n = notice.get();
  if (!n) return;
  n->setText(ok ? Strings::format("share.saved", {picture}) : Strings::text("share.failed"));
  n->gameObject().setActive(true);
  // The delayed hiding holds the notice's object by handle and does nothing if it is gone by then.
  Handle<GameObject> shown(n->gameObject());
  invoke("HideNotice", kNoticeSeconds, [shown] {
    if (GameObject* g = shown.get()) g->setActive(false);
  });
}

}  // namespace marevo
