// The crossword tabs of the export parameter editor: letters, RTF fonts, clue cells, the fill-word
// strike-out line and the minesweeper picture; and the editor as the crossword export opens it.
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include "crosswords/Crossword.h"
#include "crosswords/CrosswordKinds.h"
#include "dictionaries/WorkDictionary.h"
#include "export/ui/ExportSetup.h"
#include "export/ui/ExportWidgets.h"
#include "platform/Codepage.h"
#include "settings/GlobalOption.h"
#include "settings/ui/ColorPanel.h"
#include "templates/CircleShablon.h"
#include "templates/ComExport.h"
#include "templates/HoneyShablon.h"

using namespace export_setup;

namespace {
QString U(const char* s) { return QString::fromUtf8(s); }

// True only when a dictionary is attached and its type code is 3; a crossword without a dictionary
// counts as having no fragments. SetCrosswordChars and GetCrosswordChars both ask this, so the
// fragment options are stored exactly when they were offered.
bool FragmentDictionary(const TCrossword& c) { return c.Dictionary && c.Dictionary->DictType == 3; }

// A clue or minesweeper text format: its font and the centring box (alignment 2, else 0); the format's
// other fields belong to other dialogs and stay.
void ShowFormat(const TFontControls& font, QCheckBox* center, const TFormatParameters& f) {
  font.Set(f.FontName, f.Size, f.Style, f.Color);
  center->setChecked(f.Alignment == 2);
}

// The reverse of ShowFormat, writing into the existing format so that the fields not shown here
// survive. Centring comes back as one of two codes: an alignment of 2 stays 2, while any other
// value was shown unchecked and is stored as 0 unless the user ticks the box.
void ReadFormat(const TFontControls& font, const QCheckBox* center, TFormatParameters& f) {
  // ReadFont takes the size as an int reference, so a local int stands between it and the field.
  // It starts from the stored size, which therefore goes back unchanged if ReadFont leaves it
  // alone.
  int size = f.Size;
  ReadFont(font, f.FontName, size, f.Style, f.Color);
  f.Size = size;
  f.Alignment = center->isChecked() ? 2 : 0;
}

// Qt's file dialog separates filter entries with ";;". The clue cell picture and the minesweeper
// picture share this list.
constexpr const char* kPictureFilter = "WMF (*.wmf *.emf);;Все файлы (*)";
}  // namespace

// Creates the pages as children of pcMain, which owns them, and wires their boxes to
// UpdateCrosswordEnabled. That method reads widgets from the letters, clue, fill-word and
// minesweeper pages at once, and their pointers have no initial value, so no connected box may
// change state until this method has created them all.
void TfmExportSetup::BuildCrosswordTabs() {
  tsCrossword = new QWidget(pcMain);
  tsCrossword->setObjectName("tsCrossword");
  {
    auto* f = new QFormLayout(tsCrossword);
    cbFontVisible2 = NamedBox(tsCrossword, "Выводить символы сетки", "cbFontVisible2");
    f->addRow(cbFontVisible2);
    AddFontRows(tsCrossword, f, "", "2", cbFontName2, cbFontSize2, cbBold2, cbItalic2, pnFontColor2);
    cbCenter2 = NamedBox(tsCrossword, "Выровнять по центру ячейки", "cbCenter2");
    f->addRow(cbCenter2);
    AddOffsetRows(tsCrossword, f, "edFontPoX2", "edFontPoY2", edFontPoX2, edFontPoY2);
    cbFillEmpty = NamedBox(tsCrossword, "Заполнять пустые клетки случайными буквами", "cbFillEmpty");
    f->addRow(cbFillEmpty);
    cbShowFragments = NamedBox(tsCrossword, "Выводить фрагменты", "cbShowFragments");
    f->addRow(cbShowFragments);
    rgFragmentsShowType = new QGroupBox(tsCrossword);
    rgFragmentsShowType->setObjectName("rgFragmentsShowType");
    auto* rg = new QHBoxLayout(rgFragmentsShowType);
    rbFragmentsPictures = new QRadioButton(U("в виде рисунков"), rgFragmentsShowType);
    rbFragmentsText = new QRadioButton(U("в виде текста"), rgFragmentsShowType);
    // Radio buttons with the same parent exclude each other in Qt, so checking one clears the
    // other. SetCrosswordChars relies on this and only ever checks the wanted one.
    rbFragmentsPictures->setChecked(true);
    rg->addWidget(rbFragmentsPictures);
    rg->addWidget(rbFragmentsText);
    rg->addStretch(1);
    f->addRow(rgFragmentsShowType);
    // Only the boxes that other controls depend on are connected. cbFillEmpty is left out because
    // it merely follows the letters box and governs nothing itself.
    for (QCheckBox* c : {cbFontVisible2, cbCenter2, cbShowFragments})
      connect(c, &QCheckBox::toggled, this, [this] { UpdateCrosswordEnabled(); });
  }

  tsRTFParameters = new QWidget(pcMain);
  tsRTFParameters->setObjectName("tsRTFParameters");
  {
    auto* l = new QVBoxLayout(tsRTFParameters);
    // Index 0 is the main text and 1 the marked text; SetRTFParameters and GetRTFParameters use
    // the same order.
    for (int i = 0; i < 2; ++i) {
      l->addWidget(Heading(tsRTFParameters, i == 0 ? "Основной текст:" : "Выделенный текст:"));
      auto* f = new QFormLayout();
      // Object names count from 1 while the arrays count from 0: cbRTFFontName[0] is named
      // "cbRTFFontName1" and cbRTFFontName[1] is named "cbRTFFontName2".
      AddFontRows(tsRTFParameters, f, "RTF", std::to_string(i + 1), cbRTFFontName[i], cbRTFFontSize[i], cbRTFBold[i],
                  cbRTFItalic[i], pnRTFFontColor[i]);
      l->addLayout(f);
    }
    l->addStretch(1);
  }

  tsSkanwordOpr = new QWidget(pcMain);
  tsSkanwordOpr->setObjectName("tsSkanwordOpr");
  {
    auto* f = new QFormLayout(tsSkanwordOpr);
    cbOprPaint = NamedBox(tsSkanwordOpr, "Выводить определения", "cbOprPaint");
    f->addRow(cbOprPaint);
    AddFontRows(tsSkanwordOpr, f, "Opr", "", cbOprFontName, cbOprFontSize, cbOprBold, cbOprItalic, pnOprFontColor);
    cbOprCenter = NamedBox(tsSkanwordOpr, "Центрирование определения в ячейке", "cbOprCenter");
    f->addRow(cbOprCenter);
    cbSkanOprTypeShow = new QComboBox(tsSkanwordOpr);
    cbSkanOprTypeShow->setObjectName("cbSkanOprTypeShow");
    // The position of an item is the value kept in OprShowType, 0 to 5, so the order must not
    // change and new items belong at the end. Item 4, the word without letters, is the one that
    // uses edLettersOut.
    cbSkanOprTypeShow->addItems({U("нормальный"), U("цифры"), U("цифры и определение"), U("определение и длина слова"),
                                 U("слово без букв:"), U("мешанина")});
    edLettersOut = new QLineEdit(tsSkanwordOpr);
    edLettersOut->setObjectName("edLettersOut");
    auto* kind = new QHBoxLayout();
    kind->addWidget(cbSkanOprTypeShow);
    kind->addWidget(edLettersOut, 1);
    f->addRow(U("Тип вывода"), kind);
    cbEmptyOpr = NamedBox(tsSkanwordOpr, "Заполнять клетки без определений", "cbEmptyOpr");
    f->addRow(cbEmptyOpr);
    auto* files = new QHBoxLayout();
    edEmptyOprFileName = new QLineEdit(tsSkanwordOpr);
    edEmptyOprFileName->setObjectName("edEmptyOprFileName");
    btEmptyOprFileName = FileButton(tsSkanwordOpr, "btEmptyOprFileName");
    files->addWidget(edEmptyOprFileName, 1);
    files->addWidget(btEmptyOprFileName);
    f->addRow(files);
    connect(cbOprPaint, &QCheckBox::toggled, this, [this] { UpdateCrosswordEnabled(); });
    connect(cbEmptyOpr, &QCheckBox::toggled, this, [this] { UpdateCrosswordEnabled(); });
    // Connected after addItems on purpose: filling an empty combo box moves its index from -1 to 0
    // and emits this signal. An earlier connection would run UpdateCrosswordEnabled before
    // cbEmptyOpr and the later pages exist.
    connect(cbSkanOprTypeShow, &QComboBox::currentIndexChanged, this, [this] { UpdateCrosswordEnabled(); });
    connect(btEmptyOprFileName, &QPushButton::clicked, this, [this] {
      // One chosen file replaces the text; more are typed in, joined by "|".
      const QString f = PickFile(this, "Выбор картинки", edEmptyOprFileName->text(), kPictureFilter);
      // An empty result leaves the typed text alone, so a list of several files is not lost when
      // nothing is picked.
      if (!f.isEmpty()) edEmptyOprFileName->setText(f);
    });
  }

  tsFillWord = new QWidget(pcMain);
  tsFillWord->setObjectName("tsFillWord");
  {
    QFormLayout* f = GroupTab(tsFillWord, "Выделение слов (перечеркивание)");
    QWidget* box = tsFillWord;
    cbFillWordStrikeOutShow = NamedBox(box, "Вывод линии", "cbFillWordStrikeOutShow");
    // The limits are in tenths of a millimetre, so the line may be 0.3 to 8.0 mm wide.
    edFillWordStrikeOutWidth = new TMmEdit(3, 80, box);
    edFillWordStrikeOutWidth->setObjectName("edFillWordStrikeOutWidth");
    pnFillWordStrikeOutColor = Panel(box, "pnFillWordStrikeOutColor");
    f->addRow(cbFillWordStrikeOutShow);
    f->addRow(U("Ширина, мм:"), edFillWordStrikeOutWidth);
    f->addRow(U("Цвет контура:"), pnFillWordStrikeOutColor);
    connect(cbFillWordStrikeOutShow, &QCheckBox::toggled, this, [this] { UpdateCrosswordEnabled(); });
  }

  tsSapper = new QWidget(pcMain);
  tsSapper->setObjectName("tsSapper");
  {
    QFormLayout* f = GroupTab(tsSapper, "Текстовые параметры сапера");
    QWidget* box = tsSapper;
    AddFontRows(box, f, "Sapper", "", cbSapperFontName, cbSapperFontSize, cbSapperBold, cbSapperItalic,
                pnSapperFontColor);
    cbSapperCenter = NamedBox(box, "Центрирование определения в ячейке", "cbSapperCenter");
    f->addRow(cbSapperCenter);
    cbSapperPicture = NamedBox(box, "Вывод картинки", "cbSapperPicture");
    f->addRow(cbSapperPicture);
    auto* pic = new QHBoxLayout();
    edSapperPicture = new QLineEdit(box);
    edSapperPicture->setObjectName("edSapperPicture");
    btSapperPicture = FileButton(box, "btSapperPicture");
    pic->addWidget(edSapperPicture, 1);
    pic->addWidget(btSapperPicture);
    f->addRow(pic);
    connect(cbSapperPicture, &QCheckBox::toggled, this, [this] { UpdateCrosswordEnabled(); });
    connect(btSapperPicture, &QPushButton::clicked, this, [this] {
      const QString f = PickFile(this, "Выбор картинки", edSapperPicture->text(), kPictureFilter);
      if (!f.isEmpty()) edSapperPicture->setText(f);
    });
  }
}

// Works out every enabled state afresh from the boxes and keeps no state of its own, so it can be
// called at any time after the pages are built and as often as needed. It changes no values: a
// disabled field keeps its content, and the Get methods still read it.
void TfmExportSetup::UpdateCrosswordEnabled() {
  const bool letters = cbFontVisible2->isChecked();
  TFontControls{cbFontName2, cbFontSize2, cbBold2, cbItalic2, pnFontColor2}.SetEnabled(letters);
  cbCenter2->setEnabled(letters);
  cbFillEmpty->setEnabled(letters);
  // Offsets apply only to letters that are shown and not centred. With letters on and centring on,
  // both fields are grey; clearing the centring box opens them.
  edFontPoX2->setEnabled(letters && !cbCenter2->isChecked());
  edFontPoY2->setEnabled(letters && !cbCenter2->isChecked());
  rgFragmentsShowType->setEnabled(cbShowFragments->isChecked());

  const bool opr = cbOprPaint->isChecked();
  TFontControls{cbOprFontName, cbOprFontSize, cbOprBold, cbOprItalic, pnOprFontColor}.SetEnabled(opr);
  cbOprCenter->setEnabled(opr);
  cbSkanOprTypeShow->setEnabled(opr);
  // The letters field belongs to item 4 of the type list alone, and only while clues are shown.
  edLettersOut->setEnabled(opr && cbSkanOprTypeShow->currentIndex() == 4);
  // The picture for cells without a clue depends on its own box only, so it stays editable even
  // when clue output is off.
  edEmptyOprFileName->setEnabled(cbEmptyOpr->isChecked());
  btEmptyOprFileName->setEnabled(cbEmptyOpr->isChecked());

  // The casts give the braced list a single element type; a TMmEdit* next to a QLabel* would not
  // let the compiler deduce one.
  for (QWidget* w : {(QWidget*)edFillWordStrikeOutWidth, (QWidget*)pnFillWordStrikeOutColor})
    w->setEnabled(cbFillWordStrikeOutShow->isChecked());
  edSapperPicture->setEnabled(cbSapperPicture->isChecked());
  btSapperPicture->setEnabled(cbSapperPicture->isChecked());
}

// Loads the letters page. NoPaint is the opposite of the box, so it is inverted here and again in
// GetCrosswordChars.
void TfmExportSetup::SetCrosswordChars(const TCrossword& c) {
  const TCrosswordChars& k = c.CrosswordChars;
  cbFontVisible2->setChecked(!k.NoPaint);
  TFontControls{cbFontName2, cbFontSize2, cbBold2, cbItalic2, pnFontColor2}.Set(k.FontName, k.Size, k.Style, k.Color);
  cbCenter2->setChecked(k.Center);
  edFontPoX2->SetTenths(k.DX);
  edFontPoY2->SetTenths(k.DY);
  cbFillEmpty->setChecked(k.FillEmpty);
  // Fragments exist only in a fragment dictionary.
  const bool fragments = FragmentDictionary(c);
  cbShowFragments->setVisible(fragments);
  rgFragmentsShowType->setVisible(fragments);
  // Loaded even when the box is hidden; GetCrosswordChars skips the hidden pair, so the
  // crossword's stored fragment settings stay as they were.
  cbShowFragments->setChecked(k.ShowFragments);
  (k.FragmentsTypeShow == 1 ? rbFragmentsText : rbFragmentsPictures)->setChecked(true);
  // Needed although the boxes are connected: setChecked emits toggled only on a real change, so
  // loading a value equal to the current one would not refresh the enabled states. The other
  // loaders of this editor's crossword pages that govern such states end the same way.
  UpdateCrosswordEnabled();
}

void TfmExportSetup::GetCrosswordChars(TCrossword& c) const {
  TCrosswordChars& k = c.CrosswordChars;
  k.NoPaint = !cbFontVisible2->isChecked();
  int size = k.Size;
  ReadFont({cbFontName2, cbFontSize2, cbBold2, cbItalic2, pnFontColor2}, k.FontName, size, k.Style, k.Color);
  // The field is one byte, so sizes must stay within 255; 300 would be stored as 44.
  k.Size = static_cast<uint8_t>(size);
  k.Center = cbCenter2->isChecked();
  // The offsets are stored even when centring is on, so they are still there when the user later
  // turns centring off.
  k.DX = edFontPoX2->Tenths();
  k.DY = edFontPoY2->Tenths();
  k.FillEmpty = cbFillEmpty->isChecked();
  // Without a fragment dictionary the two controls were hidden, and their fields are left
  // untouched.
  if (FragmentDictionary(c)) {
    k.ShowFragments = cbShowFragments->isChecked();
    k.FragmentsTypeShow = rbFragmentsText->isChecked() ? 1 : 0;
  }
}

void TfmExportSetup::SetRTFParameters(const TRTFParameters& main, const TRTFParameters& marked) {
  // Pointers in the order of the widget arrays let one loop serve both fonts.
  const TRTFParameters* p[2] = {&main, &marked};
  for (int i = 0; i < 2; ++i)
    TFontControls{cbRTFFontName[i], cbRTFFontSize[i], cbRTFBold[i], cbRTFItalic[i], pnRTFFontColor[i]}.Set(
        p[i]->FontName, p[i]->Size, p[i]->Style, p[i]->Color);
}

void TfmExportSetup::GetRTFParameters(TRTFParameters& main, TRTFParameters& marked) const {
  TRTFParameters* p[2] = {&main, &marked};
  for (int i = 0; i < 2; ++i) {
    // As in ReadFormat, a local int carries the size through ReadFont.
    int size = p[i]->Size;
    ReadFont({cbRTFFontName[i], cbRTFFontSize[i], cbRTFBold[i], cbRTFItalic[i], pnRTFFontColor[i]}, p[i]->FontName,
             size, p[i]->Style, p[i]->Color);
    p[i]->Size = size;
  }
}

void TfmExportSetup::SetSkanwordOpr(const TCrossword& c) {
  cbOprPaint->setChecked(!c.OprText.NoPaint);
  ShowFormat({cbOprFontName, cbOprFontSize, cbOprBold, cbOprItalic, pnOprFontColor}, cbOprCenter, c.OprFormat);
  const int kind = c.OprText.OprShowType;
  // A type code outside the list falls back to the first item: 7 or -1 shows item 0, and OK then
  // stores 0.
  cbSkanOprTypeShow->setCurrentIndex(kind >= 0 && kind <= 5 ? kind : 0);
  edLettersOut->setText(FromCp1251(c.OprText.LettersOut));
  cbEmptyOpr->setChecked(c.OprText.EmptyOpr);
  edEmptyOprFileName->setText(FromCp1251(c.OprText.EmptyOprFileName));
  UpdateCrosswordEnabled();
}

void TfmExportSetup::GetSkanwordOpr(TCrossword& c) const {
  c.OprText.NoPaint = !cbOprPaint->isChecked();
  ReadFormat({cbOprFontName, cbOprFontSize, cbOprBold, cbOprItalic, pnOprFontColor}, cbOprCenter, c.OprFormat);
  // A combo box with no selection reports -1, which is stored as 0 to keep the code within the
  // list.
  c.OprText.OprShowType = std::max(cbSkanOprTypeShow->currentIndex(), 0);
  // The crossword keeps its texts in Windows-1251 and the widgets hold Unicode, so each text is
  // converted on loading and back on storing. The letters are stored whatever type is selected.
  c.OprText.LettersOut = ToCp1251(edLettersOut->text());
  c.OprText.EmptyOpr = cbEmptyOpr->isChecked();
  c.OprText.EmptyOprFileName = ToCp1251(edEmptyOprFileName->text());
}

void TfmExportSetup::SetFillWordStrikeOut(const TStrikeOut& s, bool knight) {
  // The page serves two crossword kinds and only its caption differs. indexOf returns -1 for a
  // page that is not in pcMain, and the caption would then stay as it was.
  pcMain->setTabText(pcMain->indexOf(tsFillWord), knight ? U("Выделение слов") : U("Филворд"));
  cbFillWordStrikeOutShow->setChecked(s.Mode != 0);
  edFillWordStrikeOutWidth->SetTenths(s.Width);
  ShowColorOnPanel(s.Color, pnFillWordStrikeOutColor);
  UpdateCrosswordEnabled();
}

void TfmExportSetup::GetFillWordStrikeOut(TStrikeOut& s) const {
  // Any non-zero mode shows as checked and comes back as 1, so a stored 2 becomes 1 after OK.
  s.Mode = cbFillWordStrikeOutShow->isChecked() ? 1 : 0;
  s.Width = edFillWordStrikeOutWidth->Tenths();
  s.Color = ReadColorFromPanel(pnFillWordStrikeOutColor);
}

void TfmExportSetup::SetSapper(const TCrossword& c) {
  ShowFormat({cbSapperFontName, cbSapperFontSize, cbSapperBold, cbSapperItalic, pnSapperFontColor}, cbSapperCenter,
             c.SapperFormat);
  cbSapperPicture->setChecked(c.AddishenSapper.Value != 0);
  edSapperPicture->setText(FromCp1251(c.AddishenSapper.Text));
  UpdateCrosswordEnabled();
}

void TfmExportSetup::GetSapper(TCrossword& c) const {
  ReadFormat({cbSapperFontName, cbSapperFontSize, cbSapperBold, cbSapperItalic, pnSapperFontColor}, cbSapperCenter,
             c.SapperFormat);
  // The picture switch is a number in the crossword: non-zero is shown as checked, and 1 or 0 is
  // written back. The file name is stored in either case.
  c.AddishenSapper.Value = cbSapperPicture->isChecked() ? 1 : 0;
  c.AddishenSapper.Text = ToCp1251(edSapperPicture->text());
}

// Loads the pages that suit the crossword, runs the dialog and stores the same pages after OK. A
// crossword without a template returns false before any dialog is made, and Cancel returns before
// the first Get, leaving the crossword's settings as they were.
bool EditCrosswordStyle(QWidget* parent, TCrossword& c, int choice, const std::function<int(TfmExportSetup&)>& exec) {
  if (!c.Shablon) return false;
  TShablon& s = *c.Shablon;
  // This pointer and the two casts below may be null. They refer to the live objects, not copies,
  // so the crossword and its template must outlive the dialog run.
  TStrikeOut* strike = StrikeOutOf(c);
  auto* honey = dynamic_cast<TBaseHoneyShablon*>(&s);
  auto* circle = dynamic_cast<TCircleShablon*>(&s);
  // A page needs both the right object and the right kind code; the pointer test comes first and
  // guards the later dereference. Kind 15 is the knight crossword, which gets the other caption.
  const bool fillWord = strike && (c.Kind() == 5 || c.Kind() == 15);
  const bool honeyTabs = honey && (c.Kind() == 8 || c.Kind() == 9);
  const bool circleTab = circle && c.Kind() == 10;
  // Of the picture choices only 7 adds a page, the minesweeper one.
  const bool sapper = choice == 7;

  TfmExportSetup d(parent);
  LoadShablonTabs(d, s, s.ShowsNumbers);
  if (s.KeyWordAllowed) {
    d.SetKeyWord(s);
    d.ShowTab(d.tsKeyWord, true);
  }
  if (fillWord) {
    d.SetFillWordStrikeOut(*strike, c.Kind() == 15);
    d.ShowTab(d.tsFillWord, true);
  }
  if (honeyTabs) {
    d.SetHoney(honey->HoneyStrelka);
    d.ShowTab(d.tsHoney, true);
  }
  if (circleTab) {
    d.SetCircle(*circle);
    d.ShowCircleCrosswordOptions();
    d.ShowTab(d.tsCircle, true);
  }
  if (c.HasOprCells) {
    d.SetSkanwordOpr(c);
    d.ShowTab(d.tsSkanwordOpr, true);
  }
  if (sapper) {
    d.SetSapper(c);
    d.ShowTab(d.tsSapper, true);
  }
  d.SetCrosswordChars(c);
  d.ShowTab(d.tsCrossword, true);
  // The letters page is shown for every crossword, so it can always be the one on top when the
  // dialog opens.
  d.pcMain->setCurrentWidget(d.tsCrossword);
  // A supplied exec gets the fully loaded dialog and its result is treated like that of the modal
  // run: anything but Accepted discards the edits.
  if ((exec ? exec(d) : d.exec()) != QDialog::Accepted) return false;

  // Each store below repeats the condition of its load above. The two must be changed together,
  // since reading a page that was never loaded would overwrite the crossword with the widgets'
  // initial values.
  StoreShablonTabs(d, s, s.ShowsNumbers);
  if (s.KeyWordAllowed) d.GetKeyWord(s);  // its own fields: the order to the digits does not matter
  if (c.HasOprCells) d.GetSkanwordOpr(c);
  d.GetCrosswordChars(c);
  if (fillWord) d.GetFillWordStrikeOut(*strike);
  if (honeyTabs) honey->HoneyStrelka = d.GetHoney();
  if (circleTab) d.GetCircle(*circle);
  if (sapper) d.GetSapper(c);
  return true;
}
