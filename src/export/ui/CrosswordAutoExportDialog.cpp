#include "export/ui/CrosswordAutoExportDialog.h"

#include "export/ui/ExportWidgets.h"
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "crosswords/Crossword.h"
#include "crosswords/CrosswordFile.h"
#include "crosswords/DetailedParameters.h"
#include "templates/Shablon.h"
#include "export/CrosswordAutoExport.h"
#include "export/TextExportOptions.h"
#include "export/ui/CrosswordExportDialog.h"
#include "export/ui/FileNameFormDialog.h"
#include "platform/Codepage.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"
#include "settings/GlobalOption.h"
#include "settings/KindNames.h"
#include "settings/Language.h"
#include "settings/Services.h"
#include "settings/ui/ColorPanel.h"
#include "settings/ui/FileDialogs.h"

namespace {
QString U(const char* s) { return QString::fromUtf8(s); }
}  // namespace

TfmCrosswordAutoExport::TfmCrosswordAutoExport(QWidget* parent)
    : QDialog(parent), Rule(DefaultFileNameRule()), TextOptions(DefaultTextExportOptions()) {
  setObjectName("fmCrosswordAutoExport");
  setWindowTitle(U("Автоматизация экспорта кроссвордов"));
  setMinimumSize(460, 365);
  CreateCrossword(0, false, settings_);
  auto* top = new QHBoxLayout(this);
  auto* main = new QVBoxLayout();
  top->addLayout(main, 1);
  sgTable = new QTableWidget(0, 5, this);
  sgTable->setObjectName("sgTable");
  sgTable->setHorizontalHeaderLabels({U("№/№"), U("Статус"), U("Примечание"), U("Тип"), U("Кроссворд")});
  sgTable->verticalHeader()->hide();
  sgTable->verticalHeader()->setDefaultSectionSize(18);
  sgTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
  sgTable->setSelectionBehavior(QAbstractItemView::SelectRows);
  sgTable->setSelectionMode(QAbstractItemView::SingleSelection);
  const int widths[5] = {32, 64, 95, 75, 150};  // the note column fits its heading
  for (int i = 0; i < 5; ++i) sgTable->setColumnWidth(i, widths[i]);
  sgTable->horizontalHeader()->setStretchLastSection(true);
  main->addWidget(sgTable, 1);
  auto* rowButtons = new QHBoxLayout();
  btAdd = NamedButton(this, "Добавить", "btAdd");
  btDelete = NamedButton(this, "Удалить", "btDelete");
  btClear = NamedButton(this, "Очистить", "btClear");
  rowButtons->addWidget(btAdd);
  rowButtons->addWidget(btDelete);
  rowButtons->addWidget(btClear);
  rowButtons->addStretch(1);
  main->addLayout(rowButtons);

  auto* opts = new QGridLayout();
  auto* lbDir = new QLabel(U("Папка для сохранения"), this);
  edSaveDir = new QLineEdit(FromCp1251(GlobalOption.OutDir), this);
  edSaveDir->setObjectName("edSaveDir");
  edSaveDir->setToolTip(U("Папка для сохранения готовых кроссвордов"));
  lbDir->setBuddy(edSaveDir);
  btSaveDir = NamedButton(this, "...", "btSaveDir");
  btSaveDir->setFixedWidth(32);
  opts->addWidget(lbDir, 0, 0);
  opts->addWidget(edSaveDir, 0, 1, 1, 2);
  opts->addWidget(btSaveDir, 0, 3);
  cbTextExport = new QCheckBox(U("Включить текстовый экспорт"), this);
  cbTextExport->setObjectName("cbTextExport");
  btTextExport = NamedButton(this, "Настроить текстовый экспорт", "btTextExport");
  cbGraphExport = new QCheckBox(U("Включить графический экспорт"), this);
  cbGraphExport->setObjectName("cbGraphExport");
  btGraphExport = NamedButton(this, "Настроить графический экспорт", "btGraphExport");
  opts->addWidget(cbTextExport, 1, 0, 1, 2);
  opts->addWidget(btTextExport, 1, 2, 1, 2);
  opts->addWidget(cbGraphExport, 2, 0, 1, 2);
  opts->addWidget(btGraphExport, 2, 2, 1, 2);
  lbFormat = new QLabel(U("Формат "), this);
  cbFormat = new QComboBox(this);
  cbFormat->setObjectName("cbFormat");
  cbFormat->addItems({"Windows Metafile", "Enchanced Metafile", "CorelScript ", "CorelDraw", "Windows Bitmap",
                      "Jpeg bitmaps"});
  lbFormat->setBuddy(cbFormat);
  lbVersion = new QLabel(U("Версия Corel "), this);
  cbVersion = new QComboBox(this);
  cbVersion->setObjectName("cbVersion");
  cbVersion->addItems({"9", "10", "11", "12"});
  cbVersion->setCurrentIndex(2);
  lbVersion->setBuddy(cbVersion);
  opts->addWidget(lbFormat, 3, 0);
  opts->addWidget(cbFormat, 3, 1);
  opts->addWidget(lbVersion, 3, 2);
  opts->addWidget(cbVersion, 3, 3);
  cbKeywordNumeration = new QCheckBox(U("Непрерывная нумерация ключевых слов"), this);
  cbKeywordNumeration->setObjectName("cbKeywordNumeration");
  btFileNameForm = NamedButton(this, "Правила формирования имени", "btFileNameForm");
  opts->addWidget(cbKeywordNumeration, 4, 0, 1, 2);
  opts->addWidget(btFileNameForm, 4, 2, 1, 2);
  main->addLayout(opts);
  auto* status = new QHBoxLayout();
  lbCount = new QLabel(this);
  lbCount->setObjectName("lbCount");
  lbCount->setMinimumWidth(150);
  lbTime = new QLabel(this);
  lbTime->setObjectName("lbTime");
  status->addWidget(lbCount);
  status->addWidget(lbTime, 1);
  main->addLayout(status);

  auto* side = new QVBoxLayout();
  btDo = NamedButton(this, "Начать", "btDo");
  btDo->setToolTip(U("Начать"));
  btDo->setDefault(true);
  btClose = NamedButton(this, "Закрыть", "btClose");
  btClearStatus = NamedButton(this, "Очистить статус", "btClearStatus");
  side->addWidget(btDo);
  side->addWidget(btClose);
  side->addWidget(btClearStatus);
  side->addStretch(1);
  top->addLayout(side);

  timer_ = new QTimer(this);
  timer_->setInterval(1000);
  connect(timer_, &QTimer::timeout, this, [this] { ShowTime(); });
  connect(btAdd, &QPushButton::clicked, this, [this] {
    TFileAsk a;
    a.title = U("Кроссворды");
    a.filters = WrittenFilters("Кроссворды|*.crw|Все файлы|*.*");
    a.folder = FromCp1251(GlobalOption.CrosswordDir);
    a.save = false;
    a.multi = true;
    std::vector<std::string> names;
    for (const QString& f : AskFileName(this, a).files) names.push_back(ToCp1251(f));
    AddFiles(names);
  });
  connect(btDelete, &QPushButton::clicked, this, [this] {
    const int r = sgTable->currentRow();
    if (r >= 0 && r < static_cast<int>(run_.Rows.size())) run_.Rows.erase(run_.Rows.begin() + r);
    RefreshTable();
  });
  connect(btClear, &QPushButton::clicked, this, [this] {
    run_.Rows.clear();
    RefreshTable();
  });
  connect(btClearStatus, &QPushButton::clicked, this, [this] {
    run_.ClearStatus();
    RefreshTable();
  });
  connect(btSaveDir, &QPushButton::clicked, this, [this] {
    const QString d = QFileDialog::getExistingDirectory(this, U("Выбор папки для экспорта"), edSaveDir->text());
    if (!d.isEmpty()) edSaveDir->setText(d.endsWith('/') ? d : d + "/");
  });
  connect(btFileNameForm, &QPushButton::clicked, this, [this] {
    TfmFileNameForm dlg(this);
    dlg.SetRule(Rule);
    if (dlg.exec() == QDialog::Accepted) Rule = dlg.GetRule();
  });
  connect(btTextExport, &QPushButton::clicked, this, [this] { SettingsClick(false); });
  connect(btGraphExport, &QPushButton::clicked, this, [this] { SettingsClick(true); });
  connect(cbTextExport, &QCheckBox::toggled, this, [this] { UpdateEnabled(); });
  connect(cbGraphExport, &QCheckBox::toggled, this, [this] { UpdateEnabled(); });
  connect(sgTable, &QTableWidget::currentCellChanged, this, [this] { UpdateEnabled(); });
  connect(btDo, &QPushButton::clicked, this, [this] {
    if (running_)
      run_.Stop();
    else
      DoClick();
  });
  connect(btClose, &QPushButton::clicked, this, [this] { close(); });
  ApplyConfiguredFormFont(this);
  resize(720, 460);
  RefreshTable();
}

TfmCrosswordAutoExport::~TfmCrosswordAutoExport() = default;

void TfmCrosswordAutoExport::AddFiles(const std::vector<std::string>& files) {
  TCrosswordAutoExportSource source(*settings_, TextOptions, PictureChoice, 11, 1);
  for (const std::string& f : files)
    if (run_.Rows.size() < kMaxAutoExportRows) run_.AddFile(source, f);
  RefreshTable();
}

void TfmCrosswordAutoExport::UpdateEnabled() {
  const bool idle = !running_;
  const int n = static_cast<int>(run_.Rows.size());
  btAdd->setEnabled(idle && n < kMaxAutoExportRows);
  btDelete->setEnabled(idle && n > 0 && sgTable->currentRow() >= 0 && sgTable->currentRow() < n);
  btClear->setEnabled(idle && n > 0);
  for (QWidget* w : {(QWidget*)edSaveDir, (QWidget*)btSaveDir, (QWidget*)cbTextExport, (QWidget*)cbGraphExport,
                     (QWidget*)cbKeywordNumeration, (QWidget*)btFileNameForm, (QWidget*)btClose, (QWidget*)btClearStatus})
    w->setEnabled(idle);
  btTextExport->setEnabled(idle && cbTextExport->isChecked());
  btGraphExport->setEnabled(idle && cbGraphExport->isChecked());
  for (QWidget* w : {(QWidget*)lbFormat, (QWidget*)cbFormat, (QWidget*)lbVersion, (QWidget*)cbVersion})
    w->setEnabled(idle && cbGraphExport->isChecked());
}

void TfmCrosswordAutoExport::RefreshTable() {
  const int n = static_cast<int>(run_.Rows.size());
  sgTable->setRowCount(n);
  for (int i = 0; i < n; ++i) {
    const TAutoExportRecord& r = run_.Rows[static_cast<size_t>(i)];
    const std::string kind = r.Kind < CrosswordKindNames.size() ? CrosswordKindNames[r.Kind] : std::string();
    const QString cells[5] = {QString::number(i + 1), FromCp1251(AutoExportStatusText(r.Status)), FromCp1251(r.Note),
                              FromCp1251(kind), FromCp1251(r.FileName)};
    for (int c = 0; c < 5; ++c) {
      auto* item = new QTableWidgetItem(cells[c]);
      if (c == 1) {
        static const QColor kColors[4] = {Qt::black, QColor(0, 128, 0), Qt::blue, Qt::red};
        item->setForeground(kColors[std::min<int>(r.Status, 3)]);
      }
      sgTable->setItem(i, c, item);
    }
  }
  lbCount->setText(QString(U("Обработано: <font color=blue>%1</font>/<font color=red>%2</font>/%3"))
                       .arg(run_.DoneCount())
                       .arg(run_.ErrorCount())
                       .arg(n));
  UpdateEnabled();
}

std::string TfmCrosswordAutoExport::SoundFile(const char* key) const {
  IniFile ini(GlobalOption.IniFileName);
  if (!ini.ReadBool("CROSSWORD_EDIT", "LOAD_PARAMETERS", true)) return {};
  const std::string name = ini.ReadString("CROSSWORD_EDIT", key, "");
  if (name.empty()) return {};
  if (FileExists(name) && !ExtractFilePath(name).empty()) return name;
  const std::string local = JoinPath(ExeDir(), name);
  return FileExists(local) ? local : std::string();
}

void TfmCrosswordAutoExport::SetRunning(bool on) {
  running_ = on;
  btDo->setText(on ? U("Остановить") : U("Начать"));
  btDo->setToolTip(btDo->text());
  if (on) {
    elapsed_.start();
    timer_->start();
  } else {
    timer_->stop();
  }
  UpdateEnabled();
}

void TfmCrosswordAutoExport::ShowTime() {
  if (!running_) return;
  const qint64 s = elapsed_.elapsed() / 1000;
  QString t = QString("%1:%2:%3").arg(s / 3600 % 24).arg(s / 60 % 60, 2, 10, QChar('0')).arg(s % 60, 2, 10, QChar('0'));
  if (s >= 86400) t = QString(U("%1 сут. ")).arg(s / 86400) + t;
  lbTime->setText(U("Прошло времени: ") + t);
}

bool TfmCrosswordAutoExport::DoClick() {
  if (running_) return false;
  if (run_.Rows.empty()) {
    ShowError(Utf8ToCp1251("Список должен содержать хотя бы один кроссворд!"));
    sgTable->setFocus();
    return false;
  }
  QString dir = edSaveDir->text().trimmed();
  if (dir.isEmpty()) {
    ShowError(Utf8ToCp1251("Задайте папку, в которой будут сохряняться готовые кроссворды"));
    edSaveDir->setFocus();
    return false;
  }
  if (!dir.endsWith('/') && !dir.endsWith('\\')) {
    dir += '/';
    edSaveDir->setText(dir);
  }
  if (!DirectoryExists(ToCp1251(dir))) {
    ShowError(Utf8ToCp1251("Папка для сохранения готовых кроссвордов не существует! Создайте ее."));
    edSaveDir->setFocus();
    return false;
  }
  if (!cbTextExport->isChecked() && !cbGraphExport->isChecked()) {
    ShowError(Utf8ToCp1251("Не выбран ни один тип экспорта!"));
    cbTextExport->setFocus();
    return false;
  }
  TAutoExportSettings s;
  s.Folder = ToCp1251(dir);
  s.TextExport = cbTextExport->isChecked();
  s.GraphExport = cbGraphExport->isChecked();
  s.Format = cbFormat->currentIndex();
  s.Rule = Rule;
  s.KeywordNumeration = cbKeywordNumeration->isChecked();
  s.FirstKeyWordNumber = settings_ && settings_->Shablon ? settings_->Shablon->BeginNumber : 1;
  s.LuckySound = SoundFile("AUTOFILL_SOUND_LUCK");
  s.UnluckySound = SoundFile("AUTOFILL_SOUND_NOTLUCK");
  TCrosswordAutoExportSource source(*settings_, TextOptions, PictureChoice, cbVersion->currentIndex() + 9,
                                    cbFormat->currentIndex() + 1, KindParameters);
  SetRunning(true);
  bool finished = false;
  try {
    finished = run_.Run(source, s, [this](int) { RefreshTable(); });
  } catch (...) {
  }
  SetRunning(false);
  RefreshTable();
  return finished;
}

void TfmCrosswordAutoExport::SettingsClick(bool graphic) {
  if (running_) return;
  if (run_.Rows.empty()) {
    ShowError(Utf8ToCp1251("Список должен содержать хотя бы один кроссворд!"));
    btAdd->setFocus();
    return;
  }
  const int row = std::clamp(sgTable->currentRow(), 0, static_cast<int>(run_.Rows.size()) - 1);
  TAutoExportRecord& r = run_.Rows[static_cast<size_t>(row)];
  int kind = 0, w = 0, h = 0;
  if (!ReadCrosswordHeader(r.FileName, kind, w, h)) return;
  std::unique_ptr<TCrossword> c;
  try {
    bool loaded = false;  // what loads is enough to set the options on
    c = LoadAutoExportCrossword(r.FileName, kind, loaded);
    if (!c) throw std::runtime_error("crossword");
    if (!c->Shablon) throw std::runtime_error("template");
    TfmCrosswordExport d(this);
    d.UseAsSettingsEditor(graphic ? d.tsGraphic : d.tsText);
    if (graphic) {
      c->AssignStyles(*settings_);
      ExchangeKindParameters(*c, KindParameters, true);
      d.cbTypeOfGraphicExport->setCurrentIndex(PictureChoice);
    } else {
      CopyTextExportSettings(*c, *settings_);
    }
    d.SetCrossword(c.get());
    if (!graphic) d.SetTextOptions(TextOptions);
    if ((ExportExec ? ExportExec(d) : d.exec()) != QDialog::Accepted) return;
    if (graphic) {
      settings_->AssignStyles(*c);
      ExchangeKindParameters(*c, KindParameters, false);
      PictureChoice = std::max(d.cbTypeOfGraphicExport->currentIndex(), 0);
    } else {
      d.GetTextOptions(TextOptions);
      CopyTextExportSettings(*settings_, *c);
    }
  } catch (...) {
    r.Status = asError;
    r.Note = Utf8ToCp1251("Ошибка загрузки кроссворда");
    RefreshTable();
  }
}

void TfmCrosswordAutoExport::closeEvent(QCloseEvent* e) {
  // No closing while a run goes on.
  if (running_) {
    e->ignore();
    return;
  }
  QDialog::closeEvent(e);
}

void TfmCrosswordAutoExport::reject() {
  if (!running_) QDialog::reject();
}
