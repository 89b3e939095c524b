// The American crossword's pictures: each across definition in a clue cell left of its row, each
// down definition above its column, the last word's clue next to the grid; the places a row or column
// leaves over are empty clue cells.
#include <algorithm>
#include <memory>

#include "crosswords/ClueCells.h"
#include "crosswords/CrosswordKinds.h"
#include "platform/Codepage.h"
#include "platform/Metafile.h"
#include "templates/ComExport.h"
#include "templates/CorelOutput.h"
#include "templates/EstonishShablon.h"

namespace {

// The records of the words that start at (x, y) running `step` ('6' right, '2' down).
void StartingRecords(const TCrossword& c, int x, int y, char step, std::vector<int>& out) {
  out.clear();
  if (!c.Shablon->IsLetterCell(x, y)) return;
  TShablonWords entries;
  c.GetWordsAt(x, y, entries);
  for (const std::string& e : entries) {
    const std::string_view steps = WordEntryStepsView(e);
    if (WordEntryX(e) != x || WordEntryY(e) != y || steps.empty() || steps[0] != step) continue;
    const int i = c.Words.FindEntry(x, y, steps);
    if (i >= 0) out.push_back(i);
  }
}

// The clue records of row or column `line`, nearest the grid first: the words of the line from its far
// end back to its start.
std::vector<int> LineClues(const TCrossword& c, bool across, int line) {
  std::vector<int> clues, at;
  for (int p = (across ? c.Width() : c.Height()) - 1; p >= 0; --p) {
    StartingRecords(c, across ? p : line, across ? line : p, across ? '6' : '2', at);
    clues.insert(clues.end(), at.begin(), at.end());
  }
  return clues;
}

// Clears the crossword's clue boxes when a build ends, however it ends.
struct TBoxesScope {
  TClueBoxes*& slot;
  ~TBoxesScope() { slot = nullptr; }
};

}  // namespace

void TAmerican::ClueCellCounts(int& left, int& above) const {
  const auto& t = static_cast<const TAmericanShablon&>(*Shablon);
  left = t.MaxRowWords;
  above = t.MaxColumnWords;
  for (int y = 0; y < Height(); ++y) left = std::max(left, static_cast<int>(LineClues(*this, true, y).size()));
  for (int x = 0; x < Width(); ++x) above = std::max(above, static_cast<int>(LineClues(*this, false, x).size()));
}

void TAmerican::DrawClueCell(TComExport& list, int64_t X, int64_t Y, int record) {
  std::unique_ptr<TClueBoxes> own;
  if (!boxes_) own = std::make_unique<TClueBoxes>(*this);
  TClueBoxes& boxes = boxes_ ? *boxes_ : *own;
  list.AddCell(static_cast<int32_t>(X), static_cast<int32_t>(Y), 0, false);
  if (record >= 0 && boxes.Emit(list, record, boxes.OrderNumber(record), X, Y)) return;
  const std::string empty = SingleEmptyOprPicture(*this);
  if (!empty.empty()) boxes.EmitPicture(list, empty, OprFormat.Alignment == 2, X, Y);
}

void TAmerican::BuildGridExport(TComExport& list, int type) {
  TCrossword::BuildGridExport(list, type);
  if (OprText.NoPaint) return;
  list.AddProgressText(Utf8ToCp1251("Экспорт в формате CDR. Американский..."));
  TClueBoxes boxes(*this);
  boxes_ = &boxes;
  TBoxesScope scope{boxes_};
  int L = 0, A = 0;
  ClueCellCounts(L, A);
  // Clue cells stand beside the letters they define: shifted by the used rectangle's first cell.
  int left = 0, top = 0, right = 0, bottom = 0;
  Shablon->GetUsedRect(left, top, right, bottom);
  for (int y = top; y < bottom; ++y) {
    const std::vector<int> clues = LineClues(*this, true, y);
    for (int k = 1; k <= std::max(L, static_cast<int>(clues.size())); ++k) {
      const TPoint corner = Shablon->CellToCdrPoint(-k, y - top);
      DrawClueCell(list, corner.x, corner.y, k <= static_cast<int>(clues.size()) ? clues[static_cast<size_t>(k - 1)] : -1);
    }
  }
  for (int x = left; x < right; ++x) {
    const std::vector<int> clues = LineClues(*this, false, x);
    for (int k = 1; k <= std::max(A, static_cast<int>(clues.size())); ++k) {
      const TPoint corner = Shablon->CellToCdrPoint(x - left, -k);
      DrawClueCell(list, corner.x, corner.y, k <= static_cast<int>(clues.size()) ? clues[static_cast<size_t>(k - 1)] : -1);
    }
  }
}

void TAmerican::BuildItalianExport(TComExport& list) { (void)list; }
void TAmerican::BuildHintWordsExport(TComExport& list) { (void)list; }
void TAmerican::BuildFragmentsExport(TComExport& list, const TCoord& order) {
  (void)order;
  list.Clear();
}

void TAmerican::DefineCorelStyles(AutomationObject& document) { DefineClueCorelStyles(*this, document, false); }
void TAmerican::WriteCorelScriptStyles(std::vector<std::string>& lines) { WriteClueScriptStyles(*this, lines); }

void TAmerican::DrawToMetafile(TMetafile& metafile, int type) {
  TShablon& t = *Shablon;
  int L = 0, A = 0;
  ClueCellCounts(L, A);
  const int width = t.GetCellWidth() * L + t.GetDrawWidth() * t.Scale;
  int height = t.GetCellHeight() * A + t.GetDrawHeight() * t.Scale;
  if (t.HasArrowStyle) t.BuildStrelkaPictures();
  TComExport list;
  BuildGridExport(list, type);
  if (type == 6) BuildSapperExport(list);
  if (type == 2) {
    BuildKeywordExport(list);
    int l = 0, tp = 0, r = 0, b = 0;
    t.GetUsedRect(l, tp, r, b);
    height += ((LetterCodes.Count() / std::max(1, r - l) + 1) * 2 + 1) * t.GetCellHeight();
  }
  // The clue cells left of and above the grid come onto the page.
  list.Translate(t.GetCellWidth() * L * 1000, -t.GetCellHeight() * A * 1000);
  metafile.SetSize(width, height);
  PlayToCanvas(list, metafile);
}
