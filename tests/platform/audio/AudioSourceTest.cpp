// Audio sources on the null backend: playhead by real time x pitch, end of clip, loops, time scale,
// deactivation, one-shots, pose, and moving to a new backend.
#include <gtest/gtest.h>

#include <ostream>

#include <stdexcept>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "support/LogCapture.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/engine/Engine.h"

namespace marevo {
namespace {

// Frames of a quarter second keep every sum exact in binary.
constexpr double kFrame = 0.25;

// Exercises audio sources without sound hardware, on a null backend that moves its playheads as
// frames are run. A test makes a source with a silent clip, gives it commands, runs frames and
// reads back the source's state or the voice the backend holds for it. The backend and the master
// volume belong to AudioDevice and are shared by all tests, so SetUp resets both and TearDown
// drops whatever backend a test put in.
class AudioSourceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Passing null selects the built-in null backend, which backend() below relies on.
    AudioDevice::use(nullptr);
    AudioDevice::setMasterVolume(1.0f);
  }
  void TearDown() override { AudioDevice::use(nullptr); }

  // The cast to a reference throws std::bad_cast if another kind of backend is in use, so a wrong
  // setup fails at once.
  NullAudioBackend& backend() { return dynamic_cast<NullAudioBackend&>(AudioDevice::backend()); }
  // The clip is set after the component is added, so the source comes back stopped and each test
  // starts it itself.
  AudioSource& makeSource(float clipSeconds = 1.0f) {
    auto& g = engine.createObject("speaker");
    auto& s = g.addComponent<AudioSource>();
    s.setClip(AudioClip::silent("tone", clipSeconds));
    return s;
  }
  void frames(int n, double length = kFrame) {
    for (int i = 0; i < n; ++i) engine.frame(length);
  }

  Engine engine;
};

struct PlayheadCase {
  const char* name;
  float pitch;
  bool loop;
  int frames;
  bool playing;
  float time;
};

// Lets the test framework print a case by its name instead of dumping its bytes.
std::ostream& operator<<(std::ostream& os, const PlayheadCase& c) { return os << c.name; }

class AudioPlayheadTest : public AudioSourceTest, public ::testing::WithParamInterface<PlayheadCase> {};

TEST_P(AudioPlayheadTest, AdvancesByRealTimeTimesPitch) {
  const PlayheadCase& c = GetParam();
  AudioSource& s = makeSource(1.0f);
  s.setPitch(c.pitch);
  s.setLoop(c.loop);
  s.play();
  frames(c.frames);
  EXPECT_EQ(s.isPlaying(), c.playing);
  EXPECT_FLOAT_EQ(s.time(), c.time);
}

// The playhead is frames x 0.25 s x pitch on a 1 s clip. Four frames at pitch 1 reach exactly 1.0,
// which counts as the end: playback stops and the time returns to 0. A loop keeps the remainder
// instead: 3 x 0.25 x 1.5 = 1.125 wraps to 0.125. Pitch 0 holds the playhead but still counts as
// playing.
INSTANTIATE_TEST_SUITE_P(NullBackend, AudioPlayheadTest,
                         ::testing::Values(PlayheadCase{"HalfWay", 1.0f, false, 2, true, 0.5f},
                                           PlayheadCase{"JustBeforeEnd", 1.0f, false, 3, true, 0.75f},
                                           PlayheadCase{"StopsAtEnd", 1.0f, false, 4, false, 0.0f},
                                           PlayheadCase{"StaysStoppedPastEnd", 1.0f, false, 6, false, 0.0f},
                                           PlayheadCase{"DoublePitch", 2.0f, false, 1, true, 0.5f},
                                           PlayheadCase{"DoublePitchEndsEarly", 2.0f, false, 2, false, 0.0f},
                                           PlayheadCase{"HalfPitch", 0.5f, false, 4, true, 0.5f},
                                           PlayheadCase{"LoopWraps", 1.0f, true, 5, true, 0.25f},
                                           PlayheadCase{"LoopWrapsAtDoublePitch", 2.0f, true, 3, true, 0.5f},
                                           PlayheadCase{"LoopKeepsTheOvershoot", 1.5f, true, 3, true, 0.125f},
                                           PlayheadCase{"PitchZeroHolds", 0.0f, false, 4, true, 0.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AudioSourceTest, GoesOnAtTimeScaleZero) {
  AudioSource& s = makeSource(2.0f);
  s.play();
  // Time scale 0 stops game time, yet three frames still move the playhead by 3 x 0.25 = 0.75 s.
  engine.setTimeScale(0);
  frames(3);
  EXPECT_FLOAT_EQ(engine.time(), 0.0f) << "game time stands still";
  EXPECT_TRUE(s.isPlaying());
  EXPECT_FLOAT_EQ(s.time(), 0.75f);
}

TEST_F(AudioSourceTest, PauseKeepsPlayheadAndPlayRestartsOnlyWhilePlaying) {
  AudioSource& s = makeSource(4.0f);
  s.play();
  frames(2);
  s.pause();
  EXPECT_FALSE(s.isPlaying());
  EXPECT_TRUE(s.isPaused());
  frames(2);
  EXPECT_FLOAT_EQ(s.time(), 0.5f) << "paused: the playhead holds";
  s.unpause();
  frames(1);
  EXPECT_FLOAT_EQ(s.time(), 0.75f);
  s.play();
  EXPECT_FLOAT_EQ(s.time(), 0.0f) << "play while playing starts over";
  s.stop();
  // A time set while stopped is kept for the next play: 1.5 plus one frame gives 1.75.
  s.setTime(1.5f);
  s.play();
  frames(1);
  EXPECT_FLOAT_EQ(s.time(), 1.75f) << "after a stop, play starts at the time set";
}

TEST_F(AudioSourceTest, TimeOutsideClipIsRefusedAndLogged) {
  AudioSource& s = makeSource(1.0f);
  s.play();
  frames(1);
  testing::LogCapture log;
  s.setTime(-0.5f);
  s.setTime(3.0f);
  // Refused, not clamped: the playhead stays where one frame put it, at neither 0 nor the clip's
  // end.
  EXPECT_FLOAT_EQ(s.time(), 0.25f);
  EXPECT_EQ(log.lines().size(), 2u);
  EXPECT_TRUE(log.any("[audio]"));
}

TEST_F(AudioSourceTest, ChangingClipStops) {
  AudioSource& s = makeSource(1.0f);
  s.play();
  frames(1);
  s.setClip(AudioClip::silent("other", 3.0f));
  EXPECT_FALSE(s.isPlaying());
  EXPECT_FLOAT_EQ(s.time(), 0.0f);
}

TEST_F(AudioSourceTest, DeactivationStopsAndReactivationResumesNothing) {
  // The template is built outside the engine, so nothing sounds until instantiate makes a live
  // copy, which then starts by itself.
  GameObject tpl("music");
  auto& src = tpl.addComponent<AudioSource>();
  src.setClip(AudioClip::silent("song", 10.0f));
  src.setLoop(true);
  GameObject& g = engine.instantiate(tpl);
  AudioSource& s = *g.getComponent<AudioSource>();
  EXPECT_TRUE(s.isPlaying()) << "play on awake";
  frames(2);
  g.setActive(false);
  EXPECT_FALSE(s.isPlaying());
  EXPECT_FLOAT_EQ(s.time(), 0.0f);
  // Switching the object back on does not repeat the start that instantiate gave, so looping music
  // has to be started again by a call.
  g.setActive(true);
  frames(2);
  EXPECT_FALSE(s.isPlaying());
  EXPECT_FLOAT_EQ(s.time(), 0.0f);
}

TEST_F(AudioSourceTest, PlayOnInactiveObjectIsRefused) {
  auto& g = engine.createObject("off");
  g.setActive(false);
  auto& s = g.addComponent<AudioSource>();
  s.setClip(AudioClip::silent("x", 1.0f));
  // Capturing starts after the setup, so the message found below comes from play().
  testing::LogCapture log;
  s.play();
  EXPECT_FALSE(s.isPlaying());
  EXPECT_TRUE(log.any("inactive"));
}

TEST_F(AudioSourceTest, OneShotsLayerOverTheClipAndEndOnTheirOwn) {
  AudioSource& s = makeSource(4.0f);
  s.play();
  s.playOneShot(AudioClip::silent("coin", 0.5f), 0.5f);
  s.playOneShot(AudioClip::silent("gem", 1.0f));
  EXPECT_EQ(s.oneShotsPlaying(), 2);
  // Two frames are 0.5 s: exactly the length of the first shot, half that of the second.
  frames(2);
  EXPECT_EQ(s.oneShotsPlaying(), 1) << "the 0.5 s shot is over";
  EXPECT_TRUE(s.isPlaying());
  EXPECT_FLOAT_EQ(s.time(), 0.5f) << "one-shots leave the playhead alone";
  // Stopping the source also ends its one-shots, though they do not depend on its playhead.
  s.stop();
  EXPECT_EQ(s.oneShotsPlaying(), 0);
}

TEST_F(AudioSourceTest, SettingsAndPoseReachTheBackend) {
  AudioSource& s = makeSource(1.0f);
  s.setVolume(1.7f);
  s.setSpatialBlend(1.0f);
  s.setMute(true);
  // Capture starts after the volume of 1.7, which is clamped. The two calls below, a negative
  // pitch and a volume that is not a number, are refused and log one line each.
  testing::LogCapture log;
  s.setPitch(-1.0f);
  s.setVolume(std::nanf(""));
  EXPECT_EQ(log.lines().size(), 2u);
  s.gameObject().transform().setPosition({1, 2, 3});
  // The position reaches the voice when a frame runs, so the frame has to come before the voice is
  // read.
  frames(1);
  const NullAudioBackend::Voice* v = nullptr;
  // Voice ids are not exposed by the source, so the first live one is searched for; the test has a
  // single source, so it is the right one.
  for (AudioVoice id = 1; id < 100 && !v; ++id) v = backend().voice(id);
  ASSERT_NE(v, nullptr);
  EXPECT_FLOAT_EQ(v->settings.volume, 1.0f) << "clamped to 1";
  EXPECT_FLOAT_EQ(v->settings.pitch, 1.0f) << "a negative pitch was refused";
  EXPECT_TRUE(v->settings.mute);
  EXPECT_FLOAT_EQ(v->settings.spatialBlend, 1.0f);
  EXPECT_EQ(v->settings.position, Vec3(1, 2, 3));
}

TEST_F(AudioSourceTest, DestroyReleasesTheVoice) {
  AudioSource& s = makeSource(1.0f);
  // The voice exists as soon as the source is set up, before any play().
  EXPECT_EQ(backend().voiceCount(), 1);
  engine.destroy(s.gameObject());
  // Destruction takes effect with the frame, not inside destroy().
  frames(1);
  EXPECT_EQ(backend().voiceCount(), 0);
}

TEST_F(AudioSourceTest, ANewBackendTakesOverWhatWasPlaying) {
  AudioSource& s = makeSource(4.0f);
  s.play();
  frames(2);
  auto fresh = std::make_unique<NullAudioBackend>();
  // Taken before the move: AudioDevice owns the backend afterwards, and this plain pointer serves
  // just to look at it.
  NullAudioBackend* next = fresh.get();
  AudioDevice::use(std::move(fresh));
  EXPECT_TRUE(s.isPlaying());
  frames(1);
  EXPECT_EQ(next->voiceCount(), 1);
  EXPECT_TRUE(s.isPlaying());
  // 0.5 s on the old backend plus one frame on the new one: the playhead is carried over, not
  // restarted.
  EXPECT_FLOAT_EQ(s.time(), 0.75f);
}

TEST_F(AudioSourceTest, ADeviceThatCannotOpenLeavesTheNullBackend) {
  testing::LogCapture log;
  // Three ways to fail: an opener that returns null, one that throws and no opener at all. Each
  // gives false and one log line, and the exception does not escape.
  EXPECT_FALSE(AudioDevice::open([]() -> std::unique_ptr<AudioBackend> { return nullptr; }));
  EXPECT_FALSE(AudioDevice::open([]() -> std::unique_ptr<AudioBackend> { throw std::runtime_error("no device"); }));
  EXPECT_FALSE(AudioDevice::open(nullptr));
  EXPECT_TRUE(AudioDevice::isNull());
  EXPECT_EQ(log.lines().size(), 3u);
  AudioSource& s = makeSource(1.0f);
  s.play();
  frames(1);
  EXPECT_FLOAT_EQ(s.time(), 0.25f) << "audio still runs, silently";
  EXPECT_TRUE(AudioDevice::open([] { return std::make_unique<NullAudioBackend>(); }));
  // The opened backend is a NullAudioBackend too, so isNull() tells the fallback from a backend
  // that was opened, not one class from another.
  EXPECT_FALSE(AudioDevice::isNull());
}

TEST_F(AudioSourceTest, MasterVolumeSurvivesABackendChange) {
  AudioDevice::setMasterVolume(0.25f);
  // The volume was given to the old backend, so the device has to remember it and pass it to the
  // new one.
  AudioDevice::use(std::make_unique<NullAudioBackend>());
  EXPECT_FLOAT_EQ(backend().masterVolume(), 0.25f);
}

TEST_F(AudioSourceTest, ListenerPoseFollowsItsObject) {
  auto& cam = engine.createObject("camera");
  cam.addComponent<AudioListener>();
  cam.transform().setPosition({0, 1, -5});
  cam.transform().setEulerAngles({0, 90, 0});
  frames(1);
  EXPECT_EQ(backend().listenerPosition(), Vec3(0, 1, -5));
  // A turn of 90 degrees about the vertical axis takes the forward direction onto +x; the
  // tolerance allows for rounding in the rotation.
  const Vec3 forward = backend().listenerRotation() * math::forward;
  EXPECT_NEAR(forward.x, 1.0f, 1e-5f);
  EXPECT_EQ(AudioListener::liveCount(), 1);
}

// One attempt to make a clip: samples counts the values of all channels together, and length
// matters when made is true.
struct ClipCase {
  const char* name;
  int rate;
  int channels;
  std::size_t samples;
  bool made;
  float length;
};

std::ostream& operator<<(std::ostream& os, const ClipCase& c) { return os << c.name; }

class AudioClipTest : public ::testing::TestWithParam<ClipCase> {};

TEST_P(AudioClipTest, ChecksItsData) {
  const ClipCase& c = GetParam();
  auto clip = AudioClip::create("c", c.rate, c.channels, std::vector<float>(c.samples));
  ASSERT_EQ(clip != nullptr, c.made);
  if (clip) {
    // Length is samples / channels / rate: 250 values at rate 100 last 2.5 s in mono and 1.25 s in
    // stereo.
    EXPECT_FLOAT_EQ(clip->length(), c.length);
  }
}

// 251 values cannot be split evenly over two channels, so the clip is refused rather than cut
// short. A rate or channel count of zero is refused as well, which keeps the length from being
// divided by zero.
INSTANTIATE_TEST_SUITE_P(Clips, AudioClipTest,
                         ::testing::Values(ClipCase{"Mono", 100, 1, 250, true, 2.5f},
                                           ClipCase{"Stereo", 100, 2, 250, true, 1.25f},
                                           ClipCase{"HalfFrame", 100, 2, 251, false, 0},
                                           ClipCase{"NoRate", 0, 1, 10, false, 0},
                                           ClipCase{"NoChannels", 100, 0, 10, false, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace marevo
