/*
 * Shows the word being laid out and turns clicks, Escape and closing into the callbacks OnBack,
 * OnCancel and OnUserClose; it places no letters itself. The owner pushes the text in with
 * SetWordText and reads the check box through AutoGoForward. Position and check box come from the
 * ini file in the constructor and go back to it in the destructor. The flag closingByProgram_
 * tells the two ways of closing apart: CloseByProgram is silent, a close by the user is reported
 * once.
 */
#include "crossword_editor/ui/HandSetWord.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QKeyEvent>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/Codepage.h"
#include "platform/IniFile.h"
#include "settings/GlobalOption.h"
#include "settings/ui/ColorPanel.h"
#include "settings/ui/DialogHelpers.h"

namespace {
QString U(const char* s) { return QString::fromUtf8(s); }
constexpr const char* kSection = "HAND_SETWORD";
}  // namespace

TfmCrosswordHandSetWord::TfmCrosswordHandSetWord(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint) {
  setObjectName("fmCrosswordHandSetWord");
  setWindowTitle(U("Установка слова"));
  // The window deletes itself once closed, so closing also runs the destructor that saves the
  // settings, and an owner has to hold it by a pointer that notices the deletion.
  setAttribute(Qt::WA_DeleteOnClose);
  auto* top = new QVBoxLayout(this);
  auto* row = new QHBoxLayout;
  auto* label = new QLabel(U("Слово:"), this);
  edWord_ = new QLineEdit(this);
  edWord_->setObjectName("edWord");
  edWord_->setReadOnly(true);
  edWord_->setToolTip(U("Устанавливаемое слово"));
  edWord_->setMinimumWidth(180);
  QFont bold = edWord_->font();
  bold.setBold(true);
  edWord_->setFont(bold);
  label->setBuddy(edWord_);
  row->addWidget(label);
  row->addWidget(edWord_, 1);
  auto button = [&](const char* name, const char* hint, QStyle::StandardPixmap icon) {
    auto* b = new QToolButton(this);
    b->setObjectName(name);
    b->setToolTip(U(hint));
    b->setIcon(style()->standardIcon(icon));
    b->setAutoRaise(false);
    row->addWidget(b);
    return b;
  };
  btBack_ = button("btBack", "Откатка назад", QStyle::SP_ArrowBack);
  btCancel_ = button("btCancel", "Отмена установки", QStyle::SP_DialogCancelButton);
  top->addLayout(row);
  cbAutoGoForward_ = new QCheckBox(U("Автопродвижение вперед"), this);
  cbAutoGoForward_->setObjectName("cbAutoGoForward");
  cbAutoGoForward_->setChecked(true);
  top->addWidget(cbAutoGoForward_);
  connect(btBack_, &QToolButton::clicked, this, [this] {
    // Calling an empty std::function throws, so a callback that is not set is skipped.
    if (OnBack) OnBack();
  });
  connect(btCancel_, &QToolButton::clicked, this, [this] {
    if (OnCancel) OnCancel();
  });

  ApplyConfiguredFormFont(this);
  adjustSize();
  // The size is fixed after the configured font is applied, because the size hint depends on the
  // font.
  setFixedSize(sizeHint());
  IniFile ini(GlobalOption.IniFileName);
  // With LOAD_PARAMETERS off the window keeps its default place and the box stays ticked.
  if (!ini.ReadBool(kSection, "LOAD_PARAMETERS", true)) return;
  if (ini.ReadBool(kSection, "CENTER", false)) {
    CentreOnScreen(this);
  } else {
    // A position beyond the screen brings the window back to its edge.
    const QRect screen = AvailableScreenRect();
    // On a screen 1920 wide a saved left of 2000 becomes 1920 - width(), while 1900 is kept as it
    // is.
    const int left = ini.ReadInteger(kSection, "LEFT", 25), topPos = ini.ReadInteger(kSection, "TOP", 25);
    move(left > screen.width() ? screen.width() - width() : left,
         topPos > screen.height() ? screen.height() - height() : topPos);
  }
  cbAutoGoForward_->setChecked(ini.ReadBool(kSection, "IS_AUTO_GO", true));
}

TfmCrosswordHandSetWord::~TfmCrosswordHandSetWord() {
  if (GlobalOption.IniFileName.empty()) return;
  IniFile ini(GlobalOption.IniFileName);
  // The position is written even when LOAD_PARAMETERS or CENTER kept the saved one from being
  // used.
  ini.WriteInteger(kSection, "LEFT", x());
  ini.WriteInteger(kSection, "TOP", y());
  ini.WriteBool(kSection, "IS_AUTO_GO", cbAutoGoForward_->isChecked());
  ini.UpdateFile();
}

void TfmCrosswordHandSetWord::SetWordText(const std::string& text) {
  const QString t = FromCp1251(text);
  edWord_->setText(t);
  // The laid letters stay selected, so the point reached shows.
  const int mark = t.indexOf('~');
  // With "КОТ~ИК" the mark is at 3 and the first three letters are selected; a leading '~' (0) or
  // none at all (-1) selects nothing.
  if (mark > 0) edWord_->setSelection(0, mark);
}

bool TfmCrosswordHandSetWord::AutoGoForward() const { return cbAutoGoForward_->isChecked(); }

void TfmCrosswordHandSetWord::CloseByProgram() {
  // The flag is set first because close() runs closeEvent before it returns.
  closingByProgram_ = true;
  close();
}

void TfmCrosswordHandSetWord::keyPressEvent(QKeyEvent* e) {
  // Escape answers the cancel button.
  if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
    // Going through the button keeps one path for cancelling: its clicked signal calls OnCancel.
    btCancel_->click();
    return;
  }
  QWidget::keyPressEvent(e);
}

void TfmCrosswordHandSetWord::closeEvent(QCloseEvent* e) {
  QWidget::closeEvent(e);
  if (!closingByProgram_ && OnUserClose) {
    // The user's close ends the hand entry; the entry's own close of this window is then a no-op.
    closingByProgram_ = true;
    OnUserClose();
  }
}
