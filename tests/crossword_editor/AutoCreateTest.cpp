#include "crossword_editor/AutoCreate.h"

#include <gtest/gtest.h>

#include <deque>
#include <map>

#include "common/TestKit.h"

namespace {

// What a fake row's fill gives, attempt after attempt.
struct TFakeAttempt {
  bool ok;
  int32_t code;
};

struct TFakeWorld;

class TFakeDocument : public TAutoCreateDocument {
 public:
  TFakeDocument(TFakeWorld& w, int kind) : w_(w), kind_(kind) {}
  bool ImportShablon(const std::string& fileName) override;
  bool SetWorkDictionary(const std::string& fileName) override;
  void UseAnalogDictionary(const std::string& fileName) override { analogs_ = fileName; }
  bool ExcludeWords(const std::vector<std::string>& words) override;
  bool ExcludeRepeatsFile(const std::string& fileName) override;
  void SetFill(const TAutoCreateFill& fill) override;
  bool AutoFill(int32_t& code) override;
  void StopFill() override;
  std::string SlotMask(int i) const override { return "mask" + std::to_string(i); }
  void SetFileName(const std::string& fileName) override;
  bool AutoSetOprFast() override;
  bool SaveWordRepeats(const std::string&) override { return true; }
  void CollectWords(std::vector<std::string>& list) override { list.push_back(template_ + "-word"); }
  bool SaveWordsWithOprs(const std::string&) override { return true; }
  bool Save() override;

 private:
  TFakeWorld& w_;
  int kind_;
  std::string template_;
  std::string analogs_;
};

struct TFakeWorld : TAutoCreateFactory {
  std::map<std::string, std::deque<TFakeAttempt>> attempts;  // by template name; default: success
  std::map<std::string, std::vector<std::vector<std::string>>> excluded;  // ExcludeWords calls per template
  std::map<std::string, TAutoCreateFill> fills;
  std::vector<std::string> saved;
  std::vector<std::string> order;  // templates in the order they were filled
  bool dictionaryOk = true;
  bool oprOk = true;
  int stopFills = 0;
  // Runs inside a fill, as the message pump would run the window's commands.
  std::function<void(const std::string& templ)> duringFill;
  std::string filling;

  bool CheckShablonFile(const std::string& fileName, int& kind) override {
    kind = 0;
    return fileName.find("bad") == std::string::npos;
  }
  std::unique_ptr<TAutoCreateDocument> Create(int kind) override {
    return std::make_unique<TFakeDocument>(*this, kind);
  }
  bool LoadSinonims(const std::string&) override { return true; }
  void FreeSinonims() override {}
};

bool TFakeDocument::ImportShablon(const std::string& fileName) {
  template_ = fileName;
  return fileName.find("noimport") == std::string::npos;
}
bool TFakeDocument::SetWorkDictionary(const std::string&) { return w_.dictionaryOk; }
bool TFakeDocument::ExcludeWords(const std::vector<std::string>& words) {
  w_.excluded[template_].push_back(words);
  return true;
}
bool TFakeDocument::ExcludeRepeatsFile(const std::string&) { return true; }
void TFakeDocument::SetFill(const TAutoCreateFill& fill) { w_.fills[template_] = fill; }
bool TFakeDocument::AutoFill(int32_t& code) {
  w_.order.push_back(template_);
  w_.filling = template_;
  if (w_.duringFill) w_.duringFill(template_);
  w_.filling.clear();
  TFakeAttempt a{true, 0};
  auto it = w_.attempts.find(template_);
  if (it != w_.attempts.end() && !it->second.empty()) {
    a = it->second.front();
    it->second.pop_front();
  }
  code = a.code;
  return a.ok;
}
void TFakeDocument::StopFill() { w_.stopFills++; }
void TFakeDocument::SetFileName(const std::string& fileName) { w_.saved.push_back(fileName); }
bool TFakeDocument::AutoSetOprFast() { return w_.oprOk; }
bool TFakeDocument::Save() { return true; }

class AutoCreate : public ::testing::Test {
 protected:
  void SetUp() override {
    DefaultMessages()->Clear();
    DefaultSound()->Clear();
    s.WorkDictionary = "work.wdi";
    s.SaveDir = dir.Name();
    s.LuckSound = "luck.wav";
    s.NotLuckSound = "notluck.wav";
  }
  void TearDown() override { DefaultMessages()->Clear(); }
  void AddRows(std::initializer_list<const char*> names) {
    for (const char* n : names) {
      TAutoCreateRecord r;
      r.Template = n;
      ASSERT_TRUE(run.Add(r));
    }
  }
  std::vector<int> Statuses() const {
    std::vector<int> v;
    for (const TAutoCreateRecord& r : run.Rows) v.push_back(r.Status);
    return v;
  }
  TestFolder dir;
  ServicesGuard guard;
  TFakeWorld world;
  TAutoCreateSettings s;
  TAutoCreateRun run;
};

TEST(AutoCreateText, NeedWordsStatusesAndTimes) {
  EXPECT_EQ(SplitNeedWords("w|v|"), (std::vector<std::string>{"w", "v"}));
  EXPECT_EQ(SplitNeedWords("w|v"), (std::vector<std::string>{"w", "v"}));
  EXPECT_EQ(SplitNeedWords("||"), std::vector<std::string>{});
  EXPECT_EQ(JoinNeedWords({" w ", "", "v"}), "w|v|");
  EXPECT_EQ(ProcessedText(2, 1, 5), U("Обработано: 2/1/5"));
  EXPECT_EQ(ElapsedText(3723000), U("Прошло времени: 01:02:03"));
  EXPECT_EQ(ElapsedText(86400000), U("Прошло времени: 1 сут. 00:00:00"));
  EXPECT_EQ(ElapsedText(2 * 86400000LL + 5000), U("Прошло времени: 2 сут. 00:00:05"));
  EXPECT_EQ(AutoCreateStatusText(acSkipped), U("пропущен"));
  EXPECT_EQ(AutoCreateStatusText(acBlocked), U("Заблокирован"));
}

TEST_F(AutoCreate, ChecksEndTheCommandWithTheirFocus) {
  struct Case {
    std::string dictionary, folder, repeats;
    bool rows;
    int focus;
    const char* message;
  } cases[] = {
      {"", "d", "", true, 0, "Не задан рабочий словарь!"},
      {"w", "d", "", false, 1, "Шаблоны не заданы!"},
      {"w", "  ", "", true, 2, "Задайте папку, в которой будут сохряняться готовые кроссворды"},
      {"w", "/no/such/folder", "", true, 2, "Папка для сохранения готовых кроссвордов не существует! Создайте ее."},
      {"w", "d", "/no/such/folder/r.isk", true, 3, "Ошибка создания словаря повторов!"},
  };
  for (const Case& c : cases) {
    TAutoCreateRun r;
    if (c.rows) r.Add(TAutoCreateRecord{});
    TAutoCreateSettings t = s;
    t.WorkDictionary = c.dictionary;
    t.SaveDir = c.folder == "d" ? dir.Name() : c.folder;
    t.RepeatFile = c.repeats;
    EXPECT_EQ(r.Run(world, t), c.focus) << c.message;
    EXPECT_EQ(TakeMessages(), std::vector<std::string>{U(c.message)});
  }
  // A named repeat file that does not exist is created empty; the folder gets its separator.
  s.RepeatFile = dir.File("r.isk");
  AddRows({"a.fsh"});
  EXPECT_EQ(run.Run(world, s), -1);
  EXPECT_TRUE(FileExists(s.RepeatFile));
  EXPECT_EQ(s.SaveDir.back(), '/');
}

TEST_F(AutoCreate, RowsAllDoneEndAtOnceWithTheirSound) {
  struct Case {
    std::vector<int> statuses;
    const char* sound;
  } cases[] = {{{acOk, acOk}, "luck.wav"}, {{acOk, acBlocked}, "notluck.wav"}, {{acError}, "notluck.wav"}};
  for (const Case& c : cases) {
    TAutoCreateRun r;
    for (int st : c.statuses) {
      TAutoCreateRecord rec;
      rec.Status = static_cast<uint8_t>(st);
      r.Add(rec);
    }
    DefaultSound()->Clear();
    EXPECT_EQ(r.Run(world, s), -1);
    EXPECT_TRUE(world.order.empty());
    EXPECT_EQ(DefaultSound()->Played(), std::vector<std::string>{c.sound});
    EXPECT_EQ(TakeMessages(), std::vector<std::string>{U("Автосоздание кроссвордов закончено!")});
  }
}

TEST_F(AutoCreate, TimedOutRowIsSkippedThenFilledInTheNextPass) {
  AddRows({"a.fsh", "b.fsh"});
  world.attempts["a.fsh"] = {{false, -4}};
  std::vector<std::vector<int>> seen;
  run.OnStep = [&] { seen.push_back(Statuses()); };
  run.Run(world, s);
  EXPECT_EQ(world.order, (std::vector<std::string>{"a.fsh", "b.fsh", "a.fsh"}));
  EXPECT_EQ(seen.front(), (std::vector<int>{acSkipped, acNew}));
  EXPECT_EQ(Statuses(), (std::vector<int>{acOk, acOk}));
  EXPECT_EQ(run.OkCount(), 2);
  EXPECT_EQ(DefaultSound()->Played(), std::vector<std::string>{"luck.wav"});
}

TEST_F(AutoCreate, FailureCodesGiveTheirStatusAndNote) {
  AddRows({"all.fsh", "need.fsh", "slot.fsh", "noimport.fsh", "bad.fsh"});
  world.attempts["all.fsh"] = {{false, -2}};
  world.attempts["need.fsh"] = {{false, 0x10000000 + 1}};
  world.attempts["slot.fsh"] = {{false, 7}};
  run.Run(world, s);
  EXPECT_EQ(Statuses(), (std::vector<int>{acError, acError, acError, acError, acError}));
  EXPECT_EQ(run.Rows[0].Note, U("Проверены все варианты"));
  EXPECT_EQ(run.Rows[1].Note, U("Не могу разместить обязательные слова"));
  EXPECT_EQ(run.Rows[2].Note, U("Не могу подобрать слово (маска mask7)"));
  EXPECT_EQ(run.Rows[3].Note, U("Ошибка импорта шаблона"));
  EXPECT_EQ(run.Rows[4].Note, U("Ошибка открытия файла"));
  EXPECT_EQ(run.ErrorCount(), 5);
  EXPECT_EQ(DefaultSound()->Played(), std::vector<std::string>{"notluck.wav"});
}

TEST_F(AutoCreate, FileNamesRequiredWordsAndRepeatsOfTheRun) {
  AddRows({"a.fsh", "b.fsh", "c.fsh"});
  run.Rows[1].NeedWords = "кот|пёс";
  s.Fill.Method = 2;
  s.Fill.RepeatCount = 0;
  s.Fill.NeedWords = {"series"};
  world.oprOk = false;
  run.Run(world, s);
  // Default rule: no prefix text, numbered from 1; row 3 is "3.crw" in the folder.
  ASSERT_EQ(world.saved.size(), 3u);
  EXPECT_EQ(world.saved[2], JoinPath(dir.Name(), "3.crw"));
  EXPECT_EQ(world.fills["a.fsh"].Method, 2);
  EXPECT_EQ(world.fills["a.fsh"].RepeatCount, 1);  // a series without attempts still tries once
  EXPECT_EQ(world.fills["b.fsh"].Method, 3);
  EXPECT_EQ(world.fills["b.fsh"].NeedWords, (std::vector<std::string>{"кот", "пёс", "series"}));
  EXPECT_TRUE(world.fills["b.fsh"].CheckAll);
  EXPECT_EQ(run.Rows[0].Note, U("Определения подобраны не для всех слов"));
  // The required words of every row are blocked, and the words of earlier crosswords excluded.
  const auto& c = world.excluded["c.fsh"];
  ASSERT_EQ(c.size(), 2u);
  EXPECT_EQ(c[0], (std::vector<std::string>{"кот", "пёс"}));
  EXPECT_EQ(c[1], (std::vector<std::string>{"a.fsh-word", "b.fsh-word"}));
}

TEST_F(AutoCreate, BlockAndStopDuringTheFill) {
  AddRows({"a.fsh", "b.fsh"});
  // Blocking the row being filled stops its fill; it stays blocked and the next row is filled.
  world.duringFill = [&](const std::string& t) {
    if (t != "a.fsh") return;
    EXPECT_TRUE(run.CanBlock(0));
    run.ToggleBlock(0);
  };
  world.attempts["a.fsh"] = {{false, -1}};
  run.Run(world, s);
  EXPECT_EQ(world.stopFills, 1);
  EXPECT_EQ(Statuses(), (std::vector<int>{acBlocked, acOk}));
  // A second run skips it.
  world.order.clear();
  world.duringFill = nullptr;
  run.Run(world, s);
  EXPECT_TRUE(world.order.empty());
  EXPECT_FALSE(run.CanBlock(1));  // Ok rows take no block
  run.ToggleBlock(0);
  EXPECT_EQ(run.Rows[0].Status, acNew);

  // Stop mid-fill: the row goes back to be tried again, the run ends without its end message.
  TakeMessages();
  DefaultSound()->Clear();
  world.order.clear();
  world.attempts["a.fsh"] = {{false, -1}};
  world.duringFill = [&](const std::string&) {
    EXPECT_TRUE(run.Running());
    run.Stop();
  };
  run.Run(world, s);
  EXPECT_EQ(world.order, std::vector<std::string>{"a.fsh"});
  EXPECT_EQ(run.Rows[0].Status, acSkipped);
  EXPECT_TRUE(TakeMessages().empty());
  EXPECT_TRUE(DefaultSound()->Played().empty());
  EXPECT_FALSE(run.Running());
}

TEST_F(AutoCreate, DictionaryThatDoesNotLoadEndsTheRun) {
  AddRows({"a.fsh", "b.fsh"});
  world.dictionaryOk = false;
  run.Run(world, s);
  EXPECT_EQ(Statuses(), (std::vector<int>{acFilling, acNew}));
  EXPECT_EQ(TakeMessages(), std::vector<std::string>{U("Ошибка открытия словаря work.wdi")});
  // The next run takes the row again.
  world.dictionaryOk = true;
  run.Run(world, s);
  EXPECT_EQ(Statuses(), (std::vector<int>{acOk, acOk}));
}

TEST_F(AutoCreate, SeriesParametersFromTheSettings) {
  const std::string ini = dir.Write("cross.ini", "[CROSSWORD_EDIT]\r\nAUTOFILL_METHOD=4\r\nAUTOFILL_TIMELIMIT=30\r\n"
                                                 "AUTOFILL_REPEATCOUNT=3\r\nAUTOFILL_SOUND_LUCK=luck.wav\r\n");
  dir.Write("luck.wav", "RIFF");
  TAutoCreateFill f;
  std::string luck, notLuck;
  ReadAutoCreateSettings(ini, dir.Name(), f, luck, notLuck);
  EXPECT_EQ(f.Method, 3);
  EXPECT_EQ(f.TimeLimit, 30);
  EXPECT_EQ(f.RepeatCount, 3);
  EXPECT_EQ(luck, JoinPath(dir.Name(), "luck.wav"));
  EXPECT_EQ(notLuck, "");
  dir.Write("cross.ini", "[CROSSWORD_EDIT]\r\nLOAD_PARAMETERS=0\r\nAUTOFILL_METHOD=4\r\n");
  ReadAutoCreateSettings(ini, dir.Name(), f, luck, notLuck);
  EXPECT_EQ(f.Method, 0);
  EXPECT_EQ(f.RepeatCount, 0);
}

TEST_F(AutoCreate, ManyTemplatesFillTheTableToOneHundred) {
  std::vector<TAutoCreateRecord> rows(98);
  const auto check = [](const std::string& f, int& kind) {
    kind = 6;
    return f != "x.txt";
  };
  EXPECT_EQ(AddTemplateRows(rows, {"a.fsh", "x.txt", "c.fsh", "d.fsh"}, false, check), 2);
  ASSERT_EQ(rows.size(), 100u);
  EXPECT_EQ(rows[98].Template, "a.fsh");
  EXPECT_EQ(rows[98].Kind, 6);
  EXPECT_FALSE(rows[98].AutoOpr);
  EXPECT_EQ(rows[99].Status, acError);
  TAutoCreateRecord r = MakeAutoCreateRecord(" t.fsh ", {"кот", " ", "пёс "}, true, check);
  EXPECT_EQ(r.Template, "t.fsh");
  EXPECT_EQ(r.NeedWords, "кот|пёс|");
  EXPECT_EQ(r.Status, acNew);
}

}  // namespace
