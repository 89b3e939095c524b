#include "workbench/ui/CrosswordCheckOnRepeats.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/Codepage.h"
#include "settings/GlobalOption.h"
#include "settings/ui/ColorPanel.h"
#include "settings/ui/DialogHelpers.h"
#include "settings/ui/FileListBox.h"
#include "workbench/CrosswordRepeats.h"
#include "workbench/ui/ToolDialogParts.h"

TfmCheckOnRepeats::TfmCheckOnRepeats(QWidget* parent) : QDialog(parent) {
  setObjectName("fmCheckOnRepeats");
  setWindowTitle(Utf("Проверка на повторы"));
  auto* top = new QHBoxLayout(this);
  auto* left = new QVBoxLayout;
  top->addLayout(left, 1);
  TFileListGroup g = MakeFileListGroup(
      this, "Список проверяемых кроссвордов",
      TToolFileAsk{Utf("Выбор кроссвордов"), Utf("Кроссворды (*.crw);;Все файлы (*)"), GlobalOption.CrosswordDir, false,
                   true},
      "Добавить", "Удалить", "Очистить", "Показывать полное имя файла");
  lbCrosswords = g.list;
  lbCrosswords->setObjectName("lbCrosswords");
  lbCrosswords->Sorted = false;
  lbCrosswords->setMinimumSize(300, 110);
  left->addLayout(g.layout, 2);

  lbFindWord = new QLabel(Utf("Ищем слово:"), this);
  edFindWord = new QLineEdit(this);
  edFindWord->setObjectName("edFindWord");
  lbFindWord->setBuddy(edFindWord);
  left->addWidget(lbFindWord);
  left->addWidget(edFindWord);
  lbInfo = new QLabel(Utf("Результат проверки"), this);
  lbInfo->setObjectName("lbInfo");
  mmResult = new QPlainTextEdit(this);
  mmResult->setObjectName("mmResult");
  mmResult->setReadOnly(true);
  mmResult->setLineWrapMode(QPlainTextEdit::NoWrap);
  mmResult->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  mmResult->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  mmResult->setMinimumHeight(110);
  left->addWidget(lbInfo);
  left->addWidget(mmResult, 3);
  auto* countRow = new QHBoxLayout;
  countRow->addWidget(new QLabel(Utf("Количество повторов:"), this));
  lbResultCount = new QLabel("0", this);
  lbResultCount->setObjectName("lbResultCount");
  countRow->addWidget(lbResultCount, 1);
  left->addLayout(countRow);

  auto* right = new QVBoxLayout;
  top->addLayout(right);
  btDo = MakeButton(this, "Проверить!", "btDo");
  btDo->setDefault(true);
  btDo->setEnabled(false);
  auto* btCancel = MakeButton(this, "Отмена", "btCancel");
  right->addWidget(btDo);
  right->addWidget(btCancel);
  right->addStretch(1);

  connect(btDo, &QPushButton::clicked, this, [this] { Do(); });
  connect(btCancel, &QPushButton::clicked, this, &QDialog::reject);
  auto follow = [this] { UpdateDoEnabled(); };
  connect(lbCrosswords->model(), &QAbstractItemModel::rowsInserted, this, follow);
  connect(lbCrosswords->model(), &QAbstractItemModel::rowsRemoved, this, follow);
  connect(lbCrosswords->model(), &QAbstractItemModel::modelReset, this, follow);
  connect(edFindWord, &QLineEdit::textChanged, this, follow);
  SetMode(0);
  ApplyConfiguredFormFont(this);
}

TfmCheckOnRepeats::~TfmCheckOnRepeats() {
  // The list empties itself after this part of the dialog is gone.
  disconnect(lbCrosswords->model(), nullptr, this, nullptr);
}

void TfmCheckOnRepeats::SetMode(int mode) {
  mode_ = mode == 1 ? 1 : 0;
  lbFindWord->setVisible(mode_ == 1);
  edFindWord->setVisible(mode_ == 1);
  lbInfo->setText(Utf(mode_ == 1 ? "Результаты поиска" : "Результат проверки"));
  btDo->setText(Utf(mode_ == 1 ? "Найти!" : "Проверить!"));
  btDo->setToolTip(mode_ == 1 ? Utf("Найти слово") : QString());
  mmResult->setMinimumHeight(mode_ == 1 ? 160 : 110);
  UpdateDoEnabled();
}

void TfmCheckOnRepeats::UpdateDoEnabled() {
  const int n = lbCrosswords->count();
  btDo->setEnabled(mode_ == 1 ? CanFindWord(n, ToCp1251(edFindWord->text())) : CanCheckRepeats(n));
}

void TfmCheckOnRepeats::Do() {
  if (!btDo->isEnabled()) return;
  mmResult->clear();
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const TRepeatReport r = mode_ == 1 ? FindWordInCrosswords(lbCrosswords->Files(), ToCp1251(edFindWord->text()))
                                     : CheckCrosswordRepeats(lbCrosswords->Files());
  QApplication::restoreOverrideCursor();
  lbResultCount->setText(QString::number(r.Count));
  QStringList lines;
  for (const std::string& l : r.Lines) lines << FromCp1251(l);
  mmResult->setPlainText(lines.join('\n'));
}
