// The scanword's clue cells in its pictures: definitions, numbers or scrambled answers inside the grid,
// picture definitions and the pictures they link to, pictures of empty clue blocks, the minesweeper
// texts; in the fragments picture, clue blocks cut by fragment borders become clip pieces.
#include <algorithm>
#include <string>
#include <vector>

#include "crosswords/ClueCells.h"
#include "crosswords/CrosswordKinds.h"
#include "crosswords/Opr.h"
#include "dictionaries/WorkDictionary.h"
#include "platform/Codepage.h"
#include "platform/Metafile.h"
#include "platform/Numbers.h"
#include "settings/Services.h"
#include "settings/TextUtils.h"
#include "templates/ComExport.h"
#include "templates/CorelOutput.h"
#include "templates/OprText.h"
#include "templates/SkanwordShablon.h"
#include "dictionaries/Mask.h"

namespace {

// One thing a clue cell or block shows: a picture or a laid-out text in a box of cells.
struct TClueItem {
  int x = 0, y = 0, columns = 1, rows = 1;  // the box's cells (a half cell counts as its cell)
  int half = 0;                             // 0 whole box, 1 upper half, 2 lower half of one cell
  bool divider = false;                     // the line dividing a two-word cell goes first
  bool picture = false;
  std::string data;
  std::string style;
  TFormatParameters format;
  bool centred = false;
  bool textArgs = true;  // clue texts take M/2 as text arguments, minesweeper texts 0
};

TClueItem PictureItem(int x, int y, int columns, int rows, const std::string& file, bool centred) {
  TClueItem p;
  p.x = x;
  p.y = y;
  p.columns = columns;
  p.rows = rows;
  p.picture = true;
  p.data = file;
  p.centred = centred;
  return p;
}

class TClueBuilder {
 public:
  TClueBuilder(TSkanword& c, TSkanwordShablon& t, int type) : c_(c), t_(t), type_(type), boxes_(c) {
    m_ = boxes_.Margin();
    cellW_ = t.GetCellWidth();
    cellH_ = t.GetCellHeight();
    scratch_.SetSize(cellW_, cellH_);
  }
  int Margin() const { return m_; }

  void Collect(std::vector<TClueItem>& items) {
    TCoordList clues;
    t_.GetOprCellList(clues);
    const bool unite = t_.Addishen.CanUnite;
    std::vector<std::pair<int, int>> linkCells;
    for (int k = 0; k < clues.Count(); ++k) {
      const std::vector<std::string>& keys = clues.Keys(k);
      if (keys.empty() || keys.size() > 2) continue;
      const int x = clues.GetX(k), y = clues.GetY(k);
      for (size_t w = 0; w < keys.size(); ++w) {
        TClueItem box;
        box.x = x;
        box.y = y;
        if (keys.size() == 2) {
          box.half = static_cast<int>(w) + 1;
          box.divider = w == 1;
        } else if (unite) {
          int l = x, tp = y, bw = 1, bh = 1;
          bool empty = false;
          t_.FindWordOpr(x, y, l, tp, bw, bh, empty);
          box.x = l;
          box.y = tp;
          box.columns = std::max(1, bw);
          box.rows = std::max(1, bh);
        }
        const std::string& key = keys[w];
        if (key.size() < 2) continue;
        const int i = c_.Words.FindEntry(static_cast<unsigned char>(key[0]), static_cast<unsigned char>(key[1]),
                                         std::string_view(key).substr(2));
        if (i < 0) continue;
        const std::string text = ClueShownText(c_, i, boxes_.OrderNumber(i));
        if (text.empty()) {
          // The divider still parts a two-word cell whose second word shows nothing.
          if (box.divider) items.push_back(Divider(box));
          continue;
        }
        TOprTags tags;
        c_.ParseOprLink(text, true, tags);
        box.centred = tags.Format.Alignment == 2;
        box.style = "SKANWORD_OPR";
        if (tags.IsPicture) {
          box.picture = true;
          box.data = tags.Link.Linked ? tags.Link.File1 : tags.Text;
          items.push_back(box);
          if (tags.Link.Linked) LinkedPictures(tags, items, linkCells);
          continue;
        }
        const std::string shown = ClueWithNumber(c_, i, boxes_.OrderNumber(i), tags.Text);
        TFormatParameters layoutFormat = tags.Format;
        layoutFormat.Size = RoundHalfEven(t_.Scale * tags.Format.Size * 3.58);
        TMetafileCanvas canvas(scratch_);
        box.data = LayoutOprText(canvas, shown, LayoutRect(box), layoutFormat);
        box.format = tags.Format;
        box.format.Size = t_.Scale * tags.Format.Size;
        items.push_back(box);
      }
    }
    EmptyClues(clues, linkCells, items);
  }

  // The layout rectangle of a box on a one-cell scratch canvas.
  TRect LayoutRect(const TClueItem& b) const {
    if (b.half) return TRect{m_, m_, cellW_ - m_, cellH_ / 2 - m_};
    return TRect{m_, m_, b.columns * cellW_ - m_, b.rows * cellH_ - m_};
  }

 private:
  TClueItem Divider(const TClueItem& b) const {
    TClueItem d = b;
    d.data.clear();
    d.style.clear();
    return d;
  }

  void LinkedPictures(const TOprTags& tags, std::vector<TClueItem>& items, std::vector<std::pair<int, int>>& links) {
    if (!t_.InGrid(tags.Link.X, tags.Link.Y)) return;
    int l = tags.Link.X, tp = tags.Link.Y, w = 1, h = 1;
    bool empty = false;
    t_.FindWordOpr(tags.Link.X, tags.Link.Y, l, tp, w, h, empty);
    links.emplace_back(l, tp);
    if (!empty || w < 2 || h < 2) return;
    // The fragments picture draws a linked block with the empty-clue pictures only.
    if (type_ == 5 && EmptyFiles().empty()) return;
    const TClueItem block = PictureItem(l, tp, w, h, tags.Text, c_.OprFormat.Alignment == 2);
    items.push_back(block);
    if (tags.Link.File2.empty()) return;
    TClueItem corner = block;
    corner.columns = corner.rows = 1;
    corner.x = l + ((tags.Link.Corner == 1 || tags.Link.Corner == 3) ? w - 1 : 0);
    corner.y = tp + (tags.Link.Corner >= 2 ? h - 1 : 0);
    corner.data = tags.Link.File2;
    items.push_back(corner);
  }

  std::vector<std::string> EmptyFiles() const {
    return c_.OprText.EmptyOpr ? EmptyOprFiles(c_.OprText.EmptyOprFileName) : std::vector<std::string>();
  }

  void EmptyClues(const TCoordList& clues, const std::vector<std::pair<int, int>>& links,
                  std::vector<TClueItem>& items) {
    const std::vector<std::string> files = EmptyFiles();
    if (files.empty() && type_ != 6) return;
    const bool centred = c_.OprFormat.Alignment == 2;
    auto picture = [&](int x, int y, int w, int h, const std::string& file) {
      items.push_back(PictureItem(x, y, w, h, file, centred));
    };
    size_t u = 1;
    if (t_.Addishen.CanUnite) {
      TCoordList blocks;
      t_.LinkOprToWords(0, 0, t_.Width(), t_.Height(), clues, blocks);
      for (int k = 0; k < blocks.Count(); ++k)
        for (const std::string& key : blocks.Keys(k)) {
          if (key.size() < 5 || static_cast<unsigned char>(key[4]) != 255) continue;
          const int l = static_cast<unsigned char>(key[0]), tp = static_cast<unsigned char>(key[1]);
          const int w = std::max(1, int{static_cast<unsigned char>(key[2])});
          const int h = std::max(1, int{static_cast<unsigned char>(key[3])});
          if (std::find(links.begin(), links.end(), std::make_pair(l, tp)) != links.end()) continue;
          if (w * h > 1 && files.size() >= 2) {
            picture(l, tp, w, h, files[u]);
            u = u + 1 < files.size() ? u + 1 : 1;
          } else if (w * h == 1 && type_ == 6) {
            Sapper(l, tp, items);
          } else if (!files.empty()) {
            picture(l, tp, w, h, files[0]);
          }
        }
      return;
    }
    // Without united blocks: the non-letter cells without a clue that the template draws (the inner ones
    // always, the outer ones when it shows them; the base picture has marked them).
    for (int x = 0; x < t_.Width(); ++x)
      for (int y = 0; y < t_.Height(); ++y) {
        if (t_.IsLetterCell(x, y) || clues.IndexOfCell(x, y) >= 0) continue;
        if (!t_.NotCharKletka.ShowOutside && !t_.IsInnerCell(x, y)) continue;
        if (type_ == 6 && !c_.GetNeighbourLetters(x, y, false).empty()) Sapper(x, y, items);
        else if (!files.empty()) picture(x, y, 1, 1, files[0]);
      }
  }

  void Sapper(int x, int y, std::vector<TClueItem>& items) {
    const std::string text = c_.SapperCellText(x, y, scratch_, TRect{m_, m_, cellW_ - m_, cellH_ - m_});
    if (c_.AddishenSapper.Value && !c_.AddishenSapper.Text.empty() && !text.empty())
      items.push_back(PictureItem(x, y, 1, 1, c_.AddishenSapper.Text, true));
    TClueItem s;
    s.x = x;
    s.y = y;
    s.data = text;
    s.style = "SAPPER_CHARS";
    s.format = c_.SapperFormat;
    s.centred = c_.SapperFormat.Alignment == 2;
    s.textArgs = false;
    items.push_back(s);
  }

  TSkanword& c_;
  TSkanwordShablon& t_;
  int type_;
  int m_ = 0, cellW_ = 0, cellH_ = 0;
  TMetafile scratch_;
  TClueBoxes boxes_;
};

// Emits one item with its box's top-left corner at (X, Y) (list units).
void EmitItem(TComExport& list, const TClueItem& b, int64_t X, int64_t Y, int64_t W, int64_t H, int64_t M) {
  if (b.half == 2) Y -= H / 2;
  if (b.divider) list.AddLine(SaturateInt32(X), SaturateInt32(Y), SaturateInt32(X + W), SaturateInt32(Y), "CHAR_POLE");
  if (b.style.empty() && !b.picture) return;  // a divider alone
  const int64_t w = b.half ? W - 2 * M : b.columns * W - 2 * M;
  const int64_t h = b.half ? H / 2 - 2 * M : b.rows * H - 2 * M;
  if (b.picture) {
    list.AddPicture(b.data, SaturateInt32(X + M), SaturateInt32(Y - M), SaturateInt32(w), SaturateInt32(h), b.centred);
    return;
  }
  const int32_t a = b.textArgs ? SaturateInt32(M / 2) : 0;
  list.AddStyledText(b.data, SaturateInt32(X + M), SaturateInt32(Y - M), SaturateInt32(w), SaturateInt32(h), b.style,
                     b.centred, a, a, b.format);
}

}  // namespace

void TSkanword::BuildGridExport(TComExport& list, int type) {
  TCrossword::BuildGridExport(list, type);
  auto* t = dynamic_cast<TSkanwordShablon*>(Shablon.get());
  if (!t || OprText.NoPaint) return;
  TClueBuilder builder(*this, *t, type);
  list.AddProgressText(Utf8ToCp1251("Экспорт в формате CDR. Определения..."));
  std::vector<TClueItem> items;
  builder.Collect(items);
  int left = 0, top = 0, r = 0, b = 0;
  t->GetUsedRect(left, top, r, b);
  const int64_t W = int64_t{t->GetCellWidth()} * 1000, H = int64_t{t->GetCellHeight()} * 1000;
  const int64_t M = int64_t{builder.Margin()} * 1000;
  for (const TClueItem& item : items) {
    const TPoint corner = t->CellToCdrPoint(item.x - left, item.y - top);
    EmitItem(list, item, corner.x, corner.y, W, H, M);
  }
}

void TSkanword::BuildSapperExport(TComExport& list) { (void)list; }

void TSkanword::BuildFragmentsExport(TComExport& list, const TCoord& order) {
  TCrossword::BuildFragmentsExport(list, order);
  auto* t = dynamic_cast<TSkanwordShablon*>(Shablon.get());
  if (!t || OprText.NoPaint) return;
  TClueBuilder builder(*this, *t, 5);
  std::vector<TClueItem> items;
  builder.Collect(items);
  const int64_t W = int64_t{t->GetCellWidth()} * 1000, H = int64_t{t->GetCellHeight()} * 1000;
  const int64_t M = int64_t{builder.Margin()} * 1000;
  const int fw = std::max(1, int{t->FragmentWidth}), fh = std::max(1, int{t->FragmentHeight});
  int cx = 0, cy = 0;
  for (int f = 0; f < order.Count() && cy < Height(); ++f) {
    const int fx = order.GetX(f), fy = order.GetY(f);
    const int gx = cx / fw, gy = cy / fh;
    auto destination = [&](int x, int y) { return t->CellToCdrPoint(cx + (x - fx) + gx, cy + (y - fy) + gy); };
    for (const TClueItem& item : items) {
      const int l = std::max(item.x, fx), tp = std::max(item.y, fy);
      const int r = std::min(item.x + item.columns, fx + fw), b = std::min(item.y + item.rows, fy + fh);
      if (l >= r || tp >= b) continue;
      const TPoint d = destination(l, tp);
      if (l == item.x && tp == item.y && r == item.x + item.columns && b == item.y + item.rows) {
        EmitItem(list, item, d.x, d.y, W, H, M);
        continue;
      }
      // Cut by a fragment border: the covered part of the whole box.
      const TRect covered{l - item.x, tp - item.y, r - 1 - item.x, b - 1 - item.y};
      if (item.picture)
        list.AddClipPicture(item.data, d.x, d.y, item.columns, item.rows, SaturateInt32(M), SaturateInt32(M),
                            item.centred, covered);
      else
        list.AddClipText(item.data, d.x, d.y, item.columns, item.rows, item.style, item.centred, SaturateInt32(M / 2),
                         SaturateInt32(M / 2), SaturateInt32(M), SaturateInt32(M), item.format, covered);
    }
    cx += fw;
    if (cx >= Width()) {
      cy += fh;
      cx = 0;
    }
  }
}

void TSkanword::DefineCorelStyles(AutomationObject& document) { DefineClueCorelStyles(*this, document, false); }
void TSkanword::WriteCorelScriptStyles(std::vector<std::string>& lines) { WriteClueScriptStyles(*this, lines); }
