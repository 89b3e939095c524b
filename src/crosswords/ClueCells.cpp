#include "crosswords/ClueCells.h"

#include <algorithm>
#include <cstdlib>

#include "crosswords/Crossword.h"
#include "crosswords/Opr.h"
#include "dictionaries/Mask.h"
#include "dictionaries/WorkDictionary.h"
#include "platform/Numbers.h"
#include "platform/Paths.h"
#include "settings/Services.h"
#include "settings/TextUtils.h"
#include "templates/ComExport.h"
#include "templates/CorelOutput.h"
#include "templates/GraphCollection.h"
#include "templates/OprText.h"
#include "templates/Shablon.h"

namespace {

int CellCount(const TCrossword& c, const std::string& word) {
  if (!c.Dictionary) return static_cast<int>(word.size());
  return TMask(c.Dictionary->DictType, word).CellCount();
}

}  // namespace

std::string ClueShownText(const TCrossword& c, int i, int number) {
  const std::string word = c.Words.HasWord(i) ? c.Words.GetWord(i) : std::string();
  switch (c.OprText.OprShowType) {
    case 1: return std::to_string(number);
    case 4: {
      std::string out = word;
      RemoveChars(out, c.OprText.LettersOut);
      return out;
    }
    case 5: return ShuffleString(word);
    default: return c.Words.HasOpr(i) ? TrimBlanks(c.Words.GetOpr(i)) : std::string();
  }
}

std::string ClueWithNumber(const TCrossword& c, int i, int number, const std::string& text) {
  if (c.OprText.OprShowType == 2) return std::to_string(number) + ". " + text;
  if (c.OprText.OprShowType == 3) return text + " (" + std::to_string(CellCount(c, c.Words.GetWord(i))) + ")";
  return text;
}

std::vector<std::string> EmptyOprFiles(const std::string& names) {
  std::vector<std::string> files;
  size_t from = 0;
  while (from <= names.size()) {
    const size_t bar = names.find('|', from);
    const std::string f = TrimBlanks(names.substr(from, bar == std::string::npos ? std::string::npos : bar - from));
    if (!f.empty()) files.push_back(f);
    if (bar == std::string::npos) break;
    from = bar + 1;
  }
  return files;
}

std::string SingleEmptyOprPicture(const TCrossword& c) {
  if (!c.OprText.EmptyOpr) return {};
  // The list's first entry; after a save with pictures it names an embedded picture.
  std::string first = c.OprText.EmptyOprFileName.substr(0, c.OprText.EmptyOprFileName.find('|'));
  first = TrimBlanks(first);
  if (first.empty()) return {};
  const TGraphCollection* pics = c.Shablon->Pictures.get();
  if ((pics && pics->IndexOfName(first) >= 0) || FileExists(first)) return first;
  return {};
}

void WriteClueStyle(const TCrossword& c, TCorelOutput& out, bool honeycomb) {
  const bool cmyk = c.Shablon->Addishen.CmykAdaptation;
  const TFormatParameters& f = c.OprFormat;
  if (out.IsScript()) out.Call("CreateRectangle", 10000, 10000, 10000, 10000);
  else out.Call("CreateRectangle", 20000, 20000, 10000, 10000);
  CorelStoreColor(out, f.Color, cmyk);
  out.Call("ApplyUniformFillColor");
  out.Call("DeleteObject");
  if (honeycomb) out.Call("UnSelectAll");
  out.Call("CreateArtisticText", "1", 10000, 10000);
  if (!c.OprText.NoPaint) {
    out.Call("SetCharacterAttributes", 0, 0, f.FontName, CdrFontStyleCode(f.Style & 1, f.Style & 2),
             CorelSat(int64_t{c.Shablon->Scale} * f.Size * 10), 0, 0, 0, 0, 0, 1000, f.Interline * 10,
             f.Alignment == 2 ? 2 : 1);
    CorelStoreColor(out, f.Color, cmyk);
    out.Call("ApplyUniformFillColor");
  }
  out.Call("SaveStyleProp", "SKANWORD_OPR", -1, -1, 7);
  out.Call("DeleteObject");
  if (!honeycomb) return;
  out.Call("CreateArtisticText", "1", 10000, 10000);
  out.Call("ApplyStyle", "CROSSWORD_CHARS");
  out.Call("DeleteObject");
}

void DefineClueCorelStyles(TCrossword& c, AutomationObject& document, bool honeycomb) {
  c.TCrossword::DefineCorelStyles(document);
  TCdrOutput out(document);
  WriteClueStyle(c, out, honeycomb);
}

void WriteClueScriptStyles(TCrossword& c, std::vector<std::string>& lines) {
  c.TCrossword::WriteCorelScriptStyles(lines);
  TCscOutput out(lines);
  WriteClueStyle(c, out, false);
}

TClueBoxes::TClueBoxes(TCrossword& c) : c_(c) {
  const TShablon& t = *c.Shablon;
  m_ = ClueIndent(c.OprFormat, t.PenWidth, t.Scale);
  cellW_ = t.GetCellWidth();
  cellH_ = t.GetCellHeight();
  scratch_.SetSize(std::max(1, cellW_), std::max(1, cellH_));
  std::vector<std::string> order;
  c.GetWordOrder(order, 0);
  number_.assign(static_cast<size_t>(c.Words.Count()), 0);
  for (size_t k = 0; k < order.size(); ++k) {
    const int i = std::atoi(order[k].c_str());
    if (i >= 0 && i < c.Words.Count()) number_[static_cast<size_t>(i)] = static_cast<int>(k) + 1;
  }
}

int TClueBoxes::OrderNumber(int i) const {
  return i >= 0 && static_cast<size_t>(i) < number_.size() ? number_[static_cast<size_t>(i)] : 0;
}

void TClueBoxes::EmitPicture(TComExport& list, const std::string& picture, bool centred, int64_t X, int64_t Y) const {
  const int64_t W = int64_t{cellW_} * 1000, H = int64_t{cellH_} * 1000;
  list.AddPicture(picture, SaturateInt32(X + M()), SaturateInt32(Y - M()), SaturateInt32(W - 2 * M()),
                  SaturateInt32(H - 2 * M()), centred);
}

bool TClueBoxes::Emit(TComExport& list, int i, int number, int64_t X, int64_t Y) {
  const std::string text = ClueShownText(c_, i, number);
  if (text.empty()) return false;
  TOprTags tags;
  c_.ParseOprLink(text, true, tags);
  const bool centred = tags.Format.Alignment == 2;
  if (tags.IsPicture) {
    EmitPicture(list, tags.Text, centred, X, Y);
    return true;
  }
  const int s = c_.Shablon->Scale;
  TFormatParameters layoutFormat = tags.Format;
  layoutFormat.Size = RoundHalfEven(s * tags.Format.Size * 3.58);
  std::string laid;
  {
    TMetafileCanvas canvas(scratch_);
    laid = LayoutOprText(canvas, ClueWithNumber(c_, i, number, tags.Text), TRect{m_, m_, cellW_ - m_, cellH_ - m_},
                         layoutFormat);
  }
  // The players scale the attached size by 3.58 for the canvas and by 10 for the drawing server.
  TFormatParameters format = tags.Format;
  format.Size = s * tags.Format.Size;
  const int64_t W = int64_t{cellW_} * 1000, H = int64_t{cellH_} * 1000;
  list.AddStyledText(laid, SaturateInt32(X + M()), SaturateInt32(Y - M()), SaturateInt32(W - 2 * M()),
                     SaturateInt32(H - 2 * M()), "SKANWORD_OPR", centred, SaturateInt32(M() / 2),
                     SaturateInt32(M() / 2), format);
  return true;
}
