/*
 * Builds a dialog that edits one batch row on its first page and gathers a list of template files
 * on its second. The second page's data lives in files_, as cp1251 full names, and the list widget
 * is only a picture of it that RefreshList redraws after each change, so row i must stay
 * files_[i]. Text is converted between cp1251 and Unicode where it enters or leaves a widget. The
 * results are read straight from the widgets and files_, and ManyPageActive tells which page is in
 * front.
 */
#include "crossword_editor/ui/AddRecord.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QVBoxLayout>

#include "crossword_editor/ui/CrosswordMain.h"
#include "platform/Codepage.h"
#include "platform/Paths.h"
#include "settings/GlobalOption.h"
#include "settings/ui/ColorPanel.h"
#include "settings/ui/SpaceOpenDialog.h"
#include "templates/ShablonFiles.h"

namespace {
QString U(const char* s) { return QString::fromUtf8(s); }

// Drops the width and height that CheckShablonFile reports, which gives the check the shape that
// the record builders take as a callback.
bool CheckTemplate(const std::string& f, int& kind) {
  int w = 0, h = 0;
  return CheckShablonFile(f, kind, w, h);
}

// Selected or focused lines on navy, yellow when focused; others black on white.
class TTemplateLineDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  // The base paint is not called, so an icon, a check mark or the style's own selection colours
  // would not appear. Focus outranks selection for the text colour: a row with both is yellow on
  // navy.
  void paint(QPainter* p, const QStyleOptionViewItem& o, const QModelIndex& index) const override {
    const bool selected = o.state & QStyle::State_Selected;
    const bool focused = o.state & QStyle::State_HasFocus;
    p->fillRect(o.rect, selected || focused ? QColor(0, 0, 128) : QColor(Qt::white));
    p->setPen(focused ? QColor(Qt::yellow) : selected ? QColor(Qt::white) : QColor(Qt::black));
    p->drawText(o.rect.adjusted(2, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, index.data().toString());
  }
};
}  // namespace

TfmAddRecord::TfmAddRecord(QWidget* parent) : QDialog(parent) {
  setObjectName("fmAddRecord");
  setWindowTitle(U("Добавление/редактирование записи"));
  auto* top = new QVBoxLayout(this);
  pcPages = new QTabWidget(this);
  pcPages->setObjectName("pcPages");
  tsOne = new QWidget(pcPages);
  auto* one = new QVBoxLayout(tsOne);
  auto* lbTemplate = new QLabel(U("Имя шаблона:"), tsOne);
  one->addWidget(lbTemplate);
  auto* row = new QHBoxLayout();
  edTemplate = new QLineEdit(tsOne);
  edTemplate->setObjectName("edTemplate");
  lbTemplate->setBuddy(edTemplate);
  btTemplate = new QPushButton("...", tsOne);
  btTemplate->setObjectName("btTemplate");
  btTemplate->setToolTip(U("Добавить один шаблон"));
  btTemplate->setFixedWidth(32);
  row->addWidget(edTemplate, 1);
  row->addWidget(btTemplate);
  one->addLayout(row);
  auto* lbNeed = new QLabel(U("Список обязательных слов"), tsOne);
  one->addWidget(lbNeed);
  mmNeedWords = new QPlainTextEdit(tsOne);
  mmNeedWords->setObjectName("mmNeedWords");
  lbNeed->setBuddy(mmNeedWords);
  one->addWidget(mmNeedWords, 1);
  pcPages->addTab(tsOne, U("Один шаблон"));

  tsMany = new QWidget(pcPages);
  auto* many = new QVBoxLayout(tsMany);
  many->addWidget(new QLabel(U("Список шаблонов"), tsMany));
  liTemplates = new QListWidget(tsMany);
  liTemplates->setObjectName("liTemplates");
  // A view does not take ownership of its delegate, so the list is made its parent to have it
  // deleted.
  liTemplates->setItemDelegate(new TTemplateLineDelegate(liTemplates));
  many->addWidget(liTemplates, 1);
  auto* buttons = new QHBoxLayout();
  btAddTemplates = new QPushButton(U("Д&обавить"), tsMany);
  btAddTemplates->setObjectName("btAddTemplates");
  btRemoveTemplate = new QPushButton(U("У&брать"), tsMany);
  btRemoveTemplate->setObjectName("btRemoveTemplate");
  btClearTemplates = new QPushButton(U("О&чистить"), tsMany);
  btClearTemplates->setObjectName("btClearTemplates");
  buttons->addWidget(btAddTemplates);
  buttons->addWidget(btRemoveTemplate);
  buttons->addWidget(btClearTemplates);
  buttons->addStretch(1);
  many->addLayout(buttons);
  cbFullName = new QCheckBox(U("По&казывать полное имя файла"), tsMany);
  cbFullName->setObjectName("cbFullName");
  many->addWidget(cbFullName);
  pcPages->addTab(tsMany, U("Несколько шаблонов"));
  top->addWidget(pcPages, 1);

  auto* bottom = new QHBoxLayout();
  cbAutoSetOpr = new QCheckBox(U("Автоподбор определений"), this);
  cbAutoSetOpr->setObjectName("cbAutoSetOpr");
  cbAutoSetOpr->setChecked(true);
  bottom->addWidget(cbAutoSetOpr);
  bottom->addStretch(1);
  btOk = new QPushButton("Ok", this);
  btOk->setObjectName("btOk");
  btOk->setDefault(true);
  btCancel = new QPushButton(U("О&тмена"), this);
  btCancel->setObjectName("btCancel");
  bottom->addWidget(btOk);
  bottom->addWidget(btCancel);
  top->addLayout(bottom);

  // Both file questions are replaceable members. The click handlers read them at click time, so an
  // answer assigned after construction takes effect. On cancel the output argument stays
  // untouched.
  AskTemplate = [this](std::string& file) {
    TSpaceOpenDialog d(this);
    d.SetTitle(Utf8ToCp1251("Открытие шаблона"));
    d.SetFilter(Utf8ToCp1251("Шаблоны|*.fsh|Все файлы|*.*"));
    d.SetInitialDir(GlobalOption.TemplateDir);
    d.OnSelectionChange = [](TSpaceOpenDialog& dlg) { TfmCrosswordMain::PaintTemplatePreview(dlg, dlg.FileName()); };
    if (!d.Execute()) return false;
    file = d.FileName();
    return true;
  };
  AskTemplates = [this](std::vector<std::string>& files) {
    TSpaceOpenDialog d(this);
    d.SetTitle(Utf8ToCp1251("Выбор нескольких шаблонов"));
    d.SetFilter(Utf8ToCp1251("Шаблоны|*.fsh|Все файлы|*.*"));
    d.SetInitialDir(GlobalOption.TemplateDir);
    d.SetMultiSelect(true);
    d.SetOldStyle(true);
    if (!d.Execute()) return false;
    files = d.Files();
    return true;
  };
  // The field changes only when a file was chosen and it passes the template check; otherwise the
  // old name stays. Testing AskTemplate first matters because calling an empty std::function
  // throws.
  connect(btTemplate, &QPushButton::clicked, this, [this] {
    std::string f;
    int kind = 0;
    if (AskTemplate && AskTemplate(f) && CheckTemplate(f, kind)) edTemplate->setText(FromCp1251(f));
  });
  connect(btAddTemplates, &QPushButton::clicked, this, [this] {
    std::vector<std::string> f;
    if (AskTemplates && AskTemplates(f)) AddTemplates(f);
  });
  connect(btRemoveTemplate, &QPushButton::clicked, this, [this] {
    const int r = liTemplates->currentRow();
    // The current row is -1 when no line is current, and this test keeps that from reaching erase.
    if (r < 0 || r >= static_cast<int>(files_.size())) return;
    files_.erase(files_.begin() + r);
    RefreshList();
    // Keeps the cursor near the removed line. With three files and row 2 removed, two remain and
    // min(2, 1) selects row 1; when the last file goes, min(0, -1) gives -1, which means no
    // current row.
    liTemplates->setCurrentRow(std::min(r, liTemplates->count() - 1));
  });
  connect(btClearTemplates, &QPushButton::clicked, this, [this] {
    files_.clear();
    RefreshList();
  });
  // Only the captions change here; files_ keeps the full names whichever way they are shown.
  connect(cbFullName, &QCheckBox::toggled, this, [this] { RefreshList(); });
  connect(btOk, &QPushButton::clicked, this, &QDialog::accept);
  connect(btCancel, &QPushButton::clicked, this, &QDialog::reject);
  ApplyConfiguredFormFont(this);
  resize(420, 340);
}

// Files are appended as they come: duplicates stay and no template check runs at this point. The
// check is handed on later, in AddManyRecords.
void TfmAddRecord::AddTemplates(const std::vector<std::string>& files) {
  files_.insert(files_.end(), files.begin(), files.end());
  RefreshList();
}

void TfmAddRecord::RefreshList() {
  // Has to be read before clear(), which resets the current row to -1.
  const int current = liTemplates->currentRow();
  liTemplates->clear();
  for (const std::string& f : files_)
    liTemplates->addItem(FromCp1251(cbFullName->isChecked() ? f : FileNameOnly(f)));
  if (current >= 0 && current < liTemplates->count()) liTemplates->setCurrentRow(current);
}

// Blank lines are passed on too: splitting an empty box still gives one empty line, so
// MakeAutoCreateRecord receives at least one.
TAutoCreateRecord TfmAddRecord::GetRecord() const {
  std::vector<std::string> lines;
  for (const QString& l : mmNeedWords->toPlainText().split('\n')) lines.push_back(ToCp1251(l));
  return MakeAutoCreateRecord(ToCp1251(edTemplate->text()), lines, cbAutoSetOpr->isChecked(), CheckTemplate);
}

// Only the template name, the tick and the required words are loaded. GetRecord builds a fresh
// record from the widgets, so any other field of r does not travel through the dialog.
void TfmAddRecord::SetRecord(const TAutoCreateRecord& r) {
  edTemplate->setText(FromCp1251(r.Template));
  cbAutoSetOpr->setChecked(r.AutoOpr);
  QStringList lines;
  for (const std::string& w : SplitNeedWords(r.NeedWords)) lines << FromCp1251(w);
  mmNeedWords->setPlainText(lines.join('\n'));
}

// The tick box sits below both pages, so its state applies to the whole list. The required words
// of the first page are not used here.
void TfmAddRecord::AddManyRecords(std::vector<TAutoCreateRecord>& rows) const {
  AddTemplateRows(rows, files_, cbAutoSetOpr->isChecked(), CheckTemplate);
}

// removeTab takes the page out without deleting it, so liTemplates and the other widgets on it
// remain valid. A second call finds index -1 and removes nothing, and ManyPageActive is false from
// then on.
void TfmAddRecord::HideManyPage() {
  const int i = pcPages->indexOf(tsMany);
  if (i >= 0) pcPages->removeTab(i);
  pcPages->setCurrentWidget(tsOne);
}

bool TfmAddRecord::ManyPageActive() const { return pcPages->currentWidget() == tsMany; }
