/*
 * Collects the word count and two switches for the trio puzzle and builds the puzzle on the
 * crossword the dialog was handed. The main window's handler sets Crossword and then runs the
 * dialog; the confirming button reads the controls, calls MakeTrioPuzzle and accepts. The handler
 * redraws the editor on that acceptance, so accept() has to come after the puzzle is built. The
 * dialog borrows the crossword and never deletes it.
 */
#include "crossword_editor/ui/CrosswordTrioParameters.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "crossword_editor/TrioPuzzle.h"
#include "crossword_editor/VariantsCountThread.h"
#include "crossword_editor/ui/CrosswordEdit.h"
#include "crossword_editor/ui/CrosswordMain.h"
#include "platform/Codepage.h"
#include "settings/Services.h"
#include "settings/ui/ColorPanel.h"

namespace {
QString U(const char* s) { return QString::fromUtf8(s); }
}  // namespace

TfmCrosswordTrioParameters::TfmCrosswordTrioParameters(QWidget* parent) : QDialog(parent) {
  setObjectName("fmCrosswordTrioParameters");
  setWindowTitle(U("Параметры головоломки \"Трио\""));
  auto* top = new QHBoxLayout(this);
  auto* left = new QVBoxLayout();
  left->addWidget(new QLabel(U("Параметры головоломки"), this));
  auto* form = new QFormLayout();
  spWordCount = new QSpinBox(this);
  spWordCount->setObjectName("spWordCount");
  // The spin box keeps its value within 2..9, so btDoClick hands it on without a check of its own.
  spWordCount->setRange(2, 9);
  spWordCount->setValue(3);
  form->addRow(U("Количество слов:"), spWordCount);
  left->addLayout(form);
  cbHard = new QCheckBox(U("Усложнение"), this);
  cbHard->setObjectName("cbHard");
  cbHard->setChecked(true);
  cbUseOpr = new QCheckBox(U("Определения вместо слов"), this);
  cbUseOpr->setObjectName("cbUseOpr");
  left->addWidget(cbHard);
  left->addWidget(cbUseOpr);
  left->addStretch(1);
  top->addLayout(left, 1);
  auto* right = new QVBoxLayout();
  btDo = new QPushButton(U("Сделать!"), this);
  btDo->setObjectName("btDo");
  btDo->setDefault(true);
  btCancel = new QPushButton(U("Отмена"), this);
  btCancel->setObjectName("btCancel");
  right->addWidget(btDo);
  right->addWidget(btCancel);
  right->addStretch(1);
  top->addLayout(right);
  connect(btDo, &QPushButton::clicked, this, [this] { btDoClick(); });
  connect(btCancel, &QPushButton::clicked, this, &QDialog::reject);
  ApplyConfiguredFormFont(this);
}

void TfmCrosswordTrioParameters::btDoClick() {
  // Without a crossword the click does nothing and the dialog stays open.
  if (!Crossword) return;
  MakeTrioPuzzle(*MakeCrosswordTrioSource(*Crossword),
                 TTrioOptions{spWordCount->value(), cbHard->isChecked(), cbUseOpr->isChecked()});
  ShowInfo(Utf8ToCp1251("Головоломка \"Трио\" составлена!"));
  accept();
}

// "Головоломка \"Трио\"" of the work area, on the active crossword.
void TfmCrosswordMain::AutoSetOprTrioClick() {
  TfmCrosswordEdit* e = ActiveEditor();
  if (!e || !e->Crossword()) return;
  // The pause object lives to the end of the function, so it spans the dialog, the building of the
  // puzzle and the redraw.
  TCountingPause pause(e->State().Counter);
  TfmCrosswordTrioParameters d(this);
  d.Crossword = e->Crossword();
  // A cancelled dialog has not reached MakeTrioPuzzle, so there is nothing to redraw.
  if (RunDialog(d) == QDialog::Accepted) e->RefreshView();
}
