// The proverb crossword's pictures: a letter cell that neither the proverb line nor a placed word covers
// is printed as a non-letter cell.
#include "crosswords/CrosswordKinds.h"
#include "templates/KinderShablon.h"

namespace {

// While alive, the template counts only the cells in use as letter cells. It counts every letter cell
// again however the build ends: the editor, the statistics and the next save read the template too.
class TUsedCellsOnly {
 public:
  explicit TUsedCellsOnly(TKinder& c) : t_(dynamic_cast<TKinderShablon*>(c.Shablon.get())) {
    if (!t_) return;
    t_->MarkedOnly = true;
    for (int x = 0; x < c.Width(); ++x)
      for (int y = 0; y < c.Height(); ++y) t_->SetMarkedCell(x, y, t_->GetKeyWordIndex(x, y) != -1);
    for (int i = 0; i < c.Words.Count(); ++i) {
      const TCoord path =
          TCoord::CreatePath(c.Words.EntryX(i), c.Words.EntryY(i), c.Words.EntryStepsView(i), c.Width(), c.Height());
      for (const TCellPos& p : path.Cells()) t_->SetMarkedCell(p.x, p.y, true);
    }
  }
  ~TUsedCellsOnly() {
    if (t_) t_->MarkedOnly = false;
  }
  TUsedCellsOnly(const TUsedCellsOnly&) = delete;
  TUsedCellsOnly& operator=(const TUsedCellsOnly&) = delete;

 private:
  TKinderShablon* t_;
};

}  // namespace

void TKinder::BuildGridExport(TComExport& list, int type) {
  TUsedCellsOnly used(*this);
  TCrossword::BuildGridExport(list, type);
}

void TKinder::BuildFragmentsExport(TComExport& list, const TCoord& order) {
  TUsedCellsOnly used(*this);
  TCrossword::BuildFragmentsExport(list, order);
}
