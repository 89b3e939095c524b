#include "template_editor/ui/ShablonEdit.h"

#include <QCloseEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QShowEvent>
#include <QStatusBar>
#include <QToolTip>
#include <QVBoxLayout>

#include "platform/Codepage.h"
#include "platform/IniFile.h"
#include "settings/GlobalOption.h"
#include "settings/ui/ColorPanel.h"
#include "settings/ui/DialogHelpers.h"
#include "settings/ui/WindowPlaces.h"
#include "templates/FastDraw.h"
#include "template_editor/CellPopup.h"
#include "template_editor/ShablonCellEdits.h"
#include "template_editor/ShablonKindOps.h"
#include "template_editor/ShablonWorkArea.h"
#include "templates/JaponishShablon.h"
#include "export/ui/ShablonSelectColor.h"
#include "template_editor/ui/ShablonCellDialogs.h"
#include "template_editor/ui/ShablonMain.h"

TShablonPaintBox::TShablonPaintBox(QWidget* parent) : QWidget(parent) {
  setObjectName("pbShow");
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMouseTracking(true);
  setMinimumSize(48, 48);
}

void TShablonPaintBox::paintEvent(QPaintEvent*) {
  QPainter p(this);
  if (ViewBitmap.isNull()) {
    p.fillRect(rect(), palette().window());
    return;
  }
  p.drawImage(0, 0, ViewBitmap);
}

void TShablonPaintBox::resizeEvent(QResizeEvent*) {
  ViewBitmap = QImage(size(), QImage::Format_RGB32);
  ViewBitmap.fill(Qt::white);
  emit Resized();
}

void BuildGridView(QWidget* panel, TShablonPaintBox*& pbShow, QScrollBar*& sbHor, QScrollBar*& sbVer) {
  auto* pnLayout = new QVBoxLayout(panel);
  pnLayout->setContentsMargins(1, 1, 1, 1);
  pnLayout->setSpacing(0);
  auto* pn2 = new QWidget(panel);
  pn2->setObjectName("pn2");
  auto* pn2Layout = new QHBoxLayout(pn2);
  pn2Layout->setContentsMargins(0, 0, 0, 0);
  pn2Layout->setSpacing(0);
  pbShow = new TShablonPaintBox(pn2);
  sbVer = new QScrollBar(Qt::Vertical, pn2);
  sbVer->setObjectName("sbVer");
  sbVer->setPageStep(10);
  pn2Layout->addWidget(pbShow, 1);
  pn2Layout->addWidget(sbVer);
  sbHor = new QScrollBar(Qt::Horizontal, panel);
  sbHor->setObjectName("sbHor");
  sbHor->setPageStep(10);
  pnLayout->addWidget(pn2, 1);
  pnLayout->addWidget(sbHor);
}

QStatusBar* BuildStatusPanels(QWidget* parent, QLabel** panels, std::initializer_list<int> widths, bool stretchLast) {
  auto* status = new QStatusBar(parent);
  status->setSizeGripEnabled(true);
  int i = 0;
  for (int w : widths) {
    panels[i] = new QLabel(status);
    panels[i]->setObjectName(QString("StatusPanel%1").arg(i));
    panels[i]->setMinimumWidth(w);
    panels[i]->setFrameShape(QFrame::Panel);
    panels[i]->setFrameShadow(QFrame::Sunken);
    status->addWidget(panels[i], stretchLast && i + 1 == static_cast<int>(widths.size()) ? 1 : 0);
    ++i;
  }
  return status;
}

TfmShablonEdit::TfmShablonEdit(TfmShablonMain* main, TShablonEditState* state)
    : QWidget(nullptr, Qt::Window), main_(main), state_(state) {
  setObjectName("fmShablonEdit");
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QString::fromUtf8("Шаблон"));
  auto* top = new QVBoxLayout(this);
  top->setContentsMargins(0, 0, 0, 0);
  top->setSpacing(0);
  auto* pn1 = new QFrame(this);
  pn1->setObjectName("pn1");
  pn1->setFrameShape(QFrame::Panel);
  pn1->setFrameShadow(QFrame::Sunken);
  BuildGridView(pn1, pbShow, sbHor, sbVer);
  top->addWidget(pn1, 1);
  QStatusBar* status = BuildStatusPanels(this, StatusPanels, {100, 50, 50}, false);
  status->setObjectName("sbStatus");
  top->addWidget(status);
  CellPopup = new QMenu(this);
  CellPopup->setObjectName("CellPopup");

  connect(pbShow, &TShablonPaintBox::Pressed, this, &TfmShablonEdit::MouseDown);
  connect(pbShow, &TShablonPaintBox::Moved, this, &TfmShablonEdit::MouseMove);
  connect(pbShow, &TShablonPaintBox::Released, this, &TfmShablonEdit::MouseUp);
  connect(pbShow, &TShablonPaintBox::Resized, this, &TfmShablonEdit::RefreshView);
  auto scrolled = [this](int v) {
    if (refreshing_ || !state_) return;
    (sender() == sbHor ? state_->HorBar : state_->VerBar).Position = v;
    RefreshView();
  };
  connect(sbHor, &QScrollBar::valueChanged, this, scrolled);
  connect(sbVer, &QScrollBar::valueChanged, this, scrolled);

  if (state_) StatusPanels[0]->setText(FromCp1251(state_->StatusKind));
  ReadSettings();
  ApplyConfiguredFormFont(this);
}

TfmShablonEdit::~TfmShablonEdit() {
  if (main_) main_->EditorDestroyed(this);
}

void GrowToShowWholeGrid(QWidget* window, const QWidget* view, const TShablon& t, const TFastDrawParameters& p,
                         const QWidget* menu) {
  QRect area = AvailableScreenRect();
  QSize frame(0, 0);
  // Room below the menu, so that a large grid does not grow the window over it.
  if (menu && menu->isVisible()) {
    frame = menu->frameGeometry().size() - menu->geometry().size();
    if (area.bottom() - menu->frameGeometry().bottom() >= 300) area.setTop(menu->frameGeometry().bottom() + 1);
  }
  const QSize room = area.size() - frame;
  const QSize extra = window->size() - view->size();
  int w = 0, h = 0;
  FullGridViewSize(t, p, room.width() - extra.width(), room.height() - extra.height(), w, h);
  window->resize(window->size().expandedTo((QSize(w, h) + extra).boundedTo(room)));
}

void TfmShablonEdit::showEvent(QShowEvent* e) {
  // The children have their sizes now and the window is not on the screen yet.
  if (!placed_) {
    placed_ = true;
    if (fitGrid_ && state_ && state_->Template)
      GrowToShowWholeGrid(this, pbShow, *state_->Template, state_->GetViewParameters(), main_.data());
    PlaceFromSettings(this, "SHABLON_EDIT");
  }
  QWidget::showEvent(e);
}

void TfmShablonEdit::ReadSettings() {
  resize(600, 460);
  const QRect screen = AvailableScreenRect();
  IniFile ini(GlobalOption.IniFileName);
  TWindowPlacement p = ReadWindowPlacement(ini, "SHABLON_EDIT", 600, 460, screen.width(), screen.height(), true);
  fitGrid_ = !p.load || !(ini.ValueExists("SHABLON_EDIT", "WIDTH") || ini.ValueExists("SHABLON_EDIT", "HEIGHT"));
  if (!p.load) return;
  resize(p.width, p.height);
  if (state_) {
    state_->Scale = ClampScale(ini.ReadInteger("SHABLON_EDIT", "SCALE", 100));
    state_->SetCheckingMode(ini.ReadBool("SHABLON_EDIT", "IS_CHECKING", false));
  }
}

uint8_t TfmShablonEdit::ShiftOf(Qt::MouseButtons buttons, Qt::KeyboardModifiers mods) {
  uint8_t s = 0;
  if (mods & Qt::ShiftModifier) s |= kShiftKey;
  if (mods & Qt::AltModifier) s |= kAltKey;
  if (mods & Qt::ControlModifier) s |= kCtrlKey;
  if (buttons & Qt::LeftButton) s |= kLeftButton;
  if (buttons & Qt::RightButton) s |= kRightButton;
  if (buttons & Qt::MiddleButton) s |= kMiddleButton;
  return s;
}

void TfmShablonEdit::UpdateCaption() {
  if (!state_) return;
  setWindowTitle(state_->Caption.empty() ? QString::fromUtf8("Шаблон") : FromCp1251(state_->Caption));
}

void TfmShablonEdit::RefreshView() {
  if (!state_ || refreshing_) return;
  refreshing_ = true;
  state_->Refresh(pbShow->width(), pbShow->height());
  for (auto [bar, st] : {std::pair{sbHor, &state_->HorBar}, std::pair{sbVer, &state_->VerBar}}) {
    bar->setEnabled(st->Enabled);
    bar->setRange(0, st->Maximum);
    bar->setValue(st->Position);
  }
  if (pbShow->ViewBitmap.size() != pbShow->size()) pbShow->ViewBitmap = QImage(pbShow->size(), QImage::Format_RGB32);
  pbShow->ViewBitmap.fill(palette().window().color());
  if (state_->Template) state_->Template->FastDraw(state_->GetViewParameters(), pbShow->ViewBitmap);
  StatusPanels[1]->setText(QString::number(state_->Scale) + "%");
  UpdateCaption();
  refreshing_ = false;
  pbShow->update();
  if (main_) main_->UpdateCommands();
}

void TfmShablonEdit::SetScale(int percent) {
  if (!state_) return;
  state_->Scale = percent;
  RefreshView();
}

void TfmShablonEdit::SetCheckingMode(bool on) {
  if (!state_) return;
  state_->SetCheckingMode(on);
  RefreshView();
}

void TfmShablonEdit::MouseDown(QMouseEvent* e) {
  if (!state_) return;
  const uint8_t shift = ShiftOf(e->button() | e->buttons(), e->modifiers());
  const QPoint pos = e->position().toPoint();
  const TGridCell cell = state_->PointToCell(pos.x(), pos.y());
  state_->MouseDown(cell, shift);
  if (state_->Template && state_->Template->Kind() != 11 && cell.x >= 0 && cell.y >= 0 &&
      e->button() == Qt::RightButton)
    RightClick(cell, shift, pos);
  RefreshView();
}

void TfmShablonEdit::MouseMove(QMouseEvent* e) {
  if (!state_ || !state_->Template) return;
  const QPoint pos = e->position().toPoint();
  const TGridCell cell = state_->PointToCell(pos.x(), pos.y());
  StatusPanels[2]->setText(QString("X=%1, Y=%2").arg(cell.x).arg(cell.y));
  if (cell == state_->CurrentCell) return;
  const TShablon& t = *state_->Template;
  const std::string hint = t.InGrid(cell.x, cell.y)
                               ? CheckHintText(t.GetCheckMarks(cell.x, cell.y), static_cast<uint16_t>(t.CheckMask),
                                               state_->IsChecking)
                               : std::string();
  pbShow->setToolTip(FromCp1251(hint).replace("\r\n", "\n"));
  if (hint.empty())
    QToolTip::hideText();
  else
    QToolTip::showText(e->globalPosition().toPoint(), pbShow->toolTip(), pbShow);
  if (state_->MouseMove(cell, ShiftOf(e->buttons(), e->modifiers()))) RefreshView();
}

void TfmShablonEdit::MouseUp(QMouseEvent* e) {
  if (!state_ || e->button() != Qt::LeftButton) return;
  state_->MouseUp(ShiftOf(e->buttons(), e->modifiers()));
  if (main_) main_->UpdateCommands();
}

void TfmShablonEdit::RightClick(TGridCell cell, uint8_t shift, QPoint local) {
  TShablon& t = *state_->Template;
  const int kind = t.Kind();
  const RightClickAction action =
      RightClickFor(kind, shift, t.IsLetterCell(cell.x, cell.y), ArrowPossible(t, cell.x, cell.y));
  const QPoint pointer = pbShow->mapToGlobal(local);
  if (action == RightClickAction::WallsDialog) return WallsDialog(cell, pointer);
  if (action == RightClickAction::ArrowDialog) return ArrowDialog(cell, pointer);
  if (action == RightClickAction::Palette) return PaletteDialog(pointer);
  if (action != RightClickAction::Popup) {
    // Marks and arrow steps need no dialog.
    state_->ApplyRightClick(action, cell, shift);
    return;
  }
  const TPopupPlan plan = BuildCellPopup(kind, shift, PopupCellState(t, cell.x, cell.y));
  if (plan.runCode) {
    if (PopupCodeReady(plan.runCode)) RunPopupCode(plan.runCode, cell, pointer);
    return;
  }
  CellPopup->clear();
  QRect screen(0, 0, 1024, 768);
  if (QScreen* sc = QGuiApplication::screenAt(pointer) ? QGuiApplication::screenAt(pointer) : QGuiApplication::primaryScreen())
    screen = sc->availableGeometry();
  for (char code : plan.items) {
    if (code == '-') {
      CellPopup->addSeparator();
      continue;
    }
    QAction* a = CellPopup->addAction(FromCp1251(PopupCodeText(code)));
    a->setProperty("code", QString(QChar(code)));
    a->setEnabled(PopupCodeReady(code));
  }
  // The popup and the dialogs of its commands open beside the pointer, on the screen.
  const QSize size = CellPopup->sizeHint();
  const QPoint at(screen.left() + PlaceAtPointer(pointer.x() - screen.left(), size.width(), screen.width()),
                  screen.top() + PlaceAtPointer(pointer.y() - screen.top(), size.height(), screen.height()));
  for (QAction* a : CellPopup->actions()) {
    if (a->isSeparator()) continue;
    const std::string data = PopupItemData(a->property("code").toString().at(0).toLatin1(), cell.x, cell.y, at.x(), at.y());
    a->setData(QByteArray(data.data(), static_cast<qsizetype>(data.size())));
  }
  QAction* chosen = CellPopup->exec(at);
  if (!chosen || !state_) return;
  const QByteArray bytes = chosen->data().toByteArray();
  char code = 0;
  int x = 0, y = 0, left = 0, top = 0;
  if (ParsePopupItemData(bytes.toStdString(), code, x, y, left, top)) RunPopupCode(code, {x, y}, QPoint(left, top));
}

void TfmShablonEdit::RunPopupCode(char code, TGridCell cell, QPoint at) {
  switch (code) {
    case '2': ChainDialog(cell, at); return;
    case '4': CrossChainDialog(cell, at); return;
    case 'H':
      if (ArrowPossible(*state_->Template, cell.x, cell.y)) ArrowDialog(cell, at);
      return;
    case 'I': TurnDialog(cell, at); return;
    default: break;
  }
  if (ExecuteCellPopupCode(*state_, code, cell)) RefreshView();
}

int TfmShablonEdit::ExecAt(QDialog& d, QPoint at, bool pointer) {
  d.adjustSize();
  if (pointer) {
    // Beside the pointer, on its screen.
    QScreen* sc = QGuiApplication::screenAt(at) ? QGuiApplication::screenAt(at) : QGuiApplication::primaryScreen();
    const QRect screen = sc ? sc->availableGeometry() : QRect(0, 0, 1024, 768);
    at = QPoint(screen.left() + PlaceAtPointer(at.x() - screen.left(), d.width(), screen.width()),
                screen.top() + PlaceAtPointer(at.y() - screen.top(), d.height(), screen.height()));
  }
  d.move(at);
  return main_ ? main_->RunDialog(d) : d.exec();
}

void TfmShablonEdit::WallsDialog(TGridCell cell, QPoint at) {
  TfmStenkaSet d(this);
  d.SetWalls(state_->Template->GetWalls(cell.x, cell.y));
  if (ExecAt(d, at, true) != QDialog::Accepted || !state_) return;
  ApplyWalls(*state_, cell, d.Walls);
  RefreshView();
}

void TfmShablonEdit::ArrowDialog(TGridCell cell, QPoint at) {
  TShablon& t = *state_->Template;
  TfmShablonStrelkaSet d(this);
  d.Pictures = t.StrelkaPictures.get();
  d.Offsets = t.StrelkaOffsets;
  d.Template = &t;
  d.SetCell(cell.x, cell.y);
  d.SetArrow(static_cast<uint8_t>(t.GetStrelka(cell.x, cell.y)));
  StrelkaMasks(t, cell.x, cell.y, d.MaskV, d.MaskH);
  if (!d.TryAutoChoice() && ExecAt(d, at, true) != QDialog::Accepted) return;
  if (!state_) return;
  ApplyStrelka(*state_, cell, d.Arrow);
  RefreshView();
}

void TfmShablonEdit::ChainDialog(TGridCell cell, QPoint at) {
  TfmShablonChainSet d(this);
  d.SetStep(state_->ChainDirection);
  if (ExecAt(d, at, false) != QDialog::Accepted || !state_) return;
  ApplyChainStep(*state_, cell, d.Step);
  RefreshView();
}

void TfmShablonEdit::CrossChainDialog(TGridCell cell, QPoint at) {
  TfmShablonCrossChainwordSet d(this);
  d.SetValue(state_->Template->GetChainStep(cell.x, cell.y));
  if (ExecAt(d, at, false) != QDialog::Accepted || !state_) return;
  ApplyCrossChainValue(*state_, cell, d.Value);
  RefreshView();
}

void TfmShablonEdit::PaletteDialog(QPoint at) {
  auto* j = dynamic_cast<TJaponishShablon*>(state_->Template.get());
  if (!j) return;
  TfmShablonSelectColor d(this);
  d.SetPalette(j->Palette);
  d.SetMainColorIndex(j->MainColorIndex);
  d.SetSecondColorIndex(j->BackColorIndex);
  if (ExecAt(d, at, true) != QDialog::Accepted || !state_) return;
  // The whole grid: its text carries the palette, so undo brings the old colours back.
  state_->PushGrid();
  j->Palette = d.GetPalette();
  j->MainColorIndex = static_cast<uint8_t>(d.MainColorIndex());
  j->BackColorIndex = static_cast<uint8_t>(d.SecondColorIndex());
  RefreshView();
}

void TfmShablonEdit::TurnDialog(TGridCell cell, QPoint at) {
  TShablon& t = *state_->Template;
  TfmShablonSetTurn d(this);
  d.Pictures = t.StrelkaPictures.get();
  d.SetFlags(t.GetTurnFlags(cell.x, cell.y));
  bool top = false, left = false, bottom = false, right = false;
  TurnSides(t, cell.x, cell.y, top, left, bottom, right);
  d.EnableTop(top);
  d.EnableLeft(left);
  d.EnableBottom(bottom);
  d.EnableRight(right);
  if (ExecAt(d, at, false) != QDialog::Accepted || !state_) return;
  ApplyTurnFlags(*state_, cell, d.Flags);
  RefreshView();
}

bool TfmShablonEdit::event(QEvent* e) {
  if (e->type() == QEvent::WindowActivate && main_ && state_) main_->EditorActivated(this);
  return QWidget::event(e);
}

void TfmShablonEdit::closeEvent(QCloseEvent* e) {
  // The scanword layout runs inside its dialog on this template: the window stays until it ends.
  if (state_ && state_->Template && state_->Template->AutoLayoutRunning) {
    e->ignore();
    return;
  }
  if (!main_ || !state_ || main_->CloseEditor(this)) {
    e->accept();
  } else {
    e->ignore();
  }
}
