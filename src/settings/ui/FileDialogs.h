#pragma once
// The program's one file dialog. Every window asks for its files here, each time with its own title,
// filters, default extension, folder and, for pictures, a preview of the selected file. Tests replace
// the dialog with a chooser that answers at once.
#include <QString>
#include <QStringList>
#include <functional>
#include <string>

class QWidget;
class TSpaceOpenDialog;

struct TFileAsk {
  QString title;
  QStringList filters;  // Qt name filters, in the order of their indexes 1..n
  int filterIndex = 1;  // 1-based; an index beyond the list selects the last filter
  QString defaultSuffix;
  QString folder;
  QString name;  // preset file name
  bool save = true;
  bool multi = false;            // open dialogs: several files at once
  bool mustExist = true;         // open dialogs: only existing files are taken
  bool confirmOverwrite = true;  // save dialogs that only pick a name do not ask
  // Open dialogs with a preview area: draws the selection (TSpaceOpenDialog::FileName) into it.
  std::function<void(TSpaceOpenDialog&)> preview;
};
struct TFileAnswer {
  QString name;         // the first chosen file; empty: cancelled
  int filterIndex = 0;  // 1-based index of the chosen filter
  QStringList files{};  // every chosen file (a chooser may give only the name)
};

// Shows the dialog (or asks the test chooser). A name typed without extension takes the extension of
// the chosen filter, or the default one.
TFileAnswer AskFileName(QWidget* parent, const TFileAsk& ask);
// One file, its name (cp1251) preset from name and put back into it; false when cancelled.
bool AskFile(QWidget* parent, TFileAsk ask, std::string& name);
void SetFileChooser(std::function<TFileAnswer(const TFileAsk&)> chooser);
bool HasFileChooser();

// Filters as the windows write them (UTF-8, "text|masks|text|masks", masks separated by ";") as Qt
// name filters.
QStringList WrittenFilters(const char* utf8);

// The preview of the picture dialogs: the selected file fitted and centred on the button face. A file
// that cannot be drawn (or a folder) leaves the face empty.
void PreviewPictureFile(TSpaceOpenDialog& dialog);
