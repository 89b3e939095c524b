/*
 * Edits the link between a picture definition and a block of clue cells, a link that is stored
 * purely as tags in the definition text. SetCrossword collects the blocks and marks those that
 * words already link to; SetOprText then loads one definition, the choosing methods change the
 * fields, and BuildOprText writes them back as text. SetCrossword has to come before SetOprText,
 * because the selection is an index into Places.
 */
#include "crossword_editor/OprLink.h"

#include "crossword_editor/SetOpr.h"
#include "crosswords/Crossword.h"
#include "platform/Codepage.h"
#include "settings/Services.h"
#include "settings/TextUtils.h"
#include "templates/ShablonWords.h"

namespace {
std::string Three(int v) { return IntToZeroStr(static_cast<uint8_t>(v), 3); }
}  // namespace

std::string LinkedPictureText(const TLinkParameters& link, const std::string& file) {
  std::string s = "&I" + file;
  if (!link.Linked) return s;
  // Each tag is put in front of the previous ones, so they are added in reverse of their final
  // order. Place (3, 12), files a and b, corner 3 and picture p give &CC003012&CO"a"&CP"b"&CA3&Ip.
  s = "&CA" + std::to_string(link.Corner) + s;
  s = "&CP\"" + link.File2 + "\"" + s;
  s = "&CO\"" + link.File1 + "\"" + s;
  s = "&CC" + Three(link.X) + Three(link.Y) + s;
  return s;
}

void TOprLink::SetCrossword(TCrossword* c) {
  Crossword = c;
  Places.clear();
  SelectedPlace = -1;
  if (!c) return;
  TCoordList clues, unions;
  ListClueCells(*c, clues, unions);
  for (int i = 0; i < unions.Count(); ++i) {
    const auto& keys = unions.Keys(i);
    // Bytes 0 to 4 of the key are read below, so a shorter key has to be skipped first.
    if (keys.empty() || keys.front().size() < 5) continue;
    const std::string& k = keys.front();
    // The unsigned cast matters: where char is signed, a byte of 255 would read as -1 and the test
    // of byte 4 would reject every union.
    auto b = [&k](size_t n) { return int{static_cast<unsigned char>(k[n])}; };
    if (b(4) != 255 || b(2) < 2 || b(3) < 2) continue;
    Places.push_back(TPicturePlace{false, b(0), b(1), b(2), b(3), -1});
  }
  for (int w = 0; w < c->Words.Count(); ++w) {
    if (!c->Words.HasOpr(w)) continue;
    TOprTags t;
    c->ParseOprLink(c->Words.GetOpr(w), false, t);
    if (!t.Link.Linked) continue;
    for (TPicturePlace& p : Places)
      if (p.X == t.Link.X && p.Y == t.Link.Y) {
        // A place already marked is not skipped, so when several words link to it the last one in
        // word order becomes its Word.
        p.Used = true;
        p.Word = w;
        break;
      }
  }
}

void TOprLink::SetOprText(const std::string& text) {
  if (!Crossword) return;
  TOprTags t;
  Crossword->ParseOprLink(text, false, t);
  // A text definition leaves Picture as it was.
  if (t.IsPicture) Picture = t.Text;
  SelectedPlace = -1;
  if (t.Link.Linked) {
    Link1 = t.Link.File1;
    Link2 = t.Link.File2;
    Corner = t.Link.Corner;
    for (size_t i = 0; i < Places.size(); ++i)
      if (Places[i].X == t.Link.X && Places[i].Y == t.Link.Y) {
        SelectedPlace = static_cast<int>(i);
        break;
      }
    // A link whose coordinates match no place leaves SelectedPlace at -1; the first free place is
    // offered only to definitions without a link.
    return;
  }
  for (size_t i = 0; i < Places.size(); ++i)
    if (!Places[i].Used) {
      SelectedPlace = static_cast<int>(i);
      break;
    }
}

std::string TOprLink::BuildOprText() const {
  TLinkParameters link;
  if (SelectedPlace >= 0 && SelectedPlace < static_cast<int>(Places.size())) {
    const TPicturePlace& p = Places[static_cast<size_t>(SelectedPlace)];
    link.Linked = true;
    link.X = static_cast<uint8_t>(p.X);
    link.Y = static_cast<uint8_t>(p.Y);
    link.File1 = Link1;
    link.File2 = Link2;
    link.Corner = static_cast<uint8_t>(Corner);
  }
  return LinkedPictureText(link, Picture);
}

int TOprLink::PlaceAt(int x, int y) const {
  for (size_t i = 0; i < Places.size(); ++i)
    if (Places[i].Contains(x, y)) return static_cast<int>(i);
  return -1;
}

bool TOprLink::ChooseCell(int x, int y) {
  const int i = PlaceAt(x, y);
  if (i < 0 || i == SelectedPlace) return false;
  TPicturePlace& p = Places[static_cast<size_t>(i)];
  // A place used by LinkWord itself is taken without a question.
  if (p.Used && p.Word != LinkWord && Crossword && p.Word >= 0 && p.Word < Crossword->Words.Count()) {
    std::string q = Utf8ToCp1251(
        "Это место уже используется для связи со словом \"%s\".\r\nОчистить связь и установить новую?");
    q.replace(q.find("%s"), 2, Crossword->Words.GetWord(p.Word));
    if (!AskOkCancel(q, false)) return false;
    TOprTags t;
    Crossword->ParseOprLink(Crossword->Words.GetOpr(p.Word), false, t);
    // The other word's link must leave its definition too, since SetCrossword rebuilds the used
    // marks from the definitions.
    Crossword->Words.SetOpr(p.Word, t.IsPicture ? "&I" + t.Text : std::string());
    p.Used = false;
    p.Word = -1;
  }
  // Only the selection moves; the new place is not marked Used until SetCrossword reads the stored
  // definitions again.
  SelectedPlace = i;
  return true;
}

int TOprLink::CheckOk() {
  if (SelectedPlace < 0) {
    ShowWarning(Utf8ToCp1251("Не задано местоположение картинки-определения.\r\n"
                             "Задайте ее, используя уменьшенную копию сканворда справа."));
    return 1;
  }
  Picture = TrimBlanks(Picture);
  if (Picture.empty()) {
    ShowWarning(Utf8ToCp1251("Не задана основная картинка!"));
    return 2;
  }
  if (!Link1.empty() && !Link2.empty()) return 0;
  if (AskOkCancel(Utf8ToCp1251("Не задана картинка связь. Продолжить без нее?"), false)) return 0;
  // At least one link picture is empty here, so if it is not the first it must be the second.
  return Link1.empty() ? 3 : 4;
}

void TOprLink::ChooseLinkPicture(int which, const std::string& file) {
  (which == 1 ? Link1 : Link2) = file;
  std::string& other = which == 1 ? Link2 : Link1;
  if (other.empty()) other = file;
}
