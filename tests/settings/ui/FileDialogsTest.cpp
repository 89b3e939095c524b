#include "settings/ui/FileDialogs.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>

#include "common/FileDialogKit.h"
#include "common/TestKit.h"
#include "common/WindowPicture.h"

namespace {

QString Q(const char* s) { return QString::fromUtf8(s); }

TEST(FileDialogs, SaveDialogShowsTheWrittenTextsAndTakesTheChosenFiltersExtension) {
  TestFolder dir;
  TFileAsk ask;
  ask.title = Q("Экспорт файла");
  ask.filters = WrittenFilters("Стили (*.st2)|*.st2|Jpeg|*.jpg; *.jpeg|Все файлы|*.*");
  ask.filterIndex = 9;  // beyond the list: the last
  ask.defaultSuffix = "st2";
  ask.folder = QString::fromStdString(dir.path().string());
  ask.name = "picture";
  QStringList shown;
  int preselected = -1;
  OnNextFileDialog([&](QFileDialog& f) {
    auto* types = f.findChild<QComboBox*>("fileTypeCombo");
    if (types) {
      for (int i = 0; i < types->count(); ++i) shown << types->itemText(i);
      preselected = types->currentIndex();
      types->setCurrentIndex(1);
      // as a user's choice
      emit types->activated(1);
      emit types->textActivated(types->currentText());
    }
    SaveWindowPicture(&f, "file-dialog-save");
    static_cast<QDialog&>(f).accept();
  });
  const TFileAnswer a = AskFileName(nullptr, ask);
  EXPECT_EQ(shown, (QStringList{Q("Стили (*.st2)"), "Jpeg", Q("Все файлы")}));
  EXPECT_EQ(preselected, 2);
  EXPECT_EQ(a.name, QString::fromStdString(dir.File("picture.jpg")));
  EXPECT_EQ(a.files, QStringList{a.name});
  EXPECT_EQ(a.filterIndex, 2);
}

TEST(FileDialogs, TheTestChooserAnswersInPlaceOfTheDialog) {
  TFileAsk seen;
  SetFileChooser([&](const TFileAsk& a) {
    seen = a;
    TFileAnswer r;
    r.name = "/tmp/x.isk";
    return r;
  });
  TFileAsk ask;
  ask.title = Q("Запись слов-повторов");
  std::string name = "old.isk";
  EXPECT_TRUE(AskFile(nullptr, ask, name));
  EXPECT_EQ(name, "/tmp/x.isk");
  EXPECT_EQ(seen.name, "old.isk");  // the preset name
  SetFileChooser([](const TFileAsk&) { return TFileAnswer{}; });
  EXPECT_FALSE(AskFile(nullptr, ask, name));
  EXPECT_EQ(name, "/tmp/x.isk");  // cancelled: unchanged
  SetFileChooser(nullptr);
}

}  // namespace
