#pragma once
// The About box: the product, its version and the links.
#include <QDialog>

class QLabel;
class QPushButton;

class TfmLogo : public QDialog {
  Q_OBJECT
 public:
  explicit TfmLogo(QWidget* parent = nullptr);

  QLabel* lbVersion;
  QLabel* lbHttp;
  QLabel* lbEMail;
  QPushButton* Ok;

  static const char* WebAddress();
  static const char* MailAddress();

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void SetHot(QLabel* label, bool hot);
};
