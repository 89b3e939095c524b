#include <gtest/gtest.h>

#include <map>
#include <set>

#include "common/TestKit.h"
#include "export/AutoExport.h"

namespace {

// A list of files: the header kind, whether it loads, whether its writes succeed, its key-word length.
struct FakeFile {
  bool header = true;
  bool loads = true;
  bool writes = true;
  int keyWord = 0;
};

class FakeSource : public TAutoExportSource {
 public:
  std::map<std::string, FakeFile> files;
  std::vector<std::string> written;
  std::vector<int> firstNumbers;
  std::function<void()> onLoad;

  class Doc : public TAutoExportDocument {
   public:
    Doc(FakeSource& s, const FakeFile& f) : s_(s), f_(f) {}
    bool SaveText(const std::string& p) override { return Write(p + ".rtf"); }
    bool SaveGraphic(const std::string& f) override { return Write(f); }
    int KeyWordLength() const override { return f_.keyWord; }
    void SetFirstKeyWordNumber(int n) override { s_.firstNumbers.push_back(n); }

   private:
    bool Write(const std::string& name) {
      if (!f_.writes) return false;
      s_.written.push_back(name);
      return true;
    }
    FakeSource& s_;
    FakeFile f_;
  };

  bool ReadHeader(const std::string& name, int& kind) override {
    auto it = files.find(name);
    kind = 3;
    return it != files.end() && it->second.header;
  }
  std::unique_ptr<TAutoExportDocument> Load(const std::string& name, int) override {
    if (onLoad) onLoad();
    const FakeFile& f = files.at(name);
    if (!f.loads) return nullptr;
    return std::make_unique<Doc>(*this, f);
  }
};

TEST(FileNameRule, Names) {
  EXPECT_EQ(MakeExportFileName(DefaultFileNameRule(), "/x/a.crw", 1), "1");
  TFileNameForm r;
  r.AddPrefix = 0;
  r.OriginalName = 1;
  r.FirstNumber = 5;
  EXPECT_EQ(MakeExportFileName(r, "/any/folder/mar.crw", 3), "mar_7");
  r.AddNumber = 0;
  r.AddPrefix = 1;
  r.Prefix = "p-";
  EXPECT_EQ(MakeExportFileName(r, "mar.crw", 3), "p-mar");
  EXPECT_TRUE(FileNameRuleValid(r));
  TFileNameForm prefixOnly;
  prefixOnly.AddNumber = 0;
  prefixOnly.Prefix = "x";
  EXPECT_FALSE(FileNameRuleValid(prefixOnly));
}

TEST(AutoExportRun, AllDoneAndDefaultNames) {
  FakeSource src;
  src.files = {{"a.crw", {}}, {"b.crw", {}}};
  TAutoExportRun run;
  ASSERT_TRUE(run.AddFile(src, "a.crw"));
  ASSERT_TRUE(run.AddFile(src, "b.crw"));
  EXPECT_FALSE(run.AddFile(src, "missing.crw"));
  TAutoExportSettings s;
  s.Folder = "/out/";
  s.TextExport = s.GraphExport = true;
  s.LuckySound = "luck.wav";
  s.UnluckySound = "bad.wav";
  InstallSound(nullptr);
  TakeMessages();
  EXPECT_TRUE(run.Run(src, s));
  EXPECT_EQ(src.written, (std::vector<std::string>{"/out/1.rtf", "/out/1.wmf", "/out/2.rtf", "/out/2.wmf"}));
  EXPECT_EQ(run.DoneCount(), 2);
  EXPECT_EQ(AutoExportStatusText(run.Rows[0].Status), "Ok");
  EXPECT_EQ(TakeMessages(), std::vector<std::string>{U("Автоэкспорт кроссвордов завершен!")});
  ASSERT_TRUE(DefaultSound());
  EXPECT_EQ(DefaultSound()->Played(), std::vector<std::string>{"luck.wav"});
  // A second run over done rows does nothing but report and play the lucky sound.
  src.written.clear();
  EXPECT_TRUE(run.Run(src, s));
  EXPECT_TRUE(src.written.empty());
  EXPECT_EQ(DefaultSound()->Played().back(), "luck.wav");
  DefaultSound()->Clear();
}

TEST(AutoExportRun, LoadOrWriteFailuresAreErrors) {
  FakeSource src;
  src.files = {{"load.crw", {true, false}}, {"write.crw", {true, true, false}}, {"ok.crw", {}}, {"gone.crw", {}}};
  TAutoExportRun run;
  for (const char* f : {"load.crw", "write.crw", "ok.crw", "gone.crw"}) ASSERT_TRUE(run.AddFile(src, f));
  src.files["gone.crw"].header = false;  // unreadable by the time the run reaches it
  TAutoExportSettings s;
  s.GraphExport = true;
  s.UnluckySound = "bad.wav";
  InstallSound(nullptr);
  TakeMessages();
  run.Run(src, s);
  EXPECT_EQ(AutoExportStatusText(run.Rows[0].Status), U("ошибка"));
  EXPECT_EQ(run.Rows[0].Note, U("Ошибка загрузки кроссворда"));
  EXPECT_EQ(run.Rows[1].Status, asError);
  EXPECT_FALSE(run.Rows[1].Note.empty());
  EXPECT_EQ(run.Rows[2].Status, asDone);
  EXPECT_EQ(run.Rows[3].Status, asWaiting);
  EXPECT_EQ(run.ErrorCount(), 2);
  EXPECT_EQ(DefaultSound()->Played(), std::vector<std::string>{"bad.wav"});
  DefaultSound()->Clear();
  run.ClearStatus();
  EXPECT_EQ(run.ErrorCount(), 0);
  EXPECT_TRUE(run.Rows[0].Note.empty());
}

TEST(AutoExportRun, KeyWordNumberingStopAndLimit) {
  FakeSource src;
  src.files = {{"1.crw", {true, true, true, 5}}, {"2.crw", {true, true, true, 6}}, {"3.crw", {true, true, true, 4}}};
  TAutoExportRun run;
  for (const char* f : {"1.crw", "2.crw", "3.crw"}) run.AddFile(src, f);
  TAutoExportSettings s;
  s.GraphExport = true;
  s.KeywordNumeration = true;
  s.FirstKeyWordNumber = 1;
  run.Run(src, s);
  EXPECT_EQ(src.firstNumbers, (std::vector<int>{1, 6, 12}));

  // Stop from the pump between rows: no end message, no sound.
  run.ClearStatus();
  ServicesGuard guard;
  SetProcessMessages([&] { run.Stop(); });
  InstallSound(nullptr);
  TakeMessages();
  EXPECT_FALSE(run.Run(src, s));
  EXPECT_EQ(run.DoneCount(), 1);
  EXPECT_FALSE(run.Running());
  EXPECT_TRUE(TakeMessages().empty());
  EXPECT_TRUE(DefaultSound()->Played().empty());
  SetProcessMessages(nullptr);

  // A row that raises ends as an error; the run goes on and ends.
  run.ClearStatus();
  int loads = 0;
  src.onLoad = [&] {
    if (++loads == 2) throw std::runtime_error("x");
  };
  EXPECT_TRUE(run.Run(src, s));
  EXPECT_EQ(run.Rows[1].Status, asError);
  EXPECT_EQ(run.Rows[2].Status, asDone);
  EXPECT_FALSE(run.Running());

  // The list holds 100 rows at most.
  TAutoExportRun big;
  int added = 0;
  for (int i = 0; i < 120; ++i) added += big.AddFile(src, "1.crw");
  EXPECT_EQ(added, kMaxAutoExportRows);
}

}  // namespace
