// The system browser: only plain web addresses reach the opener, which is started with the
// address as its one argument (no shell), and a missing opener is a logged refusal.
#include <gtest/gtest.h>

#include <sys/stat.h>


#include "platform/services/SystemBrowser.h"
#include "support/TempDir.h"

namespace marevo::test {
namespace {

TEST(SystemBrowser, OnlyPlainWebAddressesAreAccepted) {
  struct Case {
    const char* url;
    bool accepted;
  };
  const Case cases[] = {
      {"https://example.org/marevo", true},  {"http://example.org/?a=1&b=2", true},
      {"file:///etc/passwd", false},         {"-https://example.org", false},
      {"https://example.org/a b", false},    {"https://example.org/\n--help", false},
      {"https://example.org/$(id);`id`", true},  // harmless: no shell ever reads it
      {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(SystemBrowser::acceptableUrl(c.url), c.accepted) << c.url;
}

TEST(SystemBrowser, TheOpenerGetsTheAddressAsItsOnlyArgument) {
  TempDir dir;
  const auto opener = dir / "opener";
  const auto out = dir / "args";
  writeFile(opener, "#!/bin/sh\nprintf '%s|' \"$#\" \"$@\" > '" + out.string() + ".tmp'\nmv '" + out.string() +
                        ".tmp' '" + out.string() + "'\n");
  chmod(opener.c_str(), 0700);
  {
    DesktopBrowser browser(opener.string());
    EXPECT_TRUE(browser.OpenURL("https://example.org/;touch${IFS}pwned;$(touch${IFS}pwned)"));
  }  // waits for the opener
  EXPECT_EQ(readFile(out), "1|https://example.org/;touch${IFS}pwned;$(touch${IFS}pwned)|");
}

TEST(SystemBrowser, AMissingOpenerIsRefusedAndNothingIsInstalledByDefault) {
  DesktopBrowser browser("/nonexistent/opener-for-marevo-tests");
  EXPECT_FALSE(browser.OpenURL("https://example.org"));
  SystemBrowser::install(nullptr);
  EXPECT_FALSE(SystemBrowser::open("https://example.org"));
}

}  // namespace
}  // namespace marevo::test
