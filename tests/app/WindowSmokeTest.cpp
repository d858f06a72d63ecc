// The game in a real window under Xvfb: a run in progress is drawn, not a blank picture, and the
// HUD's score label is on it.
#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "support/TempDir.h"

namespace marevo {
namespace {

bool onPath(const char* program) {
  const char* path = std::getenv("PATH");
  if (!path) return false;
  std::string p = path;
  size_t start = 0;
  while (start <= p.size()) {
    const size_t colon = p.find(':', start);
    const std::string dir = p.substr(start, colon == std::string::npos ? std::string::npos : colon - start);
    if (!dir.empty() && access((dir + "/" + program).c_str(), X_OK) == 0) return true;
    if (colon == std::string::npos) break;
    start = colon + 1;
  }
  return false;
}

int runProgram(std::vector<std::string> args) {
  const pid_t pid = fork();
  if (pid == 0) {
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    _exit(127);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(WindowSmoke, ARunInProgressIsDrawnWithItsHud) {
  if (!onPath("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed";
  test::TempDir dir;
  const std::string png = (dir / "run.png").string();
  const int status = runProgram({"xvfb-run", "-a", "-s", "-screen 0 1280x1024x24", MAREVO_BINARY, "--bot", "--frames",
                                 "600", "--profile", (dir / "P").string(), "--cloud", (dir / "cloud").string(),
                                 "--screenshot", png});
  ASSERT_EQ(status, 0);
  int w = 0, h = 0, channels = 0;
  unsigned char* pixels = stbi_load(png.c_str(), &w, &h, &channels, 3);
  ASSERT_NE(pixels, nullptr) << "no picture written";
  ASSERT_EQ(w, 540);
  ASSERT_EQ(h, 960);
  // Not blank: many different colours across the picture.
  std::vector<int> buckets(512, 0);
  for (int i = 0; i < w * h; ++i) {
    const unsigned char* p = pixels + i * 3;
    ++buckets[(p[0] >> 5) << 6 | (p[1] >> 5) << 3 | (p[2] >> 5)];
  }
  int used = 0;
  for (int b : buckets) used += b > w * h / 2000;
  EXPECT_GT(used, 12) << "the picture is nearly one colour";
  // The HUD: the score label draws near-white pixels in the top band of the screen.
  int white = 0;
  for (int y = 20; y < 130; ++y)
    for (int x = 170; x < 370; ++x) {
      const unsigned char* p = pixels + (y * w + x) * 3;
      white += p[0] > 235 && p[1] > 235 && p[2] > 235;
    }
  EXPECT_GT(white, 300) << "no score label at the top of the screen";
  stbi_image_free(pixels);
}

}  // namespace
}  // namespace marevo
