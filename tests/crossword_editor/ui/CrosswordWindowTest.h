#pragma once
// The settings folder of the crossword work area's window tests: a 3 x 3 classic template and a
// small work dictionary that fills it, in a folder of their own.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "common/TestKit.h"
#include "crossword_editor/ui/CrosswordEdit.h"
#include "crossword_editor/ui/CrosswordMain.h"
#include "dictionaries/WorkDictionary.h"
#include "settings/GlobalOption.h"
#include "settings/KindNames.h"
#include "settings/Services.h"

class CrosswordWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    LoadKindNames();
    DefaultMessages()->Clear();
    GlobalOption.IniFileName = dir.File("cross.ini");
    GlobalOption.TemplateDir = dir.Name();
    GlobalOption.CrosswordDir = dir.Name();
    std::filesystem::copy_file(TV_TEST_DATA_DIR "/crossword/small.fsh", dir.File("small.fsh"));
    TWorkDictionary d;
    d.FileName = dir.File("work.wdi");
    ASSERT_TRUE(d.Compile({TV_TEST_DATA_DIR "/crossword/words.dic"}, DefaultFilterOption, DefaultDictionaryOption()));
    GlobalOption.WorkDictionaryFileName = d.FileName;
    GlobalOption.AutoloadWorkDictionary = true;
  }
  void TearDown() override {
    GlobalOption.IniFileName.clear();
    GlobalOption.AutoloadWorkDictionary = false;
    GlobalOption.WorkDictionaryFileName.clear();
    DefaultMessages()->Clear();
    SetProcessMessages(nullptr);
  }
  // A new crossword of the template, its window.
  TfmCrosswordEdit* NewSmall(TfmCrosswordMain& m) {
    m.AskTemplateFile = [this](std::string& name) {
      name = dir.File("small.fsh");
      return true;
    };
    m.Run(ccNew);
    return m.ActiveEditor();
  }
  // A new crossword of the template, filled, with counting on.
  TfmCrosswordEdit* Filled(TfmCrosswordMain& m) {
    TfmCrosswordEdit* e = NewSmall(m);
    if (!e) return nullptr;
    m.Run(ccAutoFill);
    DefaultMessages()->Clear();
    e->State().SetVariantsCounting(true);
    return e;
  }
  // Saves answer the dialog with the name given (empty: cancelled).
  void AnswerSaves(TfmCrosswordMain& m, std::string name) {
    asked = 0;
    m.AskSaveFileName = [this, name](std::string& file, bool) {
      asked++;
      preset = file;
      if (name.empty()) return false;
      file = name;
      return true;
    };
  }
  TestFolder dir;
  int asked = 0;
  std::string preset;  // the name the last save dialog was given
};
