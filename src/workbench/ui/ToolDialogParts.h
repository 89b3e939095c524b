#pragma once
// What the workbench's word and definition dialogs share: their file dialogs and the dialogs they
// open over themselves (both replaceable by tests), a file-name field with its "..." button, the
// file-list group, and the font-name list of the screen's fonts.
#include <QString>
#include <QStringList>
#include <functional>
#include <string>

class QCheckBox;
class QComboBox;
class QDialog;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;
class QWidget;
class TFileListBox;

QString Utf(const char* utf8);
QPushButton* MakeButton(QWidget* parent, const char* caption, const char* name);

struct TToolFileAsk {
  TToolFileAsk() = default;
  // The common asks name the first fields only; the rest keep their defaults.
  TToolFileAsk(QString title, QString filter, std::string folder, bool save = false, bool multi = false)
      : title(std::move(title)), filter(std::move(filter)), folder(std::move(folder)), save(save), multi(multi) {}
  QString title;
  QString filter;  // Qt filters separated by ";;"
  std::string folder;
  bool save = false;
  bool multi = false;
  QString defaultSuffix;         // added to a name typed without extension
  bool confirmOverwrite = true;  // save dialogs that only pick a name do not ask
};
// The chosen files (cp1251 names come back through ToCp1251); empty when cancelled.
QStringList AskToolFiles(QWidget* parent, const TToolFileAsk& ask);
void SetToolFileChooser(std::function<QStringList(const TToolFileAsk&)> chooser);

// Shows a dialog modally; tests answer in place of the user.
int RunToolDialog(QDialog& d);
void SetToolDialogRunner(std::function<int(QDialog&)> runner);

// "label" over a line edit with "..." at its right in rows row and row + 1 of the grid (without a
// label, null, the field takes row itself); the button fills the field from the file dialog.
struct TFileField {
  QLabel* label;
  QLineEdit* edit;
  QPushButton* button;
};
TFileField AddFileField(QWidget* parent, QGridLayout* grid, int row, const char* label, const char* editName,
                        const char* buttonName, const TToolFileAsk& ask);

// The file list with "Д&обавить", "У&брать", "О&чистить" and "По&казывать полное имя файла" (or the
// captions given), wired to the list.
struct TFileListGroup {
  QLabel* label;
  TFileListBox* list;
  QPushButton* add;
  QPushButton* remove;
  QPushButton* clear;
  QCheckBox* fullName;
  QVBoxLayout* layout;
};
TFileListGroup MakeFileListGroup(QWidget* parent, const char* label, const TToolFileAsk& ask,
                                 const char* addCaption = "Д&обавить", const char* removeCaption = "У&брать",
                                 const char* clearCaption = "О&чистить",
                                 const char* fullNameCaption = "По&казывать полное имя файла");

// A list of the screen's fonts; an editable one also takes a name that is not installed.
QComboBox* MakeFontNameList(QWidget* parent, const char* name, bool editable);
// Puts a name into the list's text (editable) or selects it when listed.
void SetFontName(QComboBox* list, const std::string& cp1251);
// Tests have set a chooser (windows with their own file dialogs then ask it instead).
bool HasToolFileChooser();
