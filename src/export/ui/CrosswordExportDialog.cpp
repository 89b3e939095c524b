#include "export/ui/CrosswordExportDialog.h"

#include "export/ui/ExportWidgets.h"
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTextCursor>
#include <QTextEdit>
#include <QVBoxLayout>

#include "crosswords/Crossword.h"
#include "export/ExportGraphic.h"
#include "export/ui/AddExportSetup.h"
#include "export/ui/ExportFileDialogs.h"
#include "export/ui/ExportSetup.h"
#include "platform/Codepage.h"
#include "platform/Metafile.h"
#include "settings/GlobalOption.h"
#include "settings/TextUtils.h"
#include "settings/ui/ColorPanel.h"
#include "settings/ui/RunFormat.h"
#include "settings/ui/ScaledPreview.h"
#include "templates/CanvasPlayer.h"
#include "templates/Shablon.h"

namespace {
QString U(const char* s) { return QString::fromUtf8(s); }
}  // namespace

TfmCrosswordExport::TfmCrosswordExport(QWidget* parent) : QDialog(parent) {
  setObjectName("fmCrosswordExport");
  setWindowTitle(U("Экспорт кроссворда"));
  auto* top = new QHBoxLayout(this);
  pcMain = new QTabWidget(this);
  pcMain->setObjectName("pcMain");
  top->addWidget(pcMain, 1);

  tsGraphic = new QWidget(pcMain);
  tsGraphic->setObjectName("tsGraphic");
  {
    auto* l = new QVBoxLayout(tsGraphic);
    auto* row = new QHBoxLayout();
    cbTypeOfGraphicExport = new QComboBox(tsGraphic);
    cbTypeOfGraphicExport->setObjectName("cbTypeOfGraphicExport");
    cbTypeOfGraphicExport->addItems({U("экспорт шаблона"), U("экспорт \"с подсказкой\""), U("экспорт кроссворда"),
                                     U("в формате кейворда"), U("в формате \"фантома\""), U("в формате \"итальянского\""),
                                     U("\"обломки\""), U("в формате сапера")});
    cbTypeOfGraphicExport->setCurrentIndex(2);
    row->addWidget(cbTypeOfGraphicExport, 1);
    auto* lbVersion = new QLabel(U("Версия Corel"), tsGraphic);
    cbVersion = new QComboBox(tsGraphic);
    cbVersion->setObjectName("cbVersion");
    cbVersion->addItems({"9", "10", "11", "12"});
    cbVersion->setCurrentIndex(2);
    lbVersion->setBuddy(cbVersion);
    row->addWidget(lbVersion);
    row->addWidget(cbVersion);
    l->addLayout(row);
    preview = new TScaledPreview(tsGraphic);
    preview->Build = [this](TMetafile& mf, int w, int h) {
      if (!crossword_) return;
      const int choice = cbTypeOfGraphicExport->currentIndex();
      if (choice <= 0) {
        if (crossword_->Shablon) MakeScaledMetafile(*crossword_->Shablon, mf, w, h);
      } else {
        DrawCrosswordPreview(*crossword_, mf, w, h, PictureTypeOfChoice(choice));
      }
    };
    l->addWidget(preview, 1);
  }
  pcMain->addTab(tsGraphic, U("Графические форматы"));

  tsText = new QWidget(pcMain);
  tsText->setObjectName("tsText");
  {
    auto* l = new QVBoxLayout(tsText);
    auto* g = new QGridLayout();
    cbTypeOfTextExport = new QComboBox(tsText);
    cbTypeOfTextExport->setObjectName("cbTypeOfTextExport");
    cbTypeOfTextExport->addItems({U("экспорт определений"), U("экспорт ответов"), U("экспорт определений и ответов"),
                                  U("экспорт слов и определений"), U("в виде рабочего словаря"),
                                  U("ответы с сортировкой по длине"), U("\"итальянский\" кроссворд"),
                                  U("перепутанные определения"), U("в формате кейворда")});
    g->addWidget(cbTypeOfTextExport, 0, 0);
    lbFormatOfTextExport = new QLabel(U("Формат"), tsText);
    cbFormatOfTextExport = new QComboBox(tsText);
    cbFormatOfTextExport->setObjectName("cbFormatOfTextExport");
    cbFormatOfTextExport->addItems({U("TXT-файл"), U("RTF-файл")});
    lbFormatOfTextExport->setBuddy(cbFormatOfTextExport);
    auto* fr = new QHBoxLayout();
    fr->addWidget(lbFormatOfTextExport);
    fr->addWidget(cbFormatOfTextExport, 1);
    g->addLayout(fr, 0, 1);
    cbShowDigits = NamedBox(tsText, "Выводить цифры", "cbShowDigits", true);
    cbShowCaptions = NamedBox(tsText, "Выводить заголовки", "cbShowCaptions", true);
    cbEndPoint = NamedBox(tsText, "Ставить точку после цифр", "cbEndPoint", true);
    cbWithWordLen = NamedBox(tsText, "Количество букв в ответе", "cbWithWordLen", false);
    cbBreakLine = NamedBox(tsText, "Разрывать строки ", "cbBreakLine", false);
    cbFirstLetterUp = NamedBox(tsText, "Слова-ответы с заглавной буквы", "cbFirstLetterUp", true);
    cbDeleteTags = NamedBox(tsText, "Удалять теги", "cbDeleteTags", true);
    QCheckBox* boxes[] = {cbShowDigits, cbShowCaptions, cbEndPoint, cbWithWordLen, cbBreakLine, cbFirstLetterUp,
                          cbDeleteTags};
    for (int i = 0; i < 7; ++i) g->addWidget(boxes[i], 1 + i / 2, i % 2);
    lbSpecialGroup = new QLabel(U("Вид группировки слов (ответов):"), tsText);
    cbSpecialGroup = new QComboBox(tsText);
    cbSpecialGroup->setObjectName("cbSpecialGroup");
    cbSpecialGroup->addItems({U("стандартная"), U("по строкам/столбцам"), U("по началам слов")});
    lbSpecialGroup->setBuddy(cbSpecialGroup);
    g->addWidget(lbSpecialGroup, 5, 0);
    g->addWidget(cbSpecialGroup, 5, 1);
    l->addLayout(g);
    reView = new QTextEdit(tsText);
    reView->setObjectName("reView");
    reView->setReadOnly(true);
    l->addWidget(reView, 1);
    for (QCheckBox* b : boxes) connect(b, &QCheckBox::toggled, this, [this] { RefreshText(); });
    connect(cbSpecialGroup, &QComboBox::currentIndexChanged, this, [this] { RefreshText(); });
    connect(cbFormatOfTextExport, &QComboBox::currentIndexChanged, this, [this] { RefreshText(); });
    connect(cbTypeOfTextExport, &QComboBox::currentIndexChanged, this, [this] { TextKindChange(); });
  }
  pcMain->addTab(tsText, U("Текстовые форматы"));

  auto* side = new QVBoxLayout();
  btSave = NamedButton(this, "Э&кспорт", "btSave");
  btSave->setDefault(true);
  btSetup = NamedButton(this, "У&становки графики", "btSetup");
  btAddExportSetup = NamedButton(this, "Доп. у&становки", "btAddExportSetup");
  btAddExportSetup->setEnabled(false);
  btLoadStyle = NamedButton(this, "С&читать стиль", "btLoadStyle");
  btSaveStyle = NamedButton(this, "З&аписать стиль", "btSaveStyle");
  btCancel = NamedButton(this, "О&тмена", "btCancel");
  for (QPushButton* b : {btSave, btSetup, btAddExportSetup, btLoadStyle, btSaveStyle}) side->addWidget(b);
  side->addStretch(1);
  side->addWidget(btCancel);
  top->addLayout(side);

  connect(cbTypeOfGraphicExport, &QComboBox::currentIndexChanged, this, [this] {
    UpdateAddSetup();
    preview->Rebuild();
  });
  connect(btAddExportSetup, &QPushButton::clicked, this, [this] { AddExportSetupClick(); });
  connect(pcMain, &QTabWidget::currentChanged, this, [this] {
    UpdateAddSetup();
    if (pcMain->currentWidget() == tsText)
      TextKindChange();
    else
      preview->Rebuild();
  });
  connect(btSave, &QPushButton::clicked, this, [this] {
    if (settingsEditor_)
      accept();
    else
      SaveClick();
  });
  connect(btCancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(btSetup, &QPushButton::clicked, this, [this] {
    if (!crossword_) return;
    if (pcMain->currentWidget() == tsText) {
      // The text tab: the two RTF fonts alone.
      TfmExportSetup d(this);
      d.ShowOnly(d.tsRTFParameters);
      d.SetRTFParameters(crossword_->RTFFont1, crossword_->RTFFont2);
      if ((SetupExec ? SetupExec(d) : d.exec()) == QDialog::Accepted)
        d.GetRTFParameters(crossword_->RTFFont1, crossword_->RTFFont2);
      RefreshText();
      return;
    }
    if (EditCrosswordStyle(this, *crossword_, cbTypeOfGraphicExport->currentIndex(), SetupExec)) preview->Rebuild();
  });
  connect(btLoadStyle, &QPushButton::clicked, this, [this] {
    const TFileAnswer a = AskFileName(this, ExportStyleAsk(false));
    if (a.name.isEmpty() || !crossword_) return;
    crossword_->LoadStyles(ToCp1251(a.name));
    preview->Rebuild();
    RefreshText();
  });
  connect(btSaveStyle, &QPushButton::clicked, this, [this] {
    const TFileAnswer a = AskFileName(this, ExportStyleAsk(true));
    if (!a.name.isEmpty() && crossword_) crossword_->SaveStyles(ToCp1251(a.name));
  });
  SetTextOptions(DefaultTextExportOptions());
  ApplyConfiguredFormFont(this);
  resize(720, 520);
}

void TfmCrosswordExport::UseAsSettingsEditor(QWidget* tab) {
  // Batch export edits its stored settings here: one tab, and the export button confirms.
  settingsEditor_ = true;
  for (int i = 0; i < pcMain->count(); ++i) pcMain->setTabVisible(i, pcMain->widget(i) == tab);
  pcMain->setCurrentWidget(tab);
  btSave->setText("Ok");
  btSave->setToolTip("Ok");
}

void TfmCrosswordExport::SetCrossword(TCrossword* crossword) {
  crossword_ = crossword;
  preview->Rebuild();
  TextKindChange();
}

TTextTabControls TfmCrosswordExport::Controls() const {
  TTextTabControls c;
  c.textKind = std::max(cbTypeOfTextExport->currentIndex(), 0);
  c.rtf = cbFormatOfTextExport->currentIndex() == 1;
  c.showDigits = cbShowDigits->isChecked();
  c.showCaptions = cbShowCaptions->isChecked();
  c.breakLine = cbBreakLine->isChecked();
  c.firstLetterUp = cbFirstLetterUp->isChecked();
  c.endPoint = cbEndPoint->isChecked();
  c.deleteTags = cbDeleteTags->isChecked();
  c.withWordLen = cbWithWordLen->isChecked();
  c.specialGroup = std::max(cbSpecialGroup->currentIndex(), 0);
  return c;
}

int TfmCrosswordExport::GetTextOptions(TTextExportOptions& o) const {
  o = ReadTextTab(Controls(), crossword_ ? crossword_->Kind() : -1, crossword_ && crossword_->HasOprCells);
  if (!crossword_) o.Bytes[4] = o.Bytes[10] = o.Bytes[11] = 0;
  return o.Bytes[0];
}

void TfmCrosswordExport::SetTextOptions(const TTextExportOptions& o) {
  const auto& b = o.Bytes;
  cbShowDigits->setChecked(b[2]);
  cbShowCaptions->setChecked(b[3]);
  cbEndPoint->setChecked(b[7]);
  cbBreakLine->setChecked(b[5]);
  cbFirstLetterUp->setChecked(b[6]);
  cbDeleteTags->setChecked(b[8]);
  cbWithWordLen->setChecked(b[9]);
  cbSpecialGroup->setCurrentIndex(b[11] < 3 ? b[11] : 0);
  cbFormatOfTextExport->setCurrentIndex(b[1] ? 1 : 0);
  if (b[0] < kTextKinds) cbTypeOfTextExport->setCurrentIndex(b[0]);
  TextKindChange();
}

void TfmCrosswordExport::TextKindChange() {
  const int kind = crossword_ ? crossword_->Kind() : -1;
  const TTextTabEnabling e =
      TextTabEnabling(std::max(cbTypeOfTextExport->currentIndex(), 0), kind, crossword_ && crossword_->HasOprCells);
  cbFormatOfTextExport->setEnabled(e.format);
  lbFormatOfTextExport->setEnabled(e.format);
  cbShowDigits->setEnabled(e.showDigits);
  cbShowCaptions->setEnabled(e.showCaptions);
  cbEndPoint->setEnabled(e.endPoint);
  cbBreakLine->setEnabled(e.endPoint);
  cbFirstLetterUp->setEnabled(e.firstLetterUp);
  cbDeleteTags->setEnabled(e.deleteTags);
  cbSpecialGroup->setEnabled(e.specialGroup);
  lbSpecialGroup->setEnabled(e.specialGroup);
  cbWithWordLen->setEnabled(e.withWordLen);
  UpdateAddSetup();
  RefreshText();
}

int TfmCrosswordExport::AddSetupTab() const {
  // 1 hints, 2 keyword, 3 Italian, 4 fragments; 0 none.
  if (pcMain->currentWidget() == tsGraphic) {
    switch (cbTypeOfGraphicExport->currentIndex()) {
      case 1: case 7: return 1;
      case 3: return 2;
      case 5: return 3;
      case 6: return 4;
      default: return 0;
    }
  }
  const int t = cbTypeOfTextExport->currentIndex();
  return t == 8 ? 2 : t == 6 ? 3 : 0;
}

void TfmCrosswordExport::UpdateAddSetup() {
  btAddExportSetup->setEnabled(crossword_ && AddSetupTab() != 0);
  // The dictionary text (kind 4) has no settings of its own; the graphic tab always has them.
  const bool textTab = pcMain->currentWidget() == tsText;
  btSetup->setEnabled(crossword_ != nullptr &&
                      (!textTab || TextTabEnabling(std::max(cbTypeOfTextExport->currentIndex(), 0), crossword_->Kind(),
                                                   crossword_->HasOprCells)
                                       .endPoint));
}

void TfmCrosswordExport::AddExportSetupClick() {
  const int tab = AddSetupTab();
  if (!crossword_ || !tab) return;
  TfmAddExportSetup d(this);
  d.SetCrossword(crossword_);
  switch (tab) {
    case 1:
      d.ShowOnly(d.tsPodskazki);
      d.SetHintLetters();
      d.SetHintWords();
      break;
    case 2:
      d.ShowOnly(d.tsKeyword);
      d.Codes = crossword_->LetterCodes;
      d.ShowKeywordList();
      d.cbKeywordRandom->setChecked(crossword_->ShuffleCodes);
      break;
    case 3:
      d.ShowOnly(d.tsItalian);
      d.SetItalian();
      d.SetItalianHintWords();
      break;
    default:
      d.ShowOnly(d.tsCut);
      d.SetFragments();
      break;
  }
  if (AddSetupExec ? AddSetupExec(d) == QDialog::Accepted : d.exec() == QDialog::Accepted) {
    switch (tab) {
      case 1: d.GetHintLetters(); d.GetHintWords(); break;
      case 2: d.GetKeyword(); crossword_->ShuffleCodes = d.cbKeywordRandom->isChecked(); break;
      case 3: d.GetItalian(); d.GetItalianHintWords(); break;
      default: d.GetFragments(); break;
    }
  }
  if (pcMain->currentWidget() == tsText)
    RefreshText();
  else
    preview->Rebuild();
}

void TfmCrosswordExport::RefreshText() {
  if (!crossword_) return;
  TTextExportOptions stored;
  GetTextOptions(stored);
  const TTextExportOptions o = BuildTextExportOptions(crossword_->Kind(), stored);
  rich_.Clear();
  const bool rtf = o.Bytes[1] != 0;
  try {
    plain_ = crossword_->GetText(o.Bytes[0], o, rtf ? 1 : 0, rtf ? &rich_ : nullptr);
  } catch (...) {
    plain_.clear();
  }
  if (!rtf || rich_.Runs().empty()) {
    reView->setPlainText(FromCp1251(plain_));
    return;
  }
  // The runs as the RTF file will show them: font, size, style and colour of each.
  reView->clear();
  QTextCursor cur(reView->document());
  for (const TRichRun& r : rich_.Runs()) {
    const TRichAttributes& a = r.Attributes;
    const QTextCharFormat f = RunCharFormat(a.FontName, std::max(1, a.Size), a.Style, a.Color);
    QString text = FromCp1251(r.Text);
    text.replace("\r\n", "\n");
    cur.insertText(text, f);
  }
}

void TfmCrosswordExport::SaveClick() {
  if (!crossword_) return;
  const QString base = FromCp1251(GetCrosswordBaseName(*crossword_));
  if (pcMain->currentWidget() == tsGraphic) {
    const TFileAnswer a = AskFileName(this, GraphicExportAsk(base));
    if (a.name.isEmpty() || a.filterIndex < 1) return;
    // The writer reports its own failures.
    ExportCrosswordGraphic(*crossword_, ToCp1251(a.name), cbTypeOfGraphicExport->currentIndex(),
                           cbVersion->currentIndex() + 9, a.filterIndex);
    return;
  }
  TTextExportOptions o;
  const int kind = GetTextOptions(o);
  TFileAsk ask;
  ask.name = base;
  if (kind == 4) {
    ask.title = U("Экспорт словарей");
    ask.filters = {U("Словари (*.dic)"), U("Все файлы (*)")};
    ask.defaultSuffix = "dic";
    ask.folder = FromCp1251(GlobalOption.DictionaryDir);
  } else {
    ask.title = U("Экспорт текста");
    ask.filters = {U("Текстовые файлы (*.txt)"), U("RTF файлы (*.rtf)"), U("Все файлы (*)")};
    const bool rtf = cbFormatOfTextExport->currentIndex() == 1;
    ask.filterIndex = rtf ? 2 : 1;
    ask.defaultSuffix = rtf ? "rtf" : "txt";
    ask.folder = FromCp1251(GlobalOption.OutDir);
  }
  const TFileAnswer a = AskFileName(this, ask);
  if (a.name.isEmpty()) return;
  RefreshText();
  const bool rtf = kind != 4 && o.Bytes[1] != 0;
  WriteStringToFile(ToCp1251(a.name), rtf ? rich_.ToRtf() : plain_);
}
