#pragma once
// The new template dialog by kind: which extra page it shows and the labels and limits of the size
// fields (the dialog's change handler applies it).
#include <string>
#include <vector>

enum class ShablonNewPage { None, Chain, FootBall, Honey, Circle, Kinder, Knight };

struct TShablonNewLayout {
  ShablonNewPage page = ShablonNewPage::None;
  std::string horLabel;  // cp1251
  std::string verLabel;
  bool verEnabled = true;
  int horMin = 2, horMax = 200, verMin = 2, verMax = 200;
  int horValue = -1, verValue = -1;  // -1 keeps the value the field has
  std::vector<std::string> wordLenItems;  // the honeycomb word lengths (cp1251)
};

// The largest grid the dialog offers (the template files' limit).
constexpr int kShablonNewMaxSize = 200;

// kind -1: no kind chosen.
TShablonNewLayout ShablonNewLayout(int kind);
// The four word-length items of a honeycomb kind (9 or 10).
std::vector<std::string> HoneyWordLengthItems(int kind);

// The values a new template takes from the extra pages.
struct TShablonKindParams {
  int chainDepth = 1;      // kind 3
  int periodLength = 20;   // kind 8
  int rotation = 0;        // kinds 9, 10: 0 clockwise
  int wordLengthMode = 0;  // kinds 9, 10
  bool combinedStart = false;  // kind 11
  int kinderOrientation = 0;   // kind 13: 0 horizontal
  bool knightProverb = false;  // kind 16
};
