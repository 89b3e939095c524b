/*
 * Chooses definitions for a crossword's words under limits set in the dialog. The check boxes
 * switch their own fields on and off, and Controls() gathers the whole state into one structure
 * that both the run and the saving of defaults use. The crossword belongs to the caller, who
 * passes it to SetCrossword before showing the dialog and asks Changed() afterwards. The main
 * window's command at the end also pauses the counting of the active editor for as long as the
 * dialog is open.
 */
#include "crossword_editor/ui/CrosswordAutoSetOpr.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>

#include "crossword_editor/VariantsCountThread.h"
#include "crossword_editor/ui/CrosswordEdit.h"
#include "crossword_editor/ui/CrosswordMain.h"
#include "crosswords/Crossword.h"
#include "platform/Codepage.h"
#include "settings/GlobalOption.h"
#include "settings/Services.h"
#include "settings/ui/ColorPanel.h"

namespace {
QString U(const char* s) { return QString::fromUtf8(s); }
}  // namespace

TfmCrosswordAutoSetOpr::TfmCrosswordAutoSetOpr(QWidget* parent) : QDialog(parent) {
  setObjectName("fmCrosswordAutoSetOpr");
  setWindowTitle(U("Автоподбор определений"));
  auto* top = new QHBoxLayout(this);
  auto* left = new QVBoxLayout();
  lbLimits = new QLabel(U("Ограничения "), this);
  lbLimits->setStyleSheet("color: navy");
  left->addWidget(lbLimits);
  auto* frame = new QFrame(this);
  frame->setFrameShape(QFrame::StyledPanel);
  auto* g = new QGridLayout(frame);
  cbMaxLength = new QCheckBox(U("Максимальное количество символов"), frame);
  cbMaxLength->setObjectName("cbMaxLength");
  lbMaxLength = new QLabel(U("не более"), frame);
  spMaxLength = new QSpinBox(frame);
  spMaxLength->setObjectName("spMaxLength");
  // QSpinBox pulls values into this range, so a stored limit of 500 is shown and used as 200.
  spMaxLength->setRange(3, 200);
  lbMaxLength->setBuddy(spMaxLength);
  cbMinFontSize = new QCheckBox(U("Минимальный размер шрифта"), frame);
  cbMinFontSize->setObjectName("cbMinFontSize");
  lbMinFontSize = new QLabel(U("не менее"), frame);
  edMinFontSize = new QLineEdit(frame);
  edMinFontSize->setObjectName("edMinFontSize");
  edMinFontSize->setMaximumWidth(70);
  lbMinFontSize->setBuddy(edMinFontSize);
  // Qt takes a single & in a caption as a shortcut mark; the doubled one shows as one, so the user
  // reads "&I".
  cbImagePrefer = new QCheckBox(U("Предпочитать картинки (тег &&I)"), frame);
  cbImagePrefer->setObjectName("cbImagePrefer");
  cbAddDictionary = new QCheckBox(U("Добавлять определения из opr.wdi"), frame);
  cbAddDictionary->setObjectName("cbAddDictionary");
  g->addWidget(cbMaxLength, 0, 0);
  g->addWidget(lbMaxLength, 0, 1);
  g->addWidget(spMaxLength, 0, 2);
  g->addWidget(cbMinFontSize, 1, 0);
  g->addWidget(lbMinFontSize, 1, 1);
  g->addWidget(edMinFontSize, 1, 2);
  g->addWidget(cbImagePrefer, 2, 0, 1, 3);
  g->addWidget(cbAddDictionary, 3, 0, 1, 3);
  left->addWidget(frame);
  left->addStretch(1);
  top->addLayout(left, 1);
  auto* right = new QVBoxLayout();
  btOk = new QPushButton(U("Подобрать!"), this);
  btOk->setObjectName("btOk");
  btOk->setDefault(true);
  btClose = new QPushButton(U("Закрыть"), this);
  btClose->setObjectName("btClose");
  btSaveAsDefault = new QPushButton(U("По умолчанию"), this);
  btSaveAsDefault->setObjectName("btSaveAsDefault");
  right->addWidget(btOk);
  right->addWidget(btClose);
  right->addStretch(1);
  right->addWidget(btSaveAsDefault);
  top->addLayout(right);

  // FormCreate: the kept limits.
  const TAutoSetOprControls c = ReadAutoSetOprSettings(GlobalOption.IniFileName);
  cbMaxLength->setChecked(c.MaxLength);
  spMaxLength->setValue(c.MaxLengthValue);
  cbMinFontSize->setChecked(c.MinFont);
  edMinFontSize->setText(QString::fromStdString(c.MinFontText));
  cbImagePrefer->setChecked(c.Image);
  cbAddDictionary->setChecked(c.AddDictionary);
  // The boxes were set before their signals are connected, so nothing has reacted to the stored
  // values yet. Both handlers are called by hand to bring the fields in line.
  cbMinFontSizeClick();
  cbMaxLengthClick();
  edMinFontSize->installEventFilter(this);
  connect(cbMaxLength, &QCheckBox::toggled, this, [this] { cbMaxLengthClick(); });
  connect(cbMinFontSize, &QCheckBox::toggled, this, [this] { cbMinFontSizeClick(); });
  connect(btOk, &QPushButton::clicked, this, [this] { btOkClick(); });
  connect(btClose, &QPushButton::clicked, this, &QDialog::reject);
  connect(btSaveAsDefault, &QPushButton::clicked, this, [this] { btSaveAsDefaultClick(); });
  ApplyConfiguredFormFont(this);
}

// Accepts null, after which btOkClick does nothing. The font and picture limits are offered only
// for a crossword with HasOprCells. Disabling a box does not uncheck it, so the font field has to
// be worked out again here.
void TfmCrosswordAutoSetOpr::SetCrossword(TCrossword* c) {
  c_ = c;
  const bool cells = c && c->HasOprCells;
  cbMinFontSize->setEnabled(cells);
  cbImagePrefer->setEnabled(cells);
  cbMinFontSizeClick();
}

void TfmCrosswordAutoSetOpr::cbMaxLengthClick() {
  const bool on = cbMaxLength->isEnabled() && cbMaxLength->isChecked();
  lbMaxLength->setEnabled(on);
  spMaxLength->setEnabled(on);
}

void TfmCrosswordAutoSetOpr::cbMinFontSizeClick() {
  // Both tests are needed: a box can be checked and greyed at once, and its field must then be
  // grey too.
  const bool on = cbMinFontSize->isEnabled() && cbMinFontSize->isChecked();
  lbMinFontSize->setEnabled(on);
  edMinFontSize->setEnabled(on);
}

bool TfmCrosswordAutoSetOpr::edMinFontSizeExit() {
  std::string t = ToCp1251(edMinFontSize->text());
  // NormaliseFontSizeText may rewrite t, and the rewritten text goes back into the edit below.
  // When it refuses, the edit keeps what was typed so the user can correct it.
  if (!NormaliseFontSizeText(t)) {
    ShowError(Utf8ToCp1251("Неверный формат числа!"));
    // After the focus change that called us has settled.
    QTimer::singleShot(0, edMinFontSize, [e = edMinFontSize] { e->setFocus(); });
    return false;
  }
  edMinFontSize->setText(QString::fromStdString(t));
  return true;
}

bool TfmCrosswordAutoSetOpr::eventFilter(QObject* o, QEvent* e) {
  // The check runs as the edit loses the focus, but the event is passed on, so the edit still does
  // its own work on leaving.
  if (o == edMinFontSize && e->type() == QEvent::FocusOut) edMinFontSizeExit();
  return QDialog::eventFilter(o, e);
}

// Records enabled and checked separately, so a limit that is checked but greyed for this crossword
// can be told from one in force, and the check mark itself is kept when defaults are saved.
TAutoSetOprControls TfmCrosswordAutoSetOpr::Controls() const {
  TAutoSetOprControls c;
  c.MaxLengthEnabled = cbMaxLength->isEnabled();
  c.MaxLength = cbMaxLength->isChecked();
  c.MaxLengthValue = spMaxLength->value();
  c.MinFontEnabled = cbMinFontSize->isEnabled();
  c.MinFont = cbMinFontSize->isChecked();
  c.MinFontText = ToCp1251(edMinFontSize->text());
  c.ImageEnabled = cbImagePrefer->isEnabled();
  c.Image = cbImagePrefer->isChecked();
  c.AddDictionaryEnabled = cbAddDictionary->isEnabled();
  c.AddDictionary = cbAddDictionary->isChecked();
  return c;
}

void TfmCrosswordAutoSetOpr::btOkClick() {
  if (!c_) return;
  const TAutoSetOprLimits limits = LimitsFromControls(Controls());
  // Override cursors are stacked, so each set needs one restore. The catch below makes sure that
  // the restore is reached even when the choice throws.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // Stays false if AutoSetOpr throws, so an interrupted run ends in the same warning as one that
  // could not serve all words.
  bool ok = false;
  try {
    ok = AutoSetOpr(*c_, limits);
  } catch (...) {
    // The words that got a definition keep it; the run reports nothing more.
  }
  QApplication::restoreOverrideCursor();
  // Set after failure as well, because some words may already have received a definition and the
  // view has to show them.
  changed_ = true;
  if (ok)
    ShowInfo(Utf8ToCp1251("Определения успешно подобраны"));
  else
    ShowWarning(Utf8ToCp1251("Подобрать определения для всех слов с данными параметрами не удалось!"));
}

void TfmCrosswordAutoSetOpr::btSaveAsDefaultClick() { WriteAutoSetOprSettings(GlobalOption.IniFileName, Controls()); }

// "Автоподбор определений..." of the work area, on the active crossword.
void TfmCrosswordMain::AutoSetOprParametersClick() {
  TfmCrosswordEdit* e = ActiveEditor();
  if (!e || !e->Crossword()) return;
  // Declared before the dialog and so destroyed after it: counting comes back only when the dialog
  // is gone and the view has been refreshed.
  TCountingPause pause(e->State().Counter);
  TfmCrosswordAutoSetOpr d(this);
  d.SetCrossword(e->Crossword());
  RunDialog(d);
  // Skipped when nothing was run, since RefreshView also marks the crossword as modified.
  if (d.Changed()) e->RefreshView();
}
