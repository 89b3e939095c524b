/*
 * Asks for one line of text, keeps it to the allowed characters and shows its length against the
 * wanted one. Each edit runs through edKinderLineChange, which cleans the text and then refreshes
 * the counter; Ok checks the length before the dialog closes. The caller sets Allowed, CheckLength
 * and the letter count beforehand and reads the line from edKinderLine.
 */
#include "crossword_editor/ui/CrosswordSetKinderLine.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "crossword_editor/KeyWordLine.h"
#include "platform/Codepage.h"
#include "settings/Services.h"
#include "settings/ui/ColorPanel.h"

namespace {
QString U(const char* s) { return QString::fromUtf8(s); }
}  // namespace

TfmCrosswordSetKinderLine::TfmCrosswordSetKinderLine(QWidget* parent) : QDialog(parent) {
  setObjectName("fmCrosswordSetKinderLine");
  setWindowTitle(U("Установка пословицы"));
  auto* top = new QVBoxLayout(this);
  auto* lb = new QLabel(U("Текст пословицы:"), this);
  top->addWidget(lb);
  edKinderLine = new QLineEdit(this);
  edKinderLine->setObjectName("edKinderLine");
  lb->setBuddy(edKinderLine);
  top->addWidget(edKinderLine);
  auto* info = new QHBoxLayout();
  info->addWidget(new QLabel(U("Установлено/желательно"), this));
  lbInfo = new QLabel(this);
  lbInfo->setObjectName("lbInfo");
  lbInfo->setStyleSheet("color: navy");
  // Room for four digits on both sides, so that the label does not grow as the counter does.
  lbInfo->setMinimumWidth(lbInfo->fontMetrics().horizontalAdvance("0000/0000"));
  info->addWidget(lbInfo);
  info->addStretch(1);
  btOk = new QPushButton("Ok", this);
  btOk->setObjectName("btOk");
  btOk->setDefault(true);
  btOk->setToolTip(U("Установка пословицы"));
  btCancel = new QPushButton(U("О&тмена"), this);
  btCancel->setObjectName("btCancel");
  info->addWidget(btOk);
  info->addWidget(btCancel);
  top->addLayout(info);
  connect(edKinderLine, &QLineEdit::textChanged, this, [this] { edKinderLineChange(); });
  connect(btOk, &QPushButton::clicked, this, [this] { btOkClick(); });
  connect(btCancel, &QPushButton::clicked, this, &QDialog::reject);
  ApplyConfiguredFormFont(this);
  setMinimumWidth(420);
  ShowCounter();
}

void TfmCrosswordSetKinderLine::SetLetterCount(int n) {
  letters_ = n;
  ShowCounter();
}

void TfmCrosswordSetKinderLine::ShowCounter() {
  // The length is taken in cp1251, where a character is one byte, so the byte count is the number
  // of characters.
  lbInfo->setText(QString::fromStdString(ProverbCounter(static_cast<int>(ToCp1251(edKinderLine->text()).size()), letters_)));
}

void TfmCrosswordSetKinderLine::edKinderLineChange() {
  // Setting the cleaned text changes the edit again: that change is not filtered a second time.
  if (filtering_) return;
  std::string text = ToCp1251(edKinderLine->text());
  if (DropDisallowed(text, Allowed)) {
    filtering_ = true;
    // The cursor is read before setText, which moves it to the end, and is then held within the
    // shortened text.
    const int pos = edKinderLine->cursorPosition();
    edKinderLine->setText(FromCp1251(text));
    edKinderLine->setCursorPosition(std::min<int>(pos, static_cast<int>(text.size())));
    filtering_ = false;
    ShowWarning(DisallowedMessage(Allowed));
  }
  ShowCounter();
}

void TfmCrosswordSetKinderLine::btOkClick() {
  const std::string w =
      ProverbLengthWarning(static_cast<int>(ToCp1251(edKinderLine->text()).size()), letters_, CheckLength);
  // A true answer keeps the dialog open with the focus back in the edit; any other answer accepts
  // the line in spite of the warning.
  if (!w.empty() && AskOkCancel(w, true)) {
    edKinderLine->setFocus();
    return;
  }
  accept();
}
