/*
 * Plays the tap box through the platform manager's showAd, with a recording adapter counting the
 * videos it starts. Taps fill a bar, the full bar starts a video, and the video's end closes the
 * box and calls the success callback. The overlay builds the box from a template chosen by screen
 * orientation, so templates and screen size must be in place before showAd.
 */
#include "sdk/video_box.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "recording_adapter.h"
#include "sdk_fixture.h"

namespace {

using eng::LogLevel;
using sdktest::RecordingAdapter;
using sdktest::SdkFixture;

class VideoBoxTest : public SdkFixture {
 protected:
  void SetUp() override {
    SdkFixture::SetUp();
    auto owned = std::make_unique<RecordingAdapter>();
    adapter = owned.get();
    // The manager takes ownership; the raw pointer kept above is valid only while it holds this
    // adapter.
    Platform().SetAdapter(std::move(owned));
    WriteTemplate("sdk/PortraitBox", R"({"name": "PortraitBox"})");
    WriteTemplate("sdk/LandscapeBox", R"({"name": "LandscapeBox"})");
  }
  game::VideoBox* Box(const char* name) {
    eng::GameObject* go = Platform().Overlay()->Find(name);
    return go ? go->GetComponent<game::VideoBox>() : nullptr;
  }
  RecordingAdapter* adapter = nullptr;
};

TEST_F(VideoBoxTest, FillingTheBarPlaysOneVideoAndClosesTheBox) {
  eng::LogCapture cap;
  int successes = 0;
  Platform().showAd("test", {"box"}, [&] { ++successes; });
  EXPECT_TRUE(cap.Contains(LogLevel::Info, "当前屏幕方向是竖屏"));
  game::VideoBox* box = Box("PortraitBox");
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(box->Owner().ActiveSelf());
  // The goal varies between runs, so the loop below taps until the box waits for its video instead
  // of counting taps.
  EXPECT_GE(box->videoTimes, 5.0f);
  EXPECT_LE(box->videoTimes, 7.0f);
  while (!box->WaitingForVideo()) box->OnTap();
  for (int extra = 0; extra < 5; ++extra) box->OnTap();
  RunSeconds(0.5);
  EXPECT_EQ(adapter->Count("video"), 1u) << "taps while the video plays start no other";
  EXPECT_FALSE(box->Owner().ActiveSelf());
  EXPECT_TRUE(cap.Contains(LogLevel::Info, "宝箱结束"));
  EXPECT_EQ(successes, 1);
}

TEST_F(VideoBoxTest, TheBarFillsFastFirstAndDrainsWithoutTaps) {
  Platform().showAd("test", {"box"});
  game::VideoBox* box = Box("PortraitBox");
  ASSERT_NE(box, nullptr);
  // High enough that five taps cannot fill the bar and start a video.
  box->videoTimes = 10;
  for (int i = 0; i < 5; ++i) box->OnTap();
  // The steps are 0.8, 1.6, 2.4, 3.2 and then 3.7.
  EXPECT_FLOAT_EQ(box->value, 3.7f) << "0.8 a tap below 3, then 0.5";
  RunSeconds(0.25);
  // A quarter second takes off 1.0, which is 4 a second.
  EXPECT_FLOAT_EQ(box->value, 2.7f);
  RunSeconds(1.0);
  EXPECT_FLOAT_EQ(box->value, 0.0f) << "never below empty";
  EXPECT_GE(box->slider, 0.0f);
}

TEST_F(VideoBoxTest, BoxesAlternateAndFollowTheScreen) {
  eng::LogCapture cap;
  eng::GetInput().SetScreenSize({1334, 750});
  Platform().showAd("a", {"box"});
  EXPECT_TRUE(cap.Contains(LogLevel::Info, "当前屏幕方向是横屏"));
  ASSERT_NE(Box("LandscapeBox"), nullptr);
  EXPECT_EQ(Platform().currentBox, 1);
  EXPECT_EQ(Platform().boxList.size(), 1u);
}

TEST_F(VideoBoxTest, WithoutItsTemplateTheBoxStepEndsAtOnce) {
  WriteFile("sdk/PortraitBox.prefab.json", "not a template");
  // Drops any template already loaded, so the broken file is really read.
  eng::TemplateLibrary::Get().Clear();
  eng::LogCapture cap;
  int successes = 0;
  Platform().showAd("test", {"box"}, [&] { ++successes; });
  RunSeconds(0.3);
  EXPECT_TRUE(cap.Contains(LogLevel::Error, "SDK template missing: sdk/PortraitBox"));
  EXPECT_EQ(successes, 1);
}

}  // namespace
