#pragma once
// Shorthands of the picture tests of the line scanword, strike-out, proverb and diagonal kinds over the
// shared kit: a picture as lines and all the review pictures.
#include <string>

#include "PictureKit.h"

namespace picture_kit {

// The picture of a type as command lines, measured with the fake metrics.
inline Lines Built(TCrossword& c, int type, bool withTemplate = false) {
  FakeFontMetrics fake;
  TComExport list;
  c.BuildPictureExport(list, type);
  return CommandLines(list, withTemplate);
}

// The lines that start with a prefix.
inline Lines Only(const Lines& lines, const std::string& prefix) {
  Lines out;
  for (const auto& l : lines)
    if (l.rfind(prefix, 0) == 0) out.push_back(l);
  return out;
}

// Every picture type saved as <name>-type<N>.png, and the editor view as <name>-editor.png.
inline void SaveReviewPictures(TCrossword& c, const std::string& name, int viewWidth, int viewHeight) {
  for (int type = 0; type <= 6; ++type) {
    TMetafile mf;
    c.DrawToMetafile(mf, type);
    SaveReview(mf, name + "-type" + std::to_string(type));
  }
  SaveEditorView(c, TFastDrawParameters{}, viewWidth, viewHeight, name + "-editor");
}

// A picture type written as EMF and read back by emf2svg-conv; its SVG (empty without the reader).
inline std::string EmfReadBack(TCrossword& c, const std::string& name, int type = 0) {
  TMetafile mf;
  c.DrawToMetafile(mf, type);
  return ::EmfReadBack(mf, name);
}

}  // namespace picture_kit
