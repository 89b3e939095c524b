#include "settings/ui/SpaceOpenDialog.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QFrame>
#include <QLabel>
#include <QFileSystemModel>
#include <QListView>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <fstream>

#include "platform/Codepage.h"
#include "platform/Paths.h"

namespace {

TEST(SpaceOpenDialog, FiltersAsWrittenBecomeNameFilters) {
  struct Case {
    const char* filter;
    QStringList out;
  };
  const Case cases[] = {
      {"Шаблоны|*.fsh|Все файлы|*.*", {"Шаблоны (*.fsh)", "Все файлы (*)"}},
      {"Кроссворды|*.crw; *.crg|Все файлы|*.*", {"Кроссворды (*.crw *.crg)", "Все файлы (*)"}},
      {"*.bmp|*.bmp", {"*.bmp (*.bmp)"}},
      {"Стили формы клеток (*.stv)|*.stv", {"Стили формы клеток (*.stv) (*.stv)"}},
      {"Без масок||Один", {"Без масок (*)"}},
      {"", {}},
  };
  for (const auto& c : cases) {
    QStringList expected;
    for (const auto& s : c.out) expected << QString::fromUtf8(s.toUtf8());
    EXPECT_EQ(TSpaceOpenDialog::NameFilters(Utf8ToCp1251(c.filter)), expected) << c.filter;
  }
}

class SpaceOpenDialogFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() / ("tv_opendlg_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    for (const char* n : {"a.fsh", "b.fsh", "шаблон.fsh", "notes.txt"})
      std::ofstream(dir_ / std::filesystem::u8path(n)) << "x";
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  // What a click on the file in the list does: the current item moves there.
  static bool Click(TSpaceOpenDialog& d, const std::filesystem::path& file) {
    auto* list = d.findChild<QListView*>("listView");
    auto* model = list ? qobject_cast<QFileSystemModel*>(list->model()) : nullptr;
    if (!model) return false;
    const QString path = QString::fromStdString(file.string());
    if (!QTest::qWaitFor([&] { return model->index(path).isValid(); }, 3000)) return false;
    list->setCurrentIndex(model->index(path));
    return true;
  }
  std::string Model(const char* utf8) const { return FromFsPath(dir_ / std::filesystem::u8path(utf8)); }
  std::filesystem::path dir_;
};

TEST_F(SpaceOpenDialogFiles, SelectionChangeLetsTheOwnerPaintAndOkReturnsTheFile) {
  TSpaceOpenDialog d;
  d.SetTitle(Utf8ToCp1251("Открытие шаблона"));
  d.SetFilter(Utf8ToCp1251("Шаблоны|*.fsh|Все файлы|*.*"));
  d.SetDefaultExt("fsh");
  d.SetFileMustExist(true);
  d.SetInitialDir(FromFsPath(dir_));
  std::vector<std::string> seen;
  d.OnSelectionChange = [&](TSpaceOpenDialog& dlg) {
    seen.push_back(dlg.FileName());
    dlg.pbPaintBox->Picture().fill(Qt::red);
    dlg.lbPictureLabel->setText("10x10");
  };
  int signalCount = 0;
  QObject::connect(&d, &TSpaceOpenDialog::SelectionChange, [&] { ++signalCount; });
  QColor painted;
  bool previewRightOfList = false;
  QTimer::singleShot(0, &d, [&] {
    EXPECT_EQ(d.windowTitle(), QString::fromUtf8("Открытие шаблона"));
    EXPECT_TRUE(d.pnPicturePanel->isVisible());
    EXPECT_TRUE(Click(d, dir_ / std::filesystem::u8path("шаблон.fsh")));
    painted = d.pbPaintBox->Picture().pixelColor(2, 2);
    if (auto* files = d.findChild<QWidget*>("splitter"))
      previewRightOfList = d.pnPicturePanel->geometry().left() >= files->geometry().right() &&
                           d.pnPicturePanel->width() >= 200;
    static_cast<QDialog&>(d).accept();
  });
  ASSERT_TRUE(d.Execute());
  EXPECT_EQ(d.FileName(), Model("шаблон.fsh"));
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(seen.back(), Model("шаблон.fsh"));
  EXPECT_EQ(signalCount, static_cast<int>(seen.size()));
  EXPECT_EQ(painted, QColor(Qt::red));
  EXPECT_TRUE(previewRightOfList);
  EXPECT_EQ(d.lbPictureLabel->text(), "10x10");
}

TEST_F(SpaceOpenDialogFiles, TheInitialFileIsPreviewed) {
  TSpaceOpenDialog d;
  d.SetInitialDir(FromFsPath(dir_));
  d.SetFileName(Model("b.fsh"));
  std::vector<std::string> seen;
  d.OnSelectionChange = [&](TSpaceOpenDialog& dlg) { seen.push_back(dlg.FileName()); };
  QTimer::singleShot(0, &d, [&] {
    (void)QTest::qWaitFor([&] { return !seen.empty(); }, 3000);
    d.reject();
  });
  EXPECT_FALSE(d.Execute());
  // (a resize of the preview area while the dialog opens asks for the same picture again)
  ASSERT_FALSE(seen.empty());
  for (const auto& name : seen) EXPECT_EQ(name, Model("b.fsh"));
}

TEST_F(SpaceOpenDialogFiles, CancelKeepsTheFileNameAndOldStyleHasNoPreview) {
  TSpaceOpenDialog d;
  d.SetOldStyle(true);
  d.SetInitialDir(FromFsPath(dir_));
  d.SetFileName(Model("a.fsh"));
  bool previewShown = true;
  QTimer::singleShot(0, &d, [&] {
    previewShown = d.pnPicturePanel->isVisible();
    d.reject();
  });
  EXPECT_FALSE(d.Execute());
  EXPECT_FALSE(previewShown);
  EXPECT_EQ(d.FileName(), Model("a.fsh"));
}

TEST_F(SpaceOpenDialogFiles, SelectionClearsTheOldPreview) {
  TSpaceOpenDialog d;
  d.SetInitialDir(FromFsPath(dir_));
  int calls = 0;
  QColor before;
  d.OnSelectionChange = [&](TSpaceOpenDialog& dlg) {
    ++calls;
    if (calls == 2) before = dlg.pbPaintBox->Picture().pixelColor(1, 1);
    dlg.pbPaintBox->Picture().fill(Qt::blue);
  };
  QTimer::singleShot(0, &d, [&] {
    EXPECT_TRUE(Click(d, dir_ / "a.fsh"));
    EXPECT_TRUE(Click(d, dir_ / "b.fsh"));
    d.reject();
  });
  d.Execute();
  ASSERT_GE(calls, 2);
  EXPECT_NE(before, QColor(Qt::blue));
}

}  // namespace
