#include "template_editor/ui/ShablonCheckEqual.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QVBoxLayout>
#include <cstdio>

#include "platform/Codepage.h"
#include "platform/Paths.h"
#include "settings/GlobalOption.h"
#include "settings/Services.h"
#include "settings/ui/ColorPanel.h"
#include "settings/ui/FileDialogs.h"
#include "template_editor/ShablonTools.h"
#include "template_editor/ui/ShablonFileDialogs.h"

namespace {
QString U(const char* s) { return QString::fromUtf8(s); }
constexpr int kPathRole = Qt::UserRole + 1;

// Entries by their file name or full path; the selected one navy, the focused one in yellow.
class TShablonListDelegate : public QStyledItemDelegate {
 public:
  TShablonListDelegate(QCheckBox* fullName, QObject* parent) : QStyledItemDelegate(parent), fullName_(fullName) {}
  void paint(QPainter* p, const QStyleOptionViewItem& o, const QModelIndex& index) const override {
    const bool selected = o.state & QStyle::State_Selected, focused = o.state & QStyle::State_HasFocus;
    p->save();
    p->fillRect(o.rect, selected || focused ? QColor(0, 0, 128) : QColor(Qt::white));
    p->setPen(focused ? QColor(Qt::yellow) : selected ? QColor(Qt::white) : QColor(Qt::black));
    p->setFont(o.font);
    const std::string path = index.data(kPathRole).toString().toStdString();
    const QString text = FromCp1251(fullName_->isChecked() ? path : FileNameOnly(path));
    p->drawText(o.rect.adjusted(2, 1, 0, 0), Qt::AlignLeft | Qt::AlignTop, text);
    p->restore();
  }
  QSize sizeHint(const QStyleOptionViewItem& o, const QModelIndex&) const override {
    return {100, o.fontMetrics.height() + 2};
  }

 private:
  QCheckBox* fullName_;
};
}  // namespace

TfmShablonCheckEqual::TfmShablonCheckEqual(QWidget* parent) : QDialog(parent) {
  setObjectName("fmShablonCheckEqual");
  setWindowTitle(U("Поиск одинаковых шаблонов"));
  auto* top = new QGridLayout(this);
  top->addWidget(new QLabel(U("Список шаблонов"), this), 0, 0);
  lbShablons = new QListWidget(this);
  lbShablons->setObjectName("lbShablons");
  lbShablons->setToolTip(U("Список выбранных шаблонов "));
  lbShablons->setSelectionMode(QAbstractItemView::ExtendedSelection);
  lbShablons->setUniformItemSizes(true);
  top->addWidget(lbShablons, 1, 0, 4, 1);
  auto mk = [this](const char* name, const char* text, const char* hint) {
    auto* b = new QPushButton(U(text), this);
    b->setObjectName(name);
    if (hint) b->setToolTip(U(hint));
    return b;
  };
  btAdd = mk("btAdd", "Д&обавить", "Добавить шаблоны");
  btDelete = mk("btDelete", "У&брать", "Удалить шаблоны из списка");
  btClear = mk("btClear", "О&чистить", "Очистить весь список");
  top->addWidget(btAdd, 1, 1);
  top->addWidget(btDelete, 2, 1);
  top->addWidget(btClear, 3, 1);
  cbFullName = new QCheckBox(U("По&казывать полное имя файла"), this);
  cbFullName->setObjectName("cbFullName");
  top->addWidget(cbFullName, 5, 0, 1, 2);
  top->addWidget(new QLabel(U("Результат проверки"), this), 6, 0);
  mmResult = new QPlainTextEdit(this);
  mmResult->setObjectName("mmResult");
  mmResult->setToolTip(U("Результат проверки"));
  mmResult->setReadOnly(true);
  mmResult->setLineWrapMode(QPlainTextEdit::NoWrap);
  mmResult->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  mmResult->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  top->addWidget(mmResult, 7, 0, 1, 2);
  auto* prow = new QHBoxLayout();
  prow->addWidget(new QLabel(U("Прогресс:"), this));
  ProgressBar = new QProgressBar(this);
  ProgressBar->setObjectName("ProgressBar");
  ProgressBar->setValue(0);
  prow->addWidget(ProgressBar, 1);
  top->addLayout(prow, 8, 0, 1, 2);
  auto* row = new QHBoxLayout();
  row->addStretch(1);
  btFind = mk("btFind", "Поиск!", "Поиск одинаковых");
  btFind->setDefault(true);
  btCancel = mk("btCancel", "Отмена", nullptr);
  row->addWidget(btFind);
  row->addWidget(btCancel);
  top->addLayout(row, 9, 0, 1, 2);
  lbShablons->setItemDelegate(new TShablonListDelegate(cbFullName, this));
  connect(btAdd, &QPushButton::clicked, this, &TfmShablonCheckEqual::btAddClick);
  connect(btDelete, &QPushButton::clicked, this, &TfmShablonCheckEqual::btDeleteClick);
  connect(btClear, &QPushButton::clicked, lbShablons, &QListWidget::clear);
  connect(cbFullName, &QCheckBox::clicked, lbShablons->viewport(), qOverload<>(&QWidget::update));
  connect(btFind, &QPushButton::clicked, this, &TfmShablonCheckEqual::btFindClick);
  connect(btCancel, &QPushButton::clicked, this, &QDialog::reject);
  ApplyConfiguredFormFont(this);
  resize(520, 420);
  setFixedSize(size());
  if (QScreen* s = QGuiApplication::primaryScreen()) move(s->availableGeometry().center() - rect().center());
}

void TfmShablonCheckEqual::AddFile(const std::string& path) {
  const QString p = FromCp1251(path);
  for (int i = 0; i < lbShablons->count(); ++i) {
    QListWidgetItem* it = lbShablons->item(i);
    if (FromCp1251(it->data(kPathRole).toString().toStdString()).compare(p, Qt::CaseInsensitive) == 0) {
      lbShablons->clearSelection();
      lbShablons->setCurrentItem(it);
      it->setSelected(true);
      lbShablons->setFocus();
      return;
    }
  }
  auto* it = new QListWidgetItem(lbShablons);
  // The model's own bytes, so that any file name comes back as it was given.
  it->setData(kPathRole, QString::fromLatin1(path.data(), static_cast<qsizetype>(path.size())));
  it->setText(p);
}

std::vector<std::string> TfmShablonCheckEqual::Files() const {
  std::vector<std::string> f;
  for (int i = 0; i < lbShablons->count(); ++i) f.push_back(lbShablons->item(i)->data(kPathRole).toString().toLatin1().toStdString());
  return f;
}

void TfmShablonCheckEqual::btAddClick() {
  std::vector<std::string> chosen;
  if (AskFiles) {
    chosen = AskFiles();
  } else {
    TFileAsk a = ShablonSaveAsk();
    a.title = U("Выбор шаблонов");
    a.save = false;
    a.multi = true;
    for (const QString& f : AskFileName(this, a).files) chosen.push_back(ToCp1251(f));
  }
  for (const std::string& f : chosen) AddFile(f);
}

void TfmShablonCheckEqual::btDeleteClick() {
  if (QListWidgetItem* cur = lbShablons->currentItem()) delete cur;
  for (QListWidgetItem* it : lbShablons->selectedItems()) delete it;
}

void TfmShablonCheckEqual::btFindClick() {
  mmResult->clear();
  const std::vector<std::string> files = Files();
  ProgressBar->setRange(0, std::max<int>(1, static_cast<int>(files.size())));
  ProgressBar->setValue(0);
  const auto pairs = FindIdenticalPairs(files, [this](int done) {
    ProgressBar->setValue(done);
    ProcessMessages();
  });
  const std::string fmt = Utf8ToCp1251("Шаблоны \"%s\" и \"%s\" одинаковы!");
  for (auto [i, j] : pairs) {
    std::string line(fmt.size() + files[static_cast<size_t>(i)].size() + files[static_cast<size_t>(j)].size() + 1, '\0');
    const int n = std::snprintf(line.data(), line.size(), fmt.c_str(), files[static_cast<size_t>(i)].c_str(),
                                files[static_cast<size_t>(j)].c_str());
    line.resize(static_cast<size_t>(std::max(0, n)));
    mmResult->appendPlainText(FromCp1251(line));
  }
  mmResult->horizontalScrollBar()->setValue(0);
  ShowInfo(Utf8ToCp1251("Проверка закончена."));
}
