#include "settings/Services.h"

#include <gtest/gtest.h>

#include <set>

TEST(Services, RecordingMessagesAnswerFromTheScriptThenTheFallback) {
  InstallMessages(nullptr);
  RecordingMessages* m = DefaultMessages();
  ASSERT_NE(m, nullptr);
  m->Clear();
  m->Script(MsgAnswer::No);
  m->Script(MsgAnswer::Yes);
  ShowInfo("info");                            // plain messages take no scripted answer
  EXPECT_FALSE(AskYesNo("q1"));                 // No
  EXPECT_FALSE(AskOkCancel("q2", true));         // the scripted Yes is passed through, and Yes is not Ok
  EXPECT_EQ(AskYesNoCancel("q3"), MsgAnswer::Cancel);  // script used up: fallback
  EXPECT_TRUE(AskYesNo("q4", true));
  EXPECT_EQ(m->Texts(), (std::vector<std::string>{"info", "q1", "q2", "q3", "q4"}));
  EXPECT_EQ(m->Log()[0].kind, MsgKind::Information);
  EXPECT_EQ(m->Log()[1].answer, MsgAnswer::No);
  EXPECT_EQ(m->Log()[2].answer, MsgAnswer::Yes);
  m->Clear();
}

TEST(Services, BatchRunsShowNothingAndTakeTheFallback) {
  InstallMessages(nullptr);
  RecordingMessages* m = DefaultMessages();
  m->Clear();
  m->Script(MsgAnswer::No);
  SetMessagesEnabled(false);
  ShowError("hidden");
  EXPECT_TRUE(AskYesNo("hidden question", true));
  EXPECT_FALSE(AskYesNo("hidden question", false));
  SetMessagesEnabled(true);
  EXPECT_TRUE(m->Texts().empty());
  EXPECT_FALSE(AskYesNo("shown", true)) << "the script survives the batch run";
  m->Clear();
}

TEST(Services, InstalledServicesReplaceTheDefaults) {
  struct Counting : Messages {
    int* n;
    explicit Counting(int* c) : n(c) {}
    MsgAnswer Show(MsgKind, const std::string&, const std::string&, MsgAnswer) override {
      ++*n;
      return MsgAnswer::Ok;
    }
  };
  int shown = 0;
  InstallMessages(std::make_unique<Counting>(&shown));
  EXPECT_EQ(DefaultMessages(), nullptr);
  ShowInfo("x");
  EXPECT_EQ(shown, 1);
  InstallMessages(nullptr);
  EXPECT_NE(DefaultMessages(), nullptr);

  int pumped = 0;
  SetProcessMessages([&] { ++pumped; });
  ProcessMessages();
  SetProcessMessages(nullptr);
  ProcessMessages();
  EXPECT_EQ(pumped, 1);

  // The recording sound keeps every name asked for; an empty name plays nothing.
  ASSERT_NE(DefaultSound(), nullptr);
  DefaultSound()->Clear();
  PlaySound("end.wav");
  PlaySound("");
  EXPECT_EQ(DefaultSound()->Played(), std::vector<std::string>{"end.wav"});
  struct Silent : Sound {
    void Play(const std::string&) override {}
  };
  InstallSound(std::make_unique<Silent>());
  EXPECT_EQ(DefaultSound(), nullptr);
  InstallSound(nullptr);
  EXPECT_NE(DefaultSound(), nullptr);

  SetClock([] { return int64_t{42}; });
  EXPECT_EQ(NowMs(), 42);
  SetClock(nullptr);
  int64_t a = NowMs(), b = NowMs();
  EXPECT_LE(a, b);
  EXPECT_NE(a, 42);
}

TEST(Services, RandomNumbersStayInRangeAndRepeatWithTheSeed) {
  SeedRandom(7);
  std::vector<int> first;
  std::set<int> seen;
  for (int i = 0; i < 1000; ++i) {
    int v = RandomInt(5);
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 5);
    first.push_back(v);
    seen.insert(v);
  }
  EXPECT_EQ(seen.size(), 5u);
  SeedRandom(7);
  for (int i = 0; i < 1000; ++i) ASSERT_EQ(RandomInt(5), first[i]);
  EXPECT_EQ(RandomInt(0), 0);
  EXPECT_EQ(RandomInt(-3), 0);
  EXPECT_EQ(RandomInt(1), 0);
  for (int i = 0; i < 100; ++i) {
    double d = RandomFloat();
    ASSERT_GE(d, 0.0);
    ASSERT_LT(d, 1.0);
  }
}
