/*
 * Runs a whole series of crosswords from a table of records and keeps the window in step with that
 * run. The row buttons change run_.Rows and a delegate paints the table straight from those
 * records, so the table needs only a row count and a repaint. The edits and parameter dialogs fill
 * settings_, which btDoClick hands to run_.Run together with factory_. While it works, the run
 * calls back through OnStart and OnStep, running_ gates the controls and a timer redraws the
 * progress each second. The main window's command at the end shows the dialog through RunDialog.
 */
#include "crossword_editor/ui/CrosswordAutoCreate.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QSplitter>
#include <QStatusBar>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "crossword_editor/ui/AddRecord.h"
#include "crossword_editor/ui/AutoFillParam.h"
#include "crosswords/Crossword.h"
#include "crossword_editor/ui/CrosswordMain.h"
#include "export/ui/FileNameFormDialog.h"
#include "platform/Codepage.h"
#include "platform/Paths.h"
#include "settings/GlobalOption.h"
#include "settings/KindNames.h"
#include "settings/Services.h"
#include "settings/ui/ColorPanel.h"
#include "settings/ui/FileDialogs.h"
#include "workbench/ui/CrosswordAddishenRepeats.h"

namespace {
// For the UTF-8 literals of this source only; texts from the records and settings are cp1251 and
// go through FromCp1251.
QString U(const char* s) { return QString::fromUtf8(s); }

// A status without a case of its own is drawn black, so a value added later still shows its text.
QColor StatusColor(int status) {
  switch (status) {
    case acSkipped: return QColor(0, 255, 0);
    case acOk: return QColor(0, 128, 0);
    case acFilling: return QColor(0, 0, 255);
    case acError:
    case acBlocked: return QColor(255, 0, 0);
    default: return QColor(Qt::black);
  }
}

// The rows drawn from the run's records: the current row white on navy, statuses in their colours.
class TRowDelegate : public QStyledItemDelegate {
 public:
  // Holds the run by reference, so each paint sees its present rows and nothing has to be copied
  // into table items. The run must outlive the painting.
  TRowDelegate(QTableWidget* table, const TAutoCreateRun& run) : QStyledItemDelegate(table), table_(table), run_(run) {}
  void paint(QPainter* p, const QStyleOptionViewItem& o, const QModelIndex& index) const override {
    const int row = index.row();
    // RefreshTable keeps one table row even when the run has none, so row 0 can be painted without
    // a record behind it. It becomes a blank white row instead of an index past the end.
    if (row < 0 || row >= static_cast<int>(run_.Rows.size())) {
      p->fillRect(o.rect, Qt::white);
      return;
    }
    const TAutoCreateRecord& r = run_.Rows[static_cast<size_t>(row)];
    // Taken from the table, not from the option's selected state: selection is switched off for
    // this table and only the current cell moves.
    const bool current = row == table_->currentRow();
    p->fillRect(o.rect, current ? QColor(0, 0, 128) : QColor(Qt::white));
    QString text;
    QColor color = current ? QColor(Qt::white) : QColor(Qt::black);
    switch (index.column()) {
      case 0: text = QString::number(row + 1); break;
      case 1:
        text = FromCp1251(AutoCreateStatusText(r.Status));
        // The current row keeps its white text, because the blue of a row being filled would
        // hardly show on navy.
        if (!current) color = StatusColor(r.Status);
        break;
      case 2: text = FromCp1251(r.Note); break;
      // Kind is an index into the names; one past their end gives an empty cell, not a read
      // outside the array.
      case 3: text = r.Kind < TemplateKindNames.size() ? FromCp1251(TemplateKindNames[r.Kind]) : QString(); break;
      case 4: text = FromCp1251(r.Template); break;
      default: text = FromCp1251(r.NeedWords); break;
    }
    p->setPen(color);
    p->setFont(o.font);
    p->drawText(o.rect.adjusted(2, 1, -1, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
  }

 private:
  QTableWidget* table_;
  const TAutoCreateRun& run_;
};

// Status panel 0: "Обработано: " black, the Ok count blue, the error count red, the row count black.
class TProcessedPanel : public QWidget {
 public:
  TProcessedPanel(QWidget* parent, const TAutoCreateRun& run) : QWidget(parent), run_(run) {
    setFixedWidth(150);
    setMinimumHeight(fontMetrics().height() + 4);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    // With 3 done, 1 failed and 10 rows the panel reads "Обработано: 3/1/10". The counts are asked
    // from the run on every paint, so a plain update() is enough to renew them.
    const std::pair<QString, QColor> parts[] = {
        {U("Обработано: "), Qt::black}, {QString::number(run_.OkCount()), Qt::blue}, {"/", Qt::black},
        {QString::number(run_.ErrorCount()), Qt::red}, {"/" + QString::number(run_.Rows.size()), Qt::black}};
    int x = 2;
    // drawText takes the baseline, not the top. For a height of 20, ascent 12 and descent 4 it is
    // 14, so the text spans 2 to 18 and sits in the middle.
    const int y = (height() + fontMetrics().ascent() - fontMetrics().descent()) / 2;
    for (const auto& [text, color] : parts) {
      p.setPen(color);
      p.drawText(x, y, text);
      // The next part starts where this one ended, so a longer count pushes the rest to the right.
      x += fontMetrics().horizontalAdvance(text);
    }
  }

 private:
  const TAutoCreateRun& run_;
};

QPushButton* Button(QWidget* parent, const char* caption, const char* name) {
  auto* b = new QPushButton(U(caption), parent);
  b->setObjectName(name);
  return b;
}
}  // namespace

// The control pointers have no value until they are assigned here, so SetRunning and RefreshTable,
// which touch nearly all of them, have to stay at the end, after the layout, the connections and
// the settings.
TfmCrosswordAutoCreate::TfmCrosswordAutoCreate(QWidget* parent)
    : QDialog(parent), factory_(MakeCrosswordAutoCreateFactory()) {
  setObjectName("fmCrosswordAutoCreate");
  setWindowTitle(U("Автоматизация создания серии кроссвордов"));
  setMinimumSize(460, 365);
  auto* top = new QVBoxLayout(this);
  top->setContentsMargins(0, 0, 0, 0);
  auto* body = new QHBoxLayout();
  body->setContentsMargins(6, 6, 6, 0);
  top->addLayout(body, 1);

  pnMain = new QWidget(this);
  pnMain->setObjectName("pnMain");
  auto* left = new QVBoxLayout(pnMain);
  left->setContentsMargins(0, 0, 0, 0);
  auto* files = new QGridLayout();
  // Takes the member pointers by reference and fills them, so one call makes the label, edit and
  // button of a grid row. Its captures are locals of the constructor; it must not be kept for
  // later.
  auto fileRow = [&](int row, const char* caption, QLabel*& label, QLineEdit*& edit, const char* editName,
                     QPushButton*& button, const char* buttonName) {
    label = new QLabel(U(caption), pnMain);
    edit = new QLineEdit(pnMain);
    edit->setObjectName(editName);
    label->setBuddy(edit);
    button = Button(pnMain, "...", buttonName);
    button->setFixedWidth(32);
    files->addWidget(label, row, 0);
    files->addWidget(edit, row, 1);
    files->addWidget(button, row, 2);
  };
  fileRow(0, "Рабочий словарь", lbWorkDictionary, edWorkDictionary, "edWorkDictionary", btWorkDictionary,
          "btWorkDictionary");
  fileRow(1, "Файл повторов", lbRepeatDictionary, edRepeatDictionary, "edRepeatDictionary", btRepeatDictionary,
          "btRepeatDictionary");
  fileRow(2, "Папка для сохранения", lbSaveDir, edSaveDir, "edSaveDir", btSaveDir, "btSaveDir");
  left->addLayout(files);
  auto* options = new QGridLayout();
  btAddishenRepeats = Button(pnMain, "Настроить расширенное исключение повторов", "btAddishenRepeats");
  btMethod = Button(pnMain, "Метод автозаполнения", "btMethod");
  btFileNameForm = Button(pnMain, "Правила формирования имени", "btFileNameForm");
  cbBlockNeedWords = new QCheckBox(U("Блокировать повтор обязательных слов"), pnMain);
  cbBlockNeedWords->setObjectName("cbBlockNeedWords");
  cbBlockNeedWords->setChecked(true);
  options->addWidget(btAddishenRepeats, 0, 0, 1, 2);
  options->addWidget(btMethod, 1, 0);
  options->addWidget(btFileNameForm, 1, 1);
  options->addWidget(cbBlockNeedWords, 2, 0, 1, 2);
  left->addLayout(options);

  sgTable = new QTableWidget(1, 6, pnMain);
  sgTable->setObjectName("sgTable");
  sgTable->setHorizontalHeaderLabels(
      {U("№/№"), U("Статус"), U("Примечание"), U("Тип"), U("Шаблон"), U("Обязательные слова")});
  sgTable->verticalHeader()->hide();
  sgTable->verticalHeader()->setDefaultSectionSize(sgTable->fontMetrics().height() + 4);
  sgTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // No cell is ever selected, yet the current cell still follows clicks and keys. CurrentRow and
  // the delegate depend on that.
  sgTable->setSelectionMode(QAbstractItemView::NoSelection);
  sgTable->setItemDelegate(new TRowDelegate(sgTable, run_));
  // Wide enough for the headings and the longest status in the form font.
  const int widths[6] = {36, 96, 100, 110, 150, 200};
  for (int i = 0; i < 6; ++i) sgTable->setColumnWidth(i, widths[i]);
  sgTable->horizontalHeader()->setStretchLastSection(true);
  left->addWidget(sgTable, 1);
  auto* rowButtons = new QHBoxLayout();
  btAdd = Button(pnMain, "Добавить", "btAdd");
  btEdit = Button(pnMain, "Править", "btEdit");
  btDelete = Button(pnMain, "Удалить", "btDelete");
  btClear = Button(pnMain, "Очистить", "btClear");
  btBlock = Button(pnMain, "Вкл. блок", "btBlock");
  btBlock->setStyleSheet("color: red");
  for (QPushButton* b : {btAdd, btEdit, btDelete, btClear, btBlock}) rowButtons->addWidget(b);
  rowButtons->addStretch(1);
  left->addLayout(rowButtons);
  body->addWidget(pnMain, 1);

  auto* right = new QVBoxLayout();
  btDo = Button(this, "Начать", "btDo");
  btDo->setToolTip(U("Начать"));
  btDo->setDefault(true);
  btClose = Button(this, "Закрыть", "btClose");
  right->addWidget(btDo);
  right->addWidget(btClose);
  right->addStretch(1);
  body->addLayout(right);

  auto* bar = new QStatusBar(this);
  bar->setSizeGripEnabled(true);
  pnStatus0 = new TProcessedPanel(bar, run_);
  pnStatus0->setObjectName("pnStatus0");
  pnStatus1 = new QLabel(bar);
  pnStatus1->setObjectName("pnStatus1");
  bar->addWidget(pnStatus0);
  bar->addWidget(pnStatus1, 1);
  top->addWidget(bar);

  Timer1 = new QTimer(this);
  Timer1->setInterval(1000);
  connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });

  // The default way to ask for a path; a test may replace this member. It returns false on cancel
  // and leaves the caller's string as it was.
  AskFile = [this](int which, std::string& file) {
    TFileAsk a;
    if (which == 0) {
      a.title = U("Выбор рабочего словаря");
      a.filters = WrittenFilters("Рабочие словари|*.wdi|Все файлы|*.*");
      a.folder = FromCp1251(GlobalOption.DictionaryDir);
      a.save = false;
    } else if (which == 1) {
      a.title = U("Исключение повторов");
      a.filters = WrittenFilters("Файлы повторов|*.isk|Все файлы|*.*");
      a.folder = FromCp1251(GlobalOption.DictionaryDir);
      a.confirmOverwrite = false;
    } else {
      a.title = U("Запись кроссвордов");
      a.filters = WrittenFilters("Кроссворды|*.crw|Все файлы|*.*");
      a.folder = FromCp1251(GlobalOption.CrosswordDir);
      a.confirmOverwrite = false;
    }
    std::string chosen;
    // The :: is needed: inside this lambda the plain name would find the member of the same name,
    // not the free function.
    if (!::AskFile(this, a, chosen)) return false;
    file = chosen;
    return true;
  };
  connect(btWorkDictionary, &QPushButton::clicked, this, [this] {
    std::string f;
    if (AskFile(0, f)) edWorkDictionary->setText(FromCp1251(f));
  });
  connect(btRepeatDictionary, &QPushButton::clicked, this, [this] {
    std::string f;
    if (AskFile(1, f)) edRepeatDictionary->setText(FromCp1251(f));
  });
  connect(btSaveDir, &QPushButton::clicked, this, [this] {
    std::string f;
    // A folder is picked by way of a file in it: the file name is dropped and the path is closed
    // with a slash, so choosing one.crw in the folder out leaves the path of out.
    if (AskFile(2, f)) edSaveDir->setText(FromCp1251(IncludeTrailingSlash(ExtractFilePath(f))));
  });
  connect(btMethod, &QPushButton::clicked, this, [this] { btMethodClick(); });
  connect(btAddishenRepeats, &QPushButton::clicked, this, [this] {
    TfmAddishenRepeats d(this);
    d.SetParam(settings_.Addishen);
    // The dialog works on what SetParam gave it, and settings_ takes the result only when the
    // dialog is accepted. The file name rule below follows the same pattern.
    if (Exec(d) == QDialog::Accepted) settings_.Addishen = d.GetParam();
  });
  connect(btFileNameForm, &QPushButton::clicked, this, [this] {
    TfmFileNameForm d(this);
    d.SetRule(settings_.Rule);
    if (Exec(d) == QDialog::Accepted) settings_.Rule = d.GetRule();
  });
  connect(btAdd, &QPushButton::clicked, this, [this] { btAddClick(); });
  connect(btEdit, &QPushButton::clicked, this, [this] { btEditClick(); });
  connect(btDelete, &QPushButton::clicked, this, [this] { btDeleteClick(); });
  connect(btClear, &QPushButton::clicked, this, [this] { btClearClick(); });
  connect(btBlock, &QPushButton::clicked, this, [this] { btBlockClick(); });
  // Moving the current cell recolours both the old and the new row, so the whole viewport is
  // repainted. Edit, delete and block depend on the current row and are checked again.
  connect(sgTable, &QTableWidget::currentCellChanged, this, [this] {
    sgTable->viewport()->update();
    UpdateButtons();
  });
  connect(sgTable, &QTableWidget::cellDoubleClicked, this, [this] {
    // The button's own state is the test, so a double click does nothing during a run or on the
    // blank row of an empty table.
    if (btEdit->isEnabled()) btEditClick();
  });
  connect(btDo, &QPushButton::clicked, this, [this] {
    // One button both starts and stops. running_ is read at the moment of the click, and OnStart
    // sets it from inside Run.
    if (running_)
      btStopClick();
    else
      btDoClick();
  });
  connect(btClose, &QPushButton::clicked, this, [this] { close(); });

  // The window begins with the program's common repeat settings; what its own dialog changes
  // afterwards goes to settings_.
  settings_.Addishen = AddishenRepeatsParam;
  ReadAutoCreateSettings(GlobalOption.IniFileName, GlobalOption.ExeDir, settings_.Fill, settings_.LuckSound,
                         settings_.NotLuckSound);
  ApplyConfiguredFormFont(this);
  resize(760, 460);
  SetRunning(false);
  RefreshTable();
}

TfmCrosswordAutoCreate::~TfmCrosswordAutoCreate() = default;

// The parameter and record dialogs opened by the buttons pass through here, so a test that sets
// ExecDialog answers them without a modal loop.
int TfmCrosswordAutoCreate::Exec(QDialog& d) { return ExecDialog ? ExecDialog(d) : d.exec(); }

// Returns -1 when no cell is current and also when the current row has no record. In an empty run
// the blank row 0 can be current, but 0 < 0 fails and the result is -1.
int TfmCrosswordAutoCreate::CurrentRow() const {
  const int r = sgTable->currentRow();
  return r >= 0 && r < static_cast<int>(run_.Rows.size()) ? r : -1;
}

void TfmCrosswordAutoCreate::RefreshTable() {
  // At least one row stays: 0 records give 1 row, 5 records give 5. The delegate paints the spare
  // one blank.
  sgTable->setRowCount(std::max<int>(static_cast<int>(run_.Rows.size()), 1));
  UpdateButtons();
  sgTable->viewport()->update();
  pnStatus0->update();
}

// Has to run after any change of the row count, the current row or running_, since the enabled
// states are worked out from these three. Adding stops when the count reaches kMaxAutoCreateRows.
void TfmCrosswordAutoCreate::UpdateButtons() {
  const int n = static_cast<int>(run_.Rows.size());
  btAdd->setEnabled(!running_ && n < kMaxAutoCreateRows);
  btEdit->setEnabled(!running_ && CurrentRow() >= 0);
  btDelete->setEnabled(!running_ && CurrentRow() >= 0);
  btClear->setEnabled(!running_ && n > 0);
  UpdateBlockButton();
}

void TfmCrosswordAutoCreate::UpdateBlockButton() {
  const int r = CurrentRow();
  // The run decides this, not running_, which is why OnStep calls this method again as the rows
  // advance. CurrentRow may pass -1 here.
  btBlock->setEnabled(run_.CanBlock(r));
  const bool blocked = r >= 0 && run_.Rows[static_cast<size_t>(r)].Status == acBlocked;
  btBlock->setText(blocked ? U("Выкл. блок") : U("Вкл. блок"));
  btBlock->setToolTip(blocked ? U("Выключить блокировку кроссворда") : U("Включить блокировку кроссворда"));
}

void TfmCrosswordAutoCreate::SetRunning(bool running) {
  // Set first, because UpdateButtons at the end reads it.
  running_ = running;
  // btDo is left out on purpose, as it is the stop button during a run. btClose is in the list for
  // more than its look: closeEvent and reject test its enabled state to decide whether the window
  // may close.
  for (QWidget* w : std::initializer_list<QWidget*>{
           lbWorkDictionary, edWorkDictionary, btWorkDictionary, lbRepeatDictionary, edRepeatDictionary,
           btRepeatDictionary, lbSaveDir, edSaveDir, btSaveDir, btFileNameForm, cbBlockNeedWords, btClose})
    w->setEnabled(!running);
  btMethod->setEnabled(!running);
  btAddishenRepeats->setEnabled(!running);
  btDo->setText(running ? U("Остановить") : U("Начать"));
  btDo->setToolTip(btDo->text());
  UpdateButtons();
}

// The series' parameters are edited on a classic crossword, which offers every method.
void TfmCrosswordAutoCreate::btMethodClick() {
  // This crossword only carries the values, because TfmAutoFillParam reads and writes a
  // TCrossword. Six fields go in before the dialog and the same six come out after it; a new fill
  // parameter has to be added to both lists or it is lost on the way.
  std::unique_ptr<TCrossword> c;
  if (!CreateCrossword(0, false, c) || !c) return;
  TAutoCreateFill& f = settings_.Fill;
  c->FillMethod = f.Method;
  c->FillTimeLimit = f.TimeLimit;
  c->FillFullTimeLimit = f.FullTimeLimit;
  c->FillRepeatCount = f.RepeatCount;
  c->NeedWords = f.NeedWords;
  c->CheckAllVariants = f.CheckAll;
  TfmAutoFillParam d(this);
  d.SetParameters(*c);
  // Cancel leaves the series' parameters alone, since only the temporary crossword has been
  // written so far.
  if (Exec(d) != QDialog::Accepted) return;
  d.GetParameters(*c);
  f.Method = c->FillMethod;
  f.TimeLimit = c->FillTimeLimit;
  f.FullTimeLimit = c->FillFullTimeLimit;
  f.RepeatCount = c->FillRepeatCount;
  f.NeedWords = c->NeedWords;
  f.CheckAll = c->CheckAllVariants;
}

void TfmCrosswordAutoCreate::btAddClick() {
  TfmAddRecord d(this);
  if (Exec(d) != QDialog::Accepted) return;
  // The page open when the dialog was accepted decides: one page appends a group of records
  // directly to the rows, the other gives a single record.
  if (d.ManyPageActive())
    d.AddManyRecords(run_.Rows);
  else
    run_.Add(d.GetRecord());
  RefreshTable();
}

void TfmCrosswordAutoCreate::btEditClick() {
  const int r = CurrentRow();
  if (r < 0) return;
  TfmAddRecord d(this);
  // Editing replaces exactly one record, so the page that makes many is taken away.
  d.HideManyPage();
  d.SetRecord(run_.Rows[static_cast<size_t>(r)]);
  if (Exec(d) != QDialog::Accepted) return;
  run_.Rows[static_cast<size_t>(r)] = d.GetRecord();
  // The whole record, its status included, has been replaced, so the counts shown in the panel
  // must be made again before the refresh.
  run_.CountResults();
  RefreshTable();
}

void TfmCrosswordAutoCreate::btDeleteClick() {
  run_.Delete(CurrentRow());
  RefreshTable();
}

void TfmCrosswordAutoCreate::btClearClick() {
  run_.Clear();
  RefreshTable();
}

void TfmCrosswordAutoCreate::btBlockClick() {
  run_.ToggleBlock(CurrentRow());
  // The number of rows stays the same, so a repaint is enough. The button comes last because its
  // caption depends on the status just switched.
  sgTable->viewport()->update();
  UpdateBlockButton();
}

// Also called directly from OnStart, so the elapsed time appears at once and not a second later.
void TfmCrosswordAutoCreate::Timer1Timer() {
  sgTable->viewport()->update();
  pnStatus0->update();
  pnStatus1->setText(FromCp1251(ElapsedText(NowMs() - run_.StartMs())));
}

void TfmCrosswordAutoCreate::Focus(int field) {
  // The order is the numbering of Run's result: 0 dictionary, 1 table, 2 folder, 3 repeats. It
  // differs from the numbering of AskFile, where 1 is repeats.
  QWidget* w[] = {edWorkDictionary, sgTable, edSaveDir, edRepeatDictionary};
  if (field >= 0 && field < 4) w[field]->setFocus();
}

void TfmCrosswordAutoCreate::btDoClick() {
  if (running_) return;
  settings_.WorkDictionary = ToCp1251(edWorkDictionary->text());
  settings_.RepeatFile = ToCp1251(edRepeatDictionary->text());
  settings_.SaveDir = ToCp1251(edSaveDir->text());
  settings_.BlockNeedWords = cbBlockNeedWords->isChecked();
  // The callbacks must be in place before Run is called. This one turns the start button into the
  // stop button and starts the clock.
  run_.OnStart = [this] {
    SetRunning(true);
    Timer1->start();
    Timer1Timer();
  };
  run_.OnStep = [this] {
    UpdateBlockButton();
    sgTable->viewport()->update();
    pnStatus0->update();
  };
  const int focus = run_.Run(*factory_, settings_);
  // The edits are written back from settings_, so they show the paths as they stand after Run.
  edWorkDictionary->setText(FromCp1251(settings_.WorkDictionary));
  edRepeatDictionary->setText(FromCp1251(settings_.RepeatFile));
  edSaveDir->setText(FromCp1251(settings_.SaveDir));
  // A result of 0 or more is the number of the field that should get the focus, as Focus counts
  // them.
  if (focus >= 0) {
    Focus(focus);
    return;
  }
  SetRunning(false);
  Timer1->stop();
  RefreshTable();
}

// Only asks the run to stop. The controls come back when Run has returned to btDoClick, which then
// calls SetRunning(false).
void TfmCrosswordAutoCreate::btStopClick() { run_.Stop(); }

void TfmCrosswordAutoCreate::closeEvent(QCloseEvent* e) {
  // Not while a run uses the window.
  if (!btClose->isEnabled()) {
    e->ignore();
    return;
  }
  QDialog::closeEvent(e);
}

// Escape reaches a dialog through reject, not through a close event, so the check of closeEvent
// has to be repeated here.
void TfmCrosswordAutoCreate::reject() {
  if (btClose->isEnabled()) QDialog::reject();
}

// "с&ерия кроссвордов" of the work area.
void TfmCrosswordMain::AutoCrossCreateClick() {
  // The dialog is a local, so its rows live only as long as the window is open.
  TfmCrosswordAutoCreate d(this);
  RunDialog(d);
}
