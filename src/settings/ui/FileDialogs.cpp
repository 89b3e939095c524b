#include "settings/ui/FileDialogs.h"

#include <QComboBox>
#include <QFileDialog>
#include <QRegularExpression>
#include <algorithm>
#include <memory>

#include "platform/Codepage.h"
#include "platform/QtCanvas.h"
#include "settings/DrawHelpers.h"
#include "settings/ui/SpaceOpenDialog.h"

namespace {

std::function<TFileAnswer(const TFileAsk&)>& Chooser() {
  static std::function<TFileAnswer(const TFileAsk&)> c;
  return c;
}

// The index of the chosen filter, 0-based; -1 when there is none. The combo knows it even where the
// dialog shows the filters without their masks.
int ChosenFilter(const QFileDialog& d, const QStringList& filters) {
  if (auto* combo = d.findChild<QComboBox*>("fileTypeCombo"); combo && combo->count() == filters.size())
    return combo->currentIndex();
  return static_cast<int>(filters.indexOf(d.selectedNameFilter()));
}

// The first extension of a Qt name filter ("Jpeg (*.jpg *.jpeg)" -> "jpg"); empty for "*".
QString FilterExtension(const QString& filter) {
  const qsizetype open = filter.lastIndexOf('(');
  const QString masks = open >= 0 ? filter.mid(open + 1) : filter;
  const qsizetype star = masks.indexOf("*.");
  if (star < 0) return {};
  QString ext = masks.mid(star + 2);
  ext = ext.left(ext.indexOf(QRegularExpression("[ ;)]")));
  return ext.contains('*') || ext.contains('?') ? QString() : ext;
}

}  // namespace

void SetFileChooser(std::function<TFileAnswer(const TFileAsk&)> chooser) { Chooser() = std::move(chooser); }
bool HasFileChooser() { return static_cast<bool>(Chooser()); }

QStringList WrittenFilters(const char* utf8) { return TSpaceOpenDialog::NameFilters(Utf8ToCp1251(utf8)); }

TFileAnswer AskFileName(QWidget* parent, const TFileAsk& ask) {
  if (Chooser()) {
    TFileAnswer a = Chooser()(ask);
    if (a.files.isEmpty() && !a.name.isEmpty()) a.files = {a.name};
    return a;
  }
  // The picture dialogs are the program's open dialog with its preview area; the others a plain one.
  TSpaceOpenDialog* space = ask.preview && !ask.save ? new TSpaceOpenDialog(parent) : nullptr;
  std::unique_ptr<QFileDialog> own(space ? space : new QFileDialog(parent));
  QFileDialog& d = *own;
  d.setWindowTitle(ask.title);
  d.setOption(QFileDialog::DontUseNativeDialog, true);
  // The filter list shows the texts as written; the masks still filter.
  d.setOption(QFileDialog::HideNameFilterDetails, true);
  d.setAcceptMode(ask.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  d.setFileMode(ask.save || !ask.mustExist ? QFileDialog::AnyFile
                : ask.multi               ? QFileDialog::ExistingFiles
                                          : QFileDialog::ExistingFile);
  if (ask.save && !ask.confirmOverwrite) d.setOption(QFileDialog::DontConfirmOverwrite, true);
  if (!ask.filters.isEmpty()) {
    d.setNameFilters(ask.filters);
    const int i = std::clamp(ask.filterIndex, 1, static_cast<int>(ask.filters.size())) - 1;
    d.selectNameFilter(ask.filters[i]);
  }
  QString suffix = ask.defaultSuffix;
  while (suffix.startsWith('.')) suffix.remove(0, 1);
  d.setDefaultSuffix(suffix);
  if (!ask.folder.isEmpty()) d.setDirectory(ask.folder);
  if (!ask.name.isEmpty()) d.selectFile(ask.name);
  if (ask.save)
    QObject::connect(&d, &QFileDialog::filterSelected, &d, [&d, &ask] {
      const int i = ChosenFilter(d, ask.filters);
      const QString ext = i >= 0 && i < ask.filters.size() ? FilterExtension(ask.filters[i]) : QString();
      if (!ext.isEmpty()) d.setDefaultSuffix(ext);
    });
  if (space) {
    space->pnPicturePanel->setVisible(true);
    space->OnSelectionChange = ask.preview;
  }
  if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty()) return {};
  TFileAnswer a;
  a.files = d.selectedFiles();
  a.name = a.files.front();
  // The format is the chosen filter, never the extension typed.
  a.filterIndex = ChosenFilter(d, ask.filters) + 1;
  return a;
}

bool AskFile(QWidget* parent, TFileAsk ask, std::string& name) {
  ask.multi = false;
  if (!name.empty()) ask.name = FromCp1251(name);
  const QString chosen = AskFileName(parent, ask).name;
  if (chosen.isEmpty()) return false;
  name = ToCp1251(chosen);
  return true;
}

void PreviewPictureFile(TSpaceOpenDialog& dialog) {
  QImage& pic = dialog.pbPaintBox->Picture();
  pic.fill(dialog.palette().color(QPalette::Button));
  const std::string file = dialog.FileName();
  // It runs in the dialog's selection signal: a file that cannot be drawn (even one too large to
  // hold) just leaves the face empty.
  try {
    if (!file.empty()) {
      QtCanvas canvas(&pic);
      DrawPictureFile(canvas, file, TRect{0, 0, pic.width(), pic.height()}, true);
    }
  } catch (...) {
  }
  dialog.pbPaintBox->update();
}
