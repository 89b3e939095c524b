#pragma once
// The read-only information box of the editors (template or crossword statistics).
#include <QDialog>
#include <string>

#include "settings/Language.h"

class QPlainTextEdit;
class QPushButton;

class TfmShablonInfo : public QDialog {
  Q_OBJECT
 public:
  explicit TfmShablonInfo(QWidget* parent = nullptr);

  // Appends one line (cp1251) to mmInfo.
  void AddLine(const std::string& line);
  // Replaces the caption (cp1251); the crossword editor shows "Информация о кроссворде".
  void SetCaption(const std::string& caption);

  QPlainTextEdit* mmInfo;
  QPushButton* btOk;

 protected:
  void reject() override;  // Ok is also the cancel button: Escape closes with OK too

 private:
  void ReadTexts();
  bool ownCaption_ = false;
  LanguageListener language_;
};
