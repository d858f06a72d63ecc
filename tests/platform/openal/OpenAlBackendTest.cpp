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

// The clips here are mono at this rate, so one second is 22050 samples and a tolerance of 1.0 /
// kRate means one frame.
constexpr int kRate = 22050;

// A mono 440 Hz sine at amplitude 0.2. The sample count is cut down to a whole number: 0.05 s
// gives 1102 samples, not 1102.5.
std::shared_ptr<const AudioClip> tone(const char* name, float seconds) {
  std::vector<float> samples(static_cast<std::size_t>(seconds * kRate));
  // The phase comes from the index in double rather than from a running sum, so rounding does not
  // build up over the 2,205,000 samples of a 100 s clip.
  for (std::size_t i = 0; i < samples.size(); ++i)
    samples[i] = 0.2f * static_cast<float>(std::sin(2 * std::numbers::pi * 440.0 * static_cast<double>(i) / kRate));
  return AudioClip::create(name, kRate, 1, std::move(samples));
}

// Waits (up to a generous bound) for the device to reach a state; the bound is not what is tested.
bool eventually(const std::function<bool()>& done) {
  // 300 polls 10 ms apart wait about three seconds at most, and a condition that already holds
  // costs no sleep.
  for (int i = 0; i < 300; ++i) {
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  // One more look after the final sleep, so a state reached during it still counts.
  return done();
}

// Holds one backend per test. `al` only borrows what `device` owns, so a test that moves or resets
// `device` must also clear `al` or point it at another live backend; TearDown takes a non-null
// `al` as leave to query the library.
class OpenAlBackendTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The final 0 keeps a value already in the environment, so a run can choose another driver.
    // The library reads this variable when it starts up, so it has to be set before the backend is
    // created.
    setenv("ALSOFT_DRIVERS", "null", 0);
    device = OpenAlBackend::create();
    if (!device) GTEST_SKIP() << "no OpenAL output, not even the silent one";
    al = dynamic_cast<OpenAlBackend*>(device.get());
  }
  void TearDown() override {
    // TearDown also runs after a skip in SetUp, and then `al` is still null.
    if (al) {
      // An AL error stays recorded until it is read, so a single check here can catch one raised
      // much earlier in the test.
      EXPECT_EQ(alGetError(), AL_NO_ERROR);
    }
  }

  // Returns a voice that has its clip but is not yet playing, so the caller can seek first.
  // Settings not named here keep their defaults.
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
  // A seek on a voice that has not started is remembered: the playhead reports it at once and play
  // begins from there.
  al->seek(v, 31.3);
  EXPECT_NEAR(al->playhead(v), 31.3, 1.0 / kRate);
  EXPECT_FALSE(al->playing(v));

  al->play(v);
  EXPECT_TRUE(al->playing(v));
  EXPECT_TRUE(eventually([&] { return al->playhead(v) > 31.3; }));
  EXPECT_LT(al->playhead(v), 100.0);

  // A running playhead cannot be matched exactly, so 1 ms is allowed below the mark for rounding
  // and 5 s above it for a slow machine. Even 91.3 + 5 stays short of the wrap at 100.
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
  // Waits for real movement, so that the kept position is one the voice played to and not just the
  // seek target.
  ASSERT_TRUE(eventually([&] { return al->playhead(v) > 10.0; }));
  al->pause(v);
  const double kept = al->playhead(v);
  EXPECT_FALSE(al->playing(v));
  EXPECT_GT(kept, 10.0);
  // A playhead still running would gain about 0.05 s here, so exact equality afterwards shows that
  // it stands still.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_DOUBLE_EQ(al->playhead(v), kept);

  // Resuming continues from the kept place, while stop gives the place up and returns to exactly
  // zero.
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
  // playing() tells whether the voice was asked to play, not whether it moves: at pitch 0 it is
  // true while the playhead stays at the seek position.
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
  // play() is not called again, so this settings update alone has to get the held voice going.
  al->updateVoice(v, s);
  EXPECT_TRUE(eventually([&] { return al->playhead(v) > 0.0; }));
  EXPECT_TRUE(al->playing(v));
}

TEST_F(OpenAlBackendTest, AClipThatEndsStopsAndRewinds) {
  const AudioVoice v = voiceWith(tone("blip", 0.05f));
  al->play(v);
  // The clip does not loop and lasts about 50 ms. Each poll also calls advance, as a frame update
  // would, before asking whether the voice has ended.
  EXPECT_TRUE(eventually([&] {
    al->advance(v, 0.01);
    return !al->playing(v);
  }));
  EXPECT_DOUBLE_EQ(al->playhead(v), 0.0);
}

TEST_F(OpenAlBackendTest, OneShotsLayerOverTheVoiceAndEndWithAStop) {
  const AudioVoice v = voiceWith(tone("music", 10.0f), true);
  al->play(v);
  // Five seconds is far longer than the test takes, so the count can only fall to zero through the
  // stop and not because the sounds ran out.
  al->playOneShot(v, tone("coin", 5.0f), 0.5f);
  al->playOneShot(v, tone("coin2", 5.0f), 1.0f);
  EXPECT_EQ(al->oneShotCount(v), 2);
  al->stop(v);
  EXPECT_EQ(al->oneShotCount(v), 0);

  // A stopped voice still accepts a one-shot, and this short one leaves the count by itself once
  // it has played out.
  al->playOneShot(v, tone("tick", 0.02f), 1.0f);
  EXPECT_TRUE(eventually([&] {
    al->advance(v, 0.01);
    return al->oneShotCount(v) == 0;
  }));
}

TEST_F(OpenAlBackendTest, VoicesShareAClipBufferAndFreeItWithTheLastUser) {
  // Both voices get the same clip object, so one device buffer serves them. It must outlast the
  // first destroyVoice and go with the second, even though this local pointer still holds the
  // clip.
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
  // Zero is not a valid AL source name. The voice has its source after updateVoice, without having
  // been played.
  ASSERT_NE(source, 0u);
  ALfloat x = 0, y = 0, z = 0;
  // Reads back what the device was given: the world position (3, 0, 10) less the listener's (0, 0,
  // 10) is (3, 0, 0), which is why z is 0 and not 10.
  alGetSource3f(source, AL_POSITION, &x, &y, &z);
  EXPECT_NEAR(x, 3.0f, 1e-4f);
  EXPECT_NEAR(z, 0.0f, 1e-4f);

  // Turned to face +x, the same sound is straight ahead (device -z).
  al->setListener(Vec3(0, 0, 10), glm::angleAxis(std::numbers::pi_v<float> / 2, Vec3(0, 1, 0)));
  // No updateVoice came between, so setListener itself has to place the existing voices anew.
  alGetSource3f(source, AL_POSITION, &x, &y, &z);
  EXPECT_NEAR(x, 0.0f, 1e-4f);
  EXPECT_NEAR(z, -3.0f, 1e-4f);

  // Half blended, it is pulled halfway to the listener's head; flat, it sits on it.
  for (float blend : {0.5f, 0.0f}) {
    // The listener is still turned, so a blend of 0.5 puts the source at z = -1.5 and a blend of 0
    // puts it at 0.
    s.spatialBlend = blend;
    al->updateVoice(v, s);
    alGetSource3f(source, AL_POSITION, &x, &y, &z);
    EXPECT_NEAR(z, -3.0f * blend, 1e-4f) << blend;
  }
}

TEST_F(OpenAlBackendTest, DrivesAnAudioSourceThroughTheDeviceSlot) {
  // The slot now owns the backend and will drop it before TearDown, so the borrowed pointer has to
  // be cleared.
  AudioDevice::use(std::move(device));
  al = nullptr;
  {
    // The inner block ends the engine and its source while the OpenAL backend is still installed.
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
  // The slot outlives this test, so the null backend is put back for whatever runs next.
  AudioDevice::use(nullptr);
}

TEST_F(OpenAlBackendTest, MusicPlayingSilentlyCarriesOverWhenTheDeviceOpens) {
  // Starts on the null backend; the device opened by SetUp waits unused until the switch below.
  AudioDevice::use(nullptr);
  Engine engine;
  auto& s = engine.createObject("music").addComponent<AudioSource>();
  s.setClip(tone("play", 100.0f));
  s.setLoop(true);
  s.play();
  s.setTime(31.3f);
  engine.frame(1.0 / 60);
  // Neither play nor setTime is repeated after the switch, so the next frame has to carry the
  // clip, the loop flag and the position of 31.3 s over to the new backend.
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
  // Here the source is still alive when the backend is taken away, and it is torn down under the
  // null one.
  AudioDevice::use(nullptr);
}

TEST_F(OpenAlBackendTest, AReplacementDeviceKeepsWorkingWhenTheOldOneCloses) {
  std::unique_ptr<AudioBackend> second = OpenAlBackend::create();
  ASSERT_NE(second, nullptr);
  // AL calls go to one current context for the process. Closing the first backend after the second
  // has opened must leave the second one's context in use, or the calls below would fail.
  device.reset();
  al = dynamic_cast<OpenAlBackend*>(second.get());
  const AudioVoice v = voiceWith(tone("music", 10.0f), true);
  al->seek(v, 2.0);
  al->play(v);
  EXPECT_TRUE(eventually([&] { return al->playhead(v) > 2.0; }));
  // `second` is a local and is gone before TearDown, so the error check is made here and `al` is
  // cleared.
  EXPECT_EQ(alGetError(), AL_NO_ERROR);
  al->destroyVoice(v);
  al = nullptr;
}

// A clip where every frame differs from its neighbours, so a slip of one frame anywhere shows.
std::shared_ptr<const AudioClip> noise(const char* name, std::size_t frames) {
  std::vector<float> samples(frames);
  // A fixed seed and 32-bit wraparound give the same samples on each run.
  std::uint32_t x = 12345;
  for (float& s : samples) {
    x = x * 1664525u + 1013904223u;
    // The top 16 bits run from 0 to 65535; centred and divided by 65536 they become -0.5 to just
    // under 0.5.
    s = static_cast<float>(static_cast<int>(x >> 16) - 32768) / 65536.0f;
  }
  return AudioClip::create(name, kRate, 1, std::move(samples));
}

// `out` stays empty when no rendering device could be made, and the callers skip on that.
struct Heard {
  std::vector<float> out;
  std::vector<double> playheads;  // after each slice
};

// What a rendering device plays of a looping voice, a game frame's worth at a time, the backend
// refilling between frames as the game's frame update does.
Heard hear(const std::shared_ptr<const AudioClip>& clip, double streamAbove, std::size_t frames, double from = 0) {
  Heard heard;
  // A rendering device mixes only when asked, so time passes by frames rendered and no waiting is
  // needed. It runs at the clip's own rate, so samples can be compared one to one.
  auto al = OpenAlBackend::createRendering(kRate);
  if (!al) return heard;
  // Set before the voice receives its clip: with the 4.7 s clip, a limit of 1000 keeps it whole
  // and a limit of 1 streams it.
  al->setStreamAboveSeconds(streamAbove);
  const AudioVoice v = al->createVoice();
  AudioVoiceSettings s;
  s.clip = clip;
  s.loop = true;
  al->updateVoice(v, s);
  al->seek(v, from);
  al->play(v);
  heard.out.resize(frames);
  // Whole-number division makes a slice 367 frames, not 367.5. The last slice may be shorter, and
  // the min keeps it inside `out`.
  constexpr std::size_t kSlice = kRate / 60;
  for (std::size_t at = 0; at < frames; at += kSlice) {
    const std::size_t n = std::min(kSlice, frames - at);
    EXPECT_TRUE(al->render(std::span(heard.out).subspan(at, n)));
    // advance gets the length just rendered, so the backend's refills keep step with what was
    // consumed.
    al->advance(v, static_cast<double>(n) / kRate);
    heard.playheads.push_back(al->playhead(v));
  }
  EXPECT_TRUE(al->playing(v));
  al->destroyVoice(v);
  EXPECT_EQ(alGetError(), AL_NO_ERROR);
  return heard;
}

TEST(OpenAlStreamTest, AStreamedClipSoundsAsTheWholeBufferAndLoopsWithoutAGap) {
  setenv("ALSOFT_DRIVERS", "null", 0);
  const auto clip = noise("music", static_cast<std::size_t>(4.7 * kRate));
  // Two and a half passes, so the output crosses the loop point twice.
  const std::size_t frames = clip->frameCount() * 5 / 2;
  const Heard whole = hear(clip, 1000.0, frames);
  if (whole.out.empty()) GTEST_SKIP() << "the OpenAL library cannot mix into memory";
  const Heard streamed = hear(clip, 1.0, frames);
  ASSERT_EQ(streamed.out.size(), frames);
  const std::vector<std::int16_t> pcm = clip->pcm();
  for (std::size_t i = 0; i < frames; ++i) {
    ASSERT_EQ(streamed.out[i], whole.out[i]) << "frame " << i;
    // One 16-bit step is about 3e-5, so a tolerance of 1e-6 lets no neighbouring sample value
    // through. The remainder makes the expected sample wrap at the loop point.
    ASSERT_NEAR(streamed.out[i], pcm[i % pcm.size()] / 32768.0f, 1e-6f) << "frame " << i;
  }
  // The playhead follows the same clock both ways, wrapping at the loop point.
  ASSERT_EQ(streamed.playheads.size(), whole.playheads.size());
  for (std::size_t i = 0; i < whole.playheads.size(); ++i)
    ASSERT_NEAR(streamed.playheads[i], whole.playheads[i], 1.0 / kRate) << "slice " << i;
}

TEST(OpenAlStreamTest, AStreamSeeksToTheFrameAsked) {
  setenv("ALSOFT_DRIVERS", "null", 0);
  const auto clip = noise("music", static_cast<std::size_t>(4.7 * kRate));
  const Heard heard = hear(clip, 1.0, kRate, 4.5);
  if (heard.out.empty()) GTEST_SKIP() << "the OpenAL library cannot mix into memory";
  const std::vector<std::int16_t> pcm = clip->pcm();
  // 4.5 s is frame 99225. The clip ends about 4410 frames later, so most of the rendered second
  // checks the wrap back to the top.
  const auto start = static_cast<std::size_t>(std::llround(4.5 * kRate));
  for (std::size_t i = 0; i < heard.out.size(); ++i)
    ASSERT_NEAR(heard.out[i], pcm[(start + i) % pcm.size()] / 32768.0f, 1e-6f) << "frame " << i;
}

TEST(OpenAlStreamTest, MusicMadeWhenPlayedStartsOnceMadeAndIsLetGoWhenNoLongerPlayed) {
  setenv("ALSOFT_DRIVERS", "null", 0);
  auto al = OpenAlBackend::createRendering(kRate);
  if (!al) GTEST_SKIP() << "the OpenAL library cannot mix into memory";
  const auto whole = noise("whole", static_cast<std::size_t>(4.7 * kRate));
  // The maker holds `whole` by value and hands its samples over as a single block. Creating the
  // clip does not run it, as the ready check below shows.
  const auto later = AudioClip::deferred("music", kRate, 1, whole->frameCount(), [whole] {
    auto pcm = std::make_shared<const std::vector<std::int16_t>>(whole->pcm());
    return std::vector<AudioClip::Block>{pcm};
  });
  ASSERT_FALSE(later->ready());
  const AudioVoice v = al->createVoice();
  AudioVoiceSettings s;
  s.clip = later;
  s.loop = true;
  al->updateVoice(v, s);
  al->play(v);
  // The voice counts as playing while its samples do not exist yet.
  EXPECT_TRUE(al->playing(v));
  ASSERT_TRUE(eventually([&] {
    al->advance(v, 0.01);
    return later->ready();
  }));
  // Once made, the voice starts from the top on the next frame update.
  ASSERT_TRUE(eventually([&] {
    al->advance(v, 0.01);
    ALint state = 0;
    // playing() was already true before the samples came, so the source's own state is asked for
    // instead.
    alGetSourcei(al->deviceSource(v), AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
  }));
  // Nothing was rendered during the waits, so the first frame out has to be the clip's first
  // frame.
  std::vector<float> out(kRate);
  for (std::size_t at = 0; at < out.size(); at += kRate / 60) {
    const std::size_t n = std::min<std::size_t>(kRate / 60, out.size() - at);
    al->render(std::span(out).subspan(at, n));
    al->advance(v, static_cast<double>(n) / kRate);
  }
  const std::vector<std::int16_t> pcm = whole->pcm();
  for (std::size_t i = 0; i < out.size(); ++i) ASSERT_NEAR(out[i], pcm[i] / 32768.0f, 1e-6f) << "frame " << i;
  // Giving the voice another clip lets the samples go. The test still holds `later` itself, so it
  // is the samples that are dropped and not the clip object.
  s.clip = tone("effect", 0.5f);
  al->updateVoice(v, s);
  EXPECT_FALSE(later->ready());
  al->destroyVoice(v);
  EXPECT_EQ(alGetError(), AL_NO_ERROR);
}

TEST(OpenAlFallbackTest, AMissingDeviceLeavesTheNullBackendWithOneLogLine) {
  AudioDevice::use(nullptr);
  testing::LogCapture log;
  EXPECT_FALSE(OpenAlBackend::install("no such sound card"));
  EXPECT_TRUE(AudioDevice::isNull());
  EXPECT_EQ(AudioDevice::backend().name(), "null");
  // Has to be an ASSERT, because the next line reads the first entry.
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_NE(log.lines()[0].find("[audio]"), std::string::npos);
}

}  // namespace
}  // namespace marevo
