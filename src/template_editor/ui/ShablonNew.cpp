#include "template_editor/ui/ShablonNew.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/Codepage.h"
#include "settings/KindNames.h"
#include "settings/ui/ColorPanel.h"
#include "settings/ui/DialogHelpers.h"

namespace {
QString U(const char* s) { return QString::fromUtf8(s); }
// Page order of the stack: none first, then the kinds' pages.
int PageIndex(ShablonNewPage p) { return static_cast<int>(p); }

QWidget* Page(QStackedWidget* stack, const char* name, const char* caption) {
  auto* box = new QGroupBox(U(caption), stack);
  box->setObjectName(name);
  stack->addWidget(box);
  return box;
}
}  // namespace

TfmShablonNew::TfmShablonNew(QWidget* parent) : QDialog(parent) {
  setObjectName("fmShablonNew");
  setWindowTitle(U("Новый шаблон"));
  auto* top = new QVBoxLayout(this);
  pgNew = new QTabWidget(this);
  pgNew->setObjectName("pgNew");
  auto* tsMain = new QWidget(pgNew);
  tsMain->setObjectName("tsMain");
  pgNew->addTab(tsMain, U("Основные"));
  pgNew->tabBar()->hide();
  auto* mainLayout = new QVBoxLayout(tsMain);
  auto* form = new QFormLayout();
  lbShablonType = new QLabel(U("Т&ип шаблона"), tsMain);
  lbShablonType->setObjectName("lbShablonType");
  cbShablonType = new QComboBox(tsMain);
  cbShablonType->setObjectName("cbShablonType");
  cbShablonType->setToolTip(U("Тип шаблона"));
  lbShablonType->setBuddy(cbShablonType);
  form->addRow(lbShablonType, cbShablonType);
  lbHor = new QLabel(U("По &горизонтали: "), tsMain);
  lbHor->setObjectName("lbHor");
  spHor = new QSpinBox(tsMain);
  spHor->setObjectName("spHor");
  spHor->setToolTip(U("Размер шаблона по горизонтали"));
  spHor->setRange(1, kShablonNewMaxSize);
  spHor->setValue(20);
  lbHor->setBuddy(spHor);
  form->addRow(lbHor, spHor);
  lbVer = new QLabel(U("По &вертикали:"), tsMain);
  lbVer->setObjectName("lbVer");
  spVer = new QSpinBox(tsMain);
  spVer->setObjectName("spVer");
  spVer->setToolTip(U("Размер шаблона по вертикали"));
  spVer->setRange(1, kShablonNewMaxSize);
  spVer->setValue(20);
  lbVer->setBuddy(spVer);
  form->addRow(lbVer, spVer);
  mainLayout->addLayout(form);

  // The extra pages: one shown at a time, without tabs.
  pgKind = new QStackedWidget(tsMain);
  pgKind->setObjectName("pgKind");
  pgKind->addWidget(new QWidget(pgKind));
  {
    auto* p = Page(pgKind, "tsChain", "Д&оп. параметры");
    auto* l = new QFormLayout(p);
    spChainDepth = new QSpinBox(p);
    spChainDepth->setObjectName("spChainDepth");
    spChainDepth->setToolTip(U("Глубина пересечения слов"));
    spChainDepth->setRange(1, 4);
    l->addRow(U("Г&лубина пересечения слов:"), spChainDepth);
  }
  {
    auto* p = Page(pgKind, "tsFootBall", "Футбол. Параметры");
    auto* l = new QFormLayout(p);
    spPeriodLen = new QSpinBox(p);
    spPeriodLen->setObjectName("spPeriodLen");
    spPeriodLen->setRange(1, 250);
    spPeriodLen->setValue(20);
    l->addRow(U("Д&лина периода:"), spPeriodLen);
  }
  {
    auto* p = Page(pgKind, "tsHoney", "Сотовые");
    auto* l = new QVBoxLayout(p);
    auto* row = new QFormLayout();
    cbTypeOfWordRotate = new QComboBox(p);
    cbTypeOfWordRotate->setObjectName("cbTypeOfWordRotate");
    cbTypeOfWordRotate->setToolTip(U("Направление поворота слова"));
    cbTypeOfWordRotate->addItems({U("по часовой стрелке"), U("против часовой стрелки")});
    row->addRow(U("Направление слова"), cbTypeOfWordRotate);
    l->addLayout(row);
    rgWordLen = new QGroupBox(U("Длина слов"), p);
    rgWordLen->setObjectName("rgWordLen");
    auto* rl = new QVBoxLayout(rgWordLen);
    const auto items = HoneyWordLengthItems(9);
    for (int i = 0; i < 4; ++i) {
      rbWordLen[i] = new QRadioButton(FromCp1251(items[static_cast<size_t>(i)]), rgWordLen);
      rl->addWidget(rbWordLen[i]);
    }
    rbWordLen[0]->setChecked(true);
    l->addWidget(rgWordLen);
  }
  {
    auto* p = Page(pgKind, "tsCircle", "Круговые");
    auto* l = new QVBoxLayout(p);
    cbCombineBegin = new QCheckBox(U("Совмещенное начало"), p);
    cbCombineBegin->setObjectName("cbCombineBegin");
    l->addWidget(cbCombineBegin);
  }
  {
    auto* p = Page(pgKind, "tsKinder", "Пословица");
    auto* l = new QFormLayout(p);
    cbKinderNapr = new QComboBox(p);
    cbKinderNapr->setObjectName("cbKinderNapr");
    cbKinderNapr->setToolTip(U("Направление пословицы"));
    cbKinderNapr->addItems({U("горизонтальное"), U("вертикальное")});
    l->addRow(U("Направление пословицы:"), cbKinderNapr);
  }
  {
    auto* p = Page(pgKind, "tsKnight", "Конь");
    auto* l = new QVBoxLayout(p);
    rgKnightFormat = new QGroupBox(U("Формат головоломки"), p);
    rgKnightFormat->setObjectName("rgKnightFormat");
    auto* rl = new QVBoxLayout(rgKnightFormat);
    rbKnightFormat[0] = new QRadioButton(U("в виде кроссворда"), rgKnightFormat);
    rbKnightFormat[1] = new QRadioButton(U("в виде пословицы"), rgKnightFormat);
    rl->addWidget(rbKnightFormat[0]);
    rl->addWidget(rbKnightFormat[1]);
    rbKnightFormat[0]->setChecked(true);
    l->addWidget(rgKnightFormat);
  }
  pgKind->hide();
  mainLayout->addWidget(pgKind);
  mainLayout->addStretch(1);
  top->addWidget(pgNew);

  const TDialogButtons b = AddDialogButtons(this, top, "Создать", "btCreate");
  btCreate = b.ok;
  btCancel = b.cancel;

  // The kind names sorted, the scanword chosen without adapting the pages.
  QStringList names;
  for (const std::string& n : TemplateKindNames) names << FromCp1251(n);
  std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
  cbShablonType->addItems(names);
  cbShablonType->setCurrentIndex(std::max(0, static_cast<int>(cbShablonType->findText(FromCp1251(TemplateKindNames[2])))));
  connect(cbShablonType, &QComboBox::currentIndexChanged, this, [this] { cbShablonTypeChange(); });
  ApplyConfiguredFormFont(this);
  // The dialog takes the size of the page shown, whichever it is.
  top->setSizeConstraint(QLayout::SetFixedSize);
  pgNew->setMinimumWidth(330);
  cbShablonType->setFocus();
  CentreOnScreen(this);
}

int TfmShablonNew::Kind() const {
  if (cbShablonType->currentIndex() < 0) return -1;
  return TemplateKindByName(ToCp1251(cbShablonType->currentText()));
}

void TfmShablonNew::SelectKind(int kind) {
  if (kind < 0 || kind >= TemplateKindCount) return;
  const QSignalBlocker block(cbShablonType);
  cbShablonType->setCurrentIndex(cbShablonType->findText(FromCp1251(TemplateKindNames[static_cast<size_t>(kind)])));
}

void TfmShablonNew::cbShablonTypeChange() {
  const int kind = Kind();
  const TShablonNewLayout l = ShablonNewLayout(kind);
  lbHor->setText(FromCp1251(l.horLabel));
  lbVer->setText(FromCp1251(l.verLabel));
  spHor->setRange(l.horMin, l.horMax);
  spVer->setRange(l.verMin, l.verMax);
  if (l.horValue >= 0) spHor->setValue(l.horValue);
  if (l.verValue >= 0) spVer->setValue(l.verValue);
  spVer->setEnabled(l.verEnabled);
  lbVer->setEnabled(l.verEnabled);
  for (int i = 0; i < 4 && i < static_cast<int>(l.wordLenItems.size()); ++i)
    rbWordLen[i]->setText(FromCp1251(l.wordLenItems[static_cast<size_t>(i)]));
  pgKind->setCurrentIndex(PageIndex(l.page));
  // The pages not shown take no room, so the dialog fits the page of the kind.
  for (int i = 0; i < pgKind->count(); ++i) {
    const auto policy = i == pgKind->currentIndex() ? QSizePolicy::Preferred : QSizePolicy::Ignored;
    pgKind->widget(i)->setSizePolicy(policy, policy);
  }
  pgKind->setVisible(l.page != ShablonNewPage::None);
  // The new size at once, not at the next layout pass (callers read or grab the dialog right away).
  for (QWidget* w = pgKind; w; w = w == this ? nullptr : w->parentWidget()) {
    w->updateGeometry();
    if (w->layout()) w->layout()->activate();
  }
}

TShablonKindParams TfmShablonNew::Params() const {
  TShablonKindParams p;
  p.chainDepth = spChainDepth->value();
  p.periodLength = spPeriodLen->value();
  p.rotation = cbTypeOfWordRotate->currentIndex();
  for (int i = 0; i < 4; ++i)
    if (rbWordLen[i]->isChecked()) p.wordLengthMode = i;
  p.combinedStart = cbCombineBegin->isChecked();
  p.kinderOrientation = cbKinderNapr->currentIndex();
  p.knightProverb = rbKnightFormat[1]->isChecked();
  return p;
}

void TfmShablonNew::SetParams(const TShablonKindParams& p) {
  spChainDepth->setValue(p.chainDepth);
  spPeriodLen->setValue(p.periodLength);
  cbTypeOfWordRotate->setCurrentIndex(p.rotation);
  rbWordLen[std::clamp(p.wordLengthMode, 0, 3)]->setChecked(true);
  cbCombineBegin->setChecked(p.combinedStart);
  cbKinderNapr->setCurrentIndex(p.kinderOrientation);
  rbKnightFormat[p.knightProverb ? 1 : 0]->setChecked(true);
}
