// The OpenAL backend on the library's silent output: playhead, seek, pause/stop, pitch hold, clip
// ends, one-shots, shared buffers, and the quiet fallback to the null backend without a device.
#include <AL/al.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <numbers>
#include <thread>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/sdl/audio/OpenAlBackend.h"
#include "support/LogCapture.h"

namespace marevo {
namespace {

constexpr int kRate = 22050;

std::shared_ptr<const AudioClip> tone(const char* name, float seconds) {
  std::vector<float> samples(static_cast<std::size_t>(seconds * kRate));
  for (std::size_t i = 0; i < samples.size(); ++i)
    samples[i] = 0.2f * static_cast<float>(std::sin(2 * std::numbers::pi * 440.0 * static_cast<double>(i) / kRate));
  return AudioClip::create(name, kRate, 1, std::move(samples));
}

// Waits (up to a generous bound) for the device to reach a state; the bound is not what is tested.
bool eventually(const std::function<bool()>& done) {
  for (int i = 0; i < 300; ++i) {
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return done();
}

class OpenAlBackendTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("ALSOFT_DRIVERS", "null", 0);
    device = OpenAlBackend::create();
    if (!device) GTEST_SKIP() << "no OpenAL output, not even the silent one";
    al = dynamic_cast<OpenAlBackend*>(device.get());
  }
  void TearDown() override {
    if (al) {
      EXPECT_EQ(alGetError(), AL_NO_ERROR);
    }
  }

  AudioVoice voiceWith(std::shared_ptr<const AudioClip> clip, bool loop = false, float pitch = 1.0f) {
    const AudioVoice v = al->createVoice();
    AudioVoiceSettings s;
    s.clip = std::move(clip);
    s.loop = loop;
    s.pitch = pitch;
    al->updateVoice(v, s);
    return v;
  }

  std::unique_ptr<AudioBackend> device;
  OpenAlBackend* al = nullptr;
};

TEST_F(OpenAlBackendTest, SeeksBeforeAndWhilePlayingToTheMusicMarks) {
  const AudioVoice v = voiceWith(tone("music", 100.0f), true);
  al->seek(v, 31.3);
  EXPECT_NEAR(al->playhead(v), 31.3, 1.0 / kRate);
  EXPECT_FALSE(al->playing(v));

  al->play(v);
  EXPECT_TRUE(al->playing(v));
  EXPECT_TRUE(eventually([&] { return al->playhead(v) > 31.3; }));
  EXPECT_LT(al->playhead(v), 100.0);

  for (double mark : {61.3, 91.3}) {
    al->seek(v, mark);
    const double head = al->playhead(v);
    EXPECT_GE(head, mark - 1e-3) << mark;
    EXPECT_LT(head, mark + 5.0) << mark;
    EXPECT_TRUE(al->playing(v));
  }
}

TEST_F(OpenAlBackendTest, PauseKeepsThePlayheadAndStopRewinds) {
  const AudioVoice v = voiceWith(tone("music", 60.0f), true);
  al->seek(v, 10.0);
  al->play(v);
  ASSERT_TRUE(eventually([&] { return al->playhead(v) > 10.0; }));
  al->pause(v);
  const double kept = al->playhead(v);
  EXPECT_FALSE(al->playing(v));
  EXPECT_GT(kept, 10.0);
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_DOUBLE_EQ(al->playhead(v), kept);

  al->play(v);
  EXPECT_GE(al->playhead(v), kept - 1e-3);
  al->stop(v);
  EXPECT_FALSE(al->playing(v));
  EXPECT_DOUBLE_EQ(al->playhead(v), 0.0);
}

TEST_F(OpenAlBackendTest, PitchZeroHoldsTheVoiceUntilItIsWoundUp) {
  const AudioVoice v = voiceWith(tone("music", 60.0f), true, 0.0f);
  al->seek(v, 5.0);
  al->play(v);
  EXPECT_TRUE(al->playing(v));
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_DOUBLE_EQ(al->playhead(v), 5.0);
}

TEST_F(OpenAlBackendTest, WindingThePitchUpFromZeroStartsTheClip) {
  auto clip = tone("music", 60.0f);
  const AudioVoice v = al->createVoice();
  AudioVoiceSettings s;
  s.clip = clip;
  s.loop = true;
  s.pitch = 0.0f;
  al->updateVoice(v, s);
  al->play(v);
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_DOUBLE_EQ(al->playhead(v), 0.0);
  EXPECT_TRUE(al->playing(v));

  s.pitch = 0.8f;
  al->updateVoice(v, s);
  EXPECT_TRUE(eventually([&] { return al->playhead(v) > 0.0; }));
  EXPECT_TRUE(al->playing(v));
}

TEST_F(OpenAlBackendTest, AClipThatEndsStopsAndRewinds) {
  const AudioVoice v = voiceWith(tone("blip", 0.05f));
  al->play(v);
  EXPECT_TRUE(eventually([&] {
    al->advance(v, 0.01);
    return !al->playing(v);
  }));
  EXPECT_DOUBLE_EQ(al->playhead(v), 0.0);
}

TEST_F(OpenAlBackendTest, OneShotsLayerOverTheVoiceAndEndWithAStop) {
  const AudioVoice v = voiceWith(tone("music", 10.0f), true);
  al->play(v);
  al->playOneShot(v, tone("coin", 5.0f), 0.5f);
  al->playOneShot(v, tone("coin2", 5.0f), 1.0f);
  EXPECT_EQ(al->oneShotCount(v), 2);
  al->stop(v);
  EXPECT_EQ(al->oneShotCount(v), 0);

  al->playOneShot(v, tone("tick", 0.02f), 1.0f);
  EXPECT_TRUE(eventually([&] {
    al->advance(v, 0.01);
    return al->oneShotCount(v) == 0;
  }));
}

TEST_F(OpenAlBackendTest, VoicesShareAClipBufferAndFreeItWithTheLastUser) {
  auto clip = tone("shared", 1.0f);
  const AudioVoice a = voiceWith(clip);
  const AudioVoice b = voiceWith(clip);
  EXPECT_EQ(al->voiceCount(), 2);
  EXPECT_EQ(al->bufferCount(), 1);
  al->destroyVoice(a);
  EXPECT_EQ(al->bufferCount(), 1);
  al->destroyVoice(b);
  EXPECT_EQ(al->bufferCount(), 0);
  EXPECT_EQ(al->voiceCount(), 0);
}

TEST_F(OpenAlBackendTest, PositionedVoicesFollowTheListener) {
  const AudioVoice v = al->createVoice();
  AudioVoiceSettings s;
  s.clip = tone("near", 1.0f);
  s.spatialBlend = 1.0f;
  s.position = Vec3(3, 0, 10);
  al->updateVoice(v, s);
  al->setListener(Vec3(0, 0, 10), Quat(1, 0, 0, 0));
  // The sound sits 3 m to the listener's right: +x on the device too, no depth.
  const ALuint source = al->deviceSource(v);
  ASSERT_NE(source, 0u);
  ALfloat x = 0, y = 0, z = 0;
  alGetSource3f(source, AL_POSITION, &x, &y, &z);
  EXPECT_NEAR(x, 3.0f, 1e-4f);
  EXPECT_NEAR(z, 0.0f, 1e-4f);

  // Turned to face +x, the same sound is straight ahead (device -z).
  al->setListener(Vec3(0, 0, 10), glm::angleAxis(std::numbers::pi_v<float> / 2, Vec3(0, 1, 0)));
  alGetSource3f(source, AL_POSITION, &x, &y, &z);
  EXPECT_NEAR(x, 0.0f, 1e-4f);
  EXPECT_NEAR(z, -3.0f, 1e-4f);

  // Half blended, it is pulled halfway to the listener's head; flat, it sits on it.
  for (float blend : {0.5f, 0.0f}) {
    s.spatialBlend = blend;
    al->updateVoice(v, s);
    alGetSource3f(source, AL_POSITION, &x, &y, &z);
    EXPECT_NEAR(z, -3.0f * blend, 1e-4f) << blend;
  }
}

TEST_F(OpenAlBackendTest, DrivesAnAudioSourceThroughTheDeviceSlot) {
  AudioDevice::use(std::move(device));
  al = nullptr;
  {
    Engine engine;
    auto& s = engine.createObject("music").addComponent<AudioSource>();
    s.setClip(tone("play", 100.0f));
    s.setLoop(true);
    s.play();
    s.setTime(61.3f);
    engine.frame(1.0 / 60);
    EXPECT_TRUE(s.isPlaying());
    EXPECT_GE(s.time(), 61.3f - 1e-3f);
    EXPECT_LT(s.time(), 100.0f);
  }
  EXPECT_EQ(AudioDevice::backend().name(), "openal");
  AudioDevice::use(nullptr);
}

TEST_F(OpenAlBackendTest, MusicPlayingSilentlyCarriesOverWhenTheDeviceOpens) {
  AudioDevice::use(nullptr);
  Engine engine;
  auto& s = engine.createObject("music").addComponent<AudioSource>();
  s.setClip(tone("play", 100.0f));
  s.setLoop(true);
  s.play();
  s.setTime(31.3f);
  engine.frame(1.0 / 60);
  AudioDevice::use(std::move(device));
  al = nullptr;
  engine.frame(1.0 / 60);
  EXPECT_EQ(AudioDevice::backend().name(), "openal");
  EXPECT_TRUE(s.isPlaying());
  EXPECT_GE(s.time(), 31.3f);
  EXPECT_LT(s.time(), 40.0f);
  s.stop();
  EXPECT_FALSE(s.isPlaying());
  EXPECT_FLOAT_EQ(s.time(), 0.0f);
  AudioDevice::use(nullptr);
}

TEST_F(OpenAlBackendTest, AReplacementDeviceKeepsWorkingWhenTheOldOneCloses) {
  std::unique_ptr<AudioBackend> second = OpenAlBackend::create();
  ASSERT_NE(second, nullptr);
  device.reset();
  al = dynamic_cast<OpenAlBackend*>(second.get());
  const AudioVoice v = voiceWith(tone("music", 10.0f), true);
  al->seek(v, 2.0);
  al->play(v);
  EXPECT_TRUE(eventually([&] { return al->playhead(v) > 2.0; }));
  EXPECT_EQ(alGetError(), AL_NO_ERROR);
  al->destroyVoice(v);
  al = nullptr;
}

TEST(OpenAlFallbackTest, AMissingDeviceLeavesTheNullBackendWithOneLogLine) {
  AudioDevice::use(nullptr);
  testing::LogCapture log;
  EXPECT_FALSE(OpenAlBackend::install("no such sound card"));
  EXPECT_TRUE(AudioDevice::isNull());
  EXPECT_EQ(AudioDevice::backend().name(), "null");
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_NE(log.lines()[0].find("[audio]"), std::string::npos);
}

}  // namespace
}  // namespace marevo
