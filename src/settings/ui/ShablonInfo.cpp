#include "settings/ui/ShablonInfo.h"

#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>

#include "platform/Codepage.h"
#include "settings/ui/ColorPanel.h"

namespace {

const char* kForm = "TfmShablonInfo";

QString Text(std::string_view control, std::string_view russianUtf8) {
  return FromCp1251(FormText(kForm, control, Utf8ToCp1251(russianUtf8)));
}

}  // namespace

TfmShablonInfo::TfmShablonInfo(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      language_([this] { ReadTexts(); }) {
  setObjectName("fmShablonInfo");
  setFont(QFont("Arial"));
  setFixedSize(291, 206);
  mmInfo = new QPlainTextEdit(this);
  mmInfo->setObjectName("mmInfo");
  mmInfo->setGeometry(8, 8, 273, 157);
  mmInfo->setReadOnly(true);
  mmInfo->setLineWrapMode(QPlainTextEdit::NoWrap);
  mmInfo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  mmInfo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  btOk = new QPushButton(this);
  btOk->setObjectName("btOk");
  btOk->setGeometry(104, 176, 89, 25);
  btOk->setDefault(true);
  btOk->setAutoDefault(true);
  connect(btOk, &QPushButton::clicked, this, &QDialog::accept);
  ReadTexts();
  ApplyConfiguredFormFont(this);
  if (QScreen* s = QGuiApplication::primaryScreen())
    move(s->availableGeometry().center() - QPoint(width() / 2, height() / 2));
}

void TfmShablonInfo::ReadTexts() {
  if (!ownCaption_) setWindowTitle(Text("Caption", "Информация о шаблоне"));
  btOk->setText(Text("btOk", "Ok"));
}

void TfmShablonInfo::AddLine(const std::string& line) { mmInfo->appendPlainText(FromCp1251(line)); }

void TfmShablonInfo::SetCaption(const std::string& caption) {
  ownCaption_ = true;
  setWindowTitle(FromCp1251(caption));
}

void TfmShablonInfo::reject() { accept(); }
