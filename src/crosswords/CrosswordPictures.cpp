// The pictures a crossword uses, gathered into its template's collection before a save with
// pictures and rebuilt from it on loading.
#include <algorithm>

#include "crosswords/Crossword.h"
#include "crosswords/CrosswordKinds.h"
#include "crosswords/Opr.h"
#include "platform/Paths.h"
#include "templates/GraphCollection.h"
#include "templates/KindView.h"
#include "templates/Shablon.h"
#include "templates/SkanwordShablon.h"

namespace {

std::vector<std::string> SplitBars(const std::string& s) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (;;) {
    const size_t k = s.find('|', start);
    parts.push_back(s.substr(start, k == std::string::npos ? std::string::npos : k - start));
    if (k == std::string::npos) break;
    start = k + 1;
  }
  return parts;
}

// The picture name of a file: no folder, nothing from the first "." on.
std::string PictureBaseName(const std::string& file) {
  std::string name = FileNameOnly(file);
  const size_t dot = name.find('.');
  if (dot != std::string::npos) name.erase(dot);
  return name.empty() ? std::string("pict") : name;
}

}  // namespace

void TCrossword::GatherPictures() {
  TGraphCollection& pics = *Shablon->Pictures;
  pics.ReplaceFromFile(kBackgroundPictureName, kind_view::BackgroundName(*Shablon));
  if (HasOprCells) {
    if (OprText.EmptyOpr) {
      std::string list;
      for (const std::string& file : SplitBars(OprText.EmptyOprFileName)) {
        if (file.empty()) continue;
        // an entry that already names one of the pictures stays as it is
        if (pics.IndexOfName(file) >= 0) {
          list += file + "|";
          continue;
        }
        const std::string name = pics.UniqueName("pict");
        list += (pics.AddFromFile(name, file) ? name : file) + "|";
      }
      if (!list.empty()) list.pop_back();
      OprText.EmptyOprFileName = list;
    }
    for (int i = 0; i < Words.Count(); ++i) {
      if (!Words.HasOpr(i)) continue;
      const std::string opr = Words.GetOpr(i);
      TOprTags t;
      ParseOprLink(opr, false, t);
      if (t.Link.Linked || !t.Link.File1.empty() || !t.Link.File2.empty())
        for (const std::string& f : {t.Link.File1, t.Link.File2})
          if (!f.empty() && pics.IndexOfName(f) < 0 && FileExists(f)) pics.AddFromFile(f, f);
      if (!t.IsPicture || t.Text.empty() || pics.IndexOfName(t.Text) >= 0 || !FileExists(t.Text)) continue;
      const std::string name = pics.UniqueName(PictureBaseName(t.Text));
      if (!pics.AddFromFile(name, t.Text)) continue;
      // the tags before the picture (a link) stay
      Words.SetOpr(i, opr.substr(0, static_cast<size_t>(t.TagCount)) + name);
    }
  }
  std::vector<std::string> used;
  ListPictureNames(used);
  for (int k = 0; k < pics.Count();) {
    if (std::find(used.begin(), used.end(), pics.GetName(k)) == used.end())
      pics.Delete(k);
    else
      ++k;
  }
}

void TCrossword::ListPictureNames(std::vector<std::string>& list) const {
  list.clear();
  if (!kind_view::BackgroundName(*Shablon).empty()) list.push_back(kBackgroundPictureName);
  if (!HasOprCells) return;
  for (int i = 0; i < Words.Count(); ++i) {
    if (!Words.HasOpr(i)) continue;
    TOprTags t;
    ParseOprLink(Words.GetOpr(i), false, t);
    if (t.IsPicture) list.push_back(t.Text);
    if (t.Link.Linked || !t.Link.File1.empty() || !t.Link.File2.empty()) {
      list.push_back(t.Link.File1);
      list.push_back(t.Link.File2);
    }
  }
  if (OprText.EmptyOpr)
    for (const std::string& f : SplitBars(OprText.EmptyOprFileName))
      if (!f.empty()) list.push_back(f);
}

bool TCrossword::LoadPictures(const std::string& text) {
  TGraphCollection& pics = *Shablon->Pictures;
  pics.Clear();
  const bool ok = pics.LoadFromString(text);
  if (pics.IndexOfName(kBackgroundPictureName) >= 0) Shablon->Addishen.BackgroundPicture = kBackgroundPictureName;
  return ok;
}

void TCrossword::ListPictureFiles(std::vector<std::string>& list) const {
  std::vector<std::string> own;
  Shablon->GetUsedFiles(own);
  list.insert(list.end(), own.begin(), own.end());
  if (!HasOprCells) return;
  for (int i = 0; i < Words.Count(); ++i) {
    if (!Words.HasOpr(i)) continue;
    TOprTags t;
    ParseOprLink(Words.GetOpr(i), false, t);
    if (t.IsPicture && !t.Text.empty()) list.push_back(t.Text);
  }
  if (OprText.EmptyOpr)
    for (const std::string& f : SplitBars(OprText.EmptyOprFileName))
      if (!f.empty()) list.push_back(f);
}

// ---- the scanword kinds: their arrow pictures travel along ----

namespace {

// The plain arrows and every picture of the template's arrow collection (incoming arrows, turns).
std::vector<std::string> ArrowNames(const TShablon& s) {
  std::vector<std::string> names;
  for (int n = 1; n <= 7; ++n) {
    names.push_back("STRELKA_H_" + std::to_string(n));
    names.push_back("STRELKA_V_" + std::to_string(n));
  }
  if (s.StrelkaPictures)
    for (int k = 0; k < s.StrelkaPictures->Count(); ++k) {
      const std::string name = s.StrelkaPictures->GetName(k);
      if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
    }
  return names;
}

}  // namespace

void TSkanword::GatherPictures() {
  TGraphCollection& pics = *Shablon->Pictures;
  for (const std::string& name : ArrowNames(*Shablon)) {
    const int k = pics.IndexOfName(name);
    if (k >= 0) pics.Delete(k);
  }
  if (Shablon->StrelkaPictures) pics.AddAll(*Shablon->StrelkaPictures);
  TCrossword::GatherPictures();
}

void TSkanword::ListPictureNames(std::vector<std::string>& list) const {
  TCrossword::ListPictureNames(list);
  for (const std::string& name : ArrowNames(*Shablon)) list.push_back(name);
}

bool TSkanword::LoadPictures(const std::string& text) {
  const bool ok = TCrossword::LoadPictures(text);
  Shablon->Strelka.FileName = kSavedStrelkaSet;
  Shablon->BuildStrelkaPictures();
  return ok;
}
