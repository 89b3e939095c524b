#pragma once
// The knight's-move template (kind 16): a classic grid plus a stored knight's tour through all its
// letter cells. Cells with the kind mark are numbered in the order the tour reaches them.
#include <memory>
#include <vector>

#include "templates/ClassicShablon.h"
#include "templates/KnightFill.h"

class TKnightShablon : public TClassicShablon {
 public:
  static constexpr int kKind = 16;
  explicit TKnightShablon(int width, int height, int kind = kKind);
  ~TKnightShablon() override;

  // Board = the letter cells, the start cell and the stored path.
  std::unique_ptr<TKnightFill> TourFill;
  // True while no valid tour is stored.
  bool NoTour = true;
  // The puzzle format: false as a crossword, true as a proverb along the tour.
  bool ProverbFormat = false;
  void SetPuzzleFormat(bool proverb) { ProverbFormat = proverb; }

  // A resize, also to the same size, drops the tour.
  void SetWidth(int w) override;
  void SetHeight(int h) override;
  int GetWordMode() const override { return 1; }
  // Every change of a letter cell drops the tour, one that changes nothing too.
  void SetLetterCell(int x, int y, bool on) override;
  bool IsMarkedCell(int x, int y) const override { return HasCellFlag(x, y, kCellMarked); }
  void SetMarkedCell(int x, int y, bool on) override { SetCellFlag(x, y, kCellMarked, on); }
  // The base view, then the tour order over it.
  void FastDraw(const TFastDrawParameters& p, class QImage& bitmap) override;
  void GetWordsAt(int x, int y, TShablonWords& list) const override;
  // The classic text with kind chr(64), then "1"/"0" for the format and, with a tour, the start and
  // the steps in grid coordinates. Classic texts are accepted too.
  bool ParseRegion(std::string_view text, int x, int y) override;
  std::string SerializeRegion(int x1, int y1, int x2, int y2) const override;
  // The board follows the letter cells; marked cells are numbered along the tour.
  void Renumber() override;
  // Both move the tour with the cells and keep it when it is still a tour afterwards.
  void TrimToUsedRect() override;
  void ShiftBlock(int x1, int y1, int x2, int y2, int dx, int dy) override;

  // Whether the cells are a knight's tour of this template's letter cells: starting at (sx, sy),
  // each inside the grid on a letter cell, none twice, each a knight's move from the one before,
  // as many as there are letter cells.
  bool IsTourOfLetters(int sx, int sy, const TKnightStep* steps, int n) const;
  // The number of steps of the stored tour.
  int TourLength() const;

 private:
  // Stores the tour and clears NoTour when it is a tour of the letter cells.
  bool KeepTourIfValid(int sx, int sy, const std::vector<TKnightStep>& steps);
};
