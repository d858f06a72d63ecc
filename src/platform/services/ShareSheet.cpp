// The installed share sheet and screen capture.
#include "platform/services/ShareSheet.h"

namespace marevo {

namespace {
ShareSheet* sheet = nullptr;
ScreenCapture* capture = nullptr;
}  // namespace

ShareSheet* ShareSheet::current() { return sheet; }
void ShareSheet::install(ShareSheet* s) { sheet = s; }
ScreenCapture* ScreenCapture::current() { return capture; }
void ScreenCapture::install(ScreenCapture* c) { capture = c; }

}  // namespace marevo
