#pragma once
// The shared view of a definition's runs: the text stays editable, and after every edit the runs are
// rebuilt, spell-checked and shown through one character format per style. The formats live in the
// layout (a highlighter), not in the document, so the caret and the undo stack survive a rebuild.
#include <QTextEdit>
#include <functional>
#include <string>
#include <vector>

#include "workbench/SpecialRTFList.h"

class TSpellChecker;
class TRunHighlighter;

class TRunView : public QTextEdit {
  Q_OBJECT
 public:
  enum Style { Normal = 0, Tag = 1, Misspelled = 2 };

  explicit TRunView(QWidget* parent = nullptr);
  ~TRunView() override;

  void SetStyles(const TRTFFontParam& normal, const TRTFFontParam& tag, const TRTFFontParam& misspelled);
  void SetSpellChecker(TSpellChecker* checker) { checker_ = checker; }
  // Opens the checker for the editors; a failure shows its message and leaves it closed.
  static bool OpenSpellChecker(TSpellChecker& checker);
  bool SpellCheck = true;

  // The text as the model keeps it: cp1251 with CR LF line ends.
  std::string ModelText() const;
  void SetModelText(const std::string& cp1251);

  // Makes the runs of a text; callers put a tag run in front. Default: AddText from 0.
  std::function<void(TSpecialRTFList& runs, const std::string& text)> BuildRuns;

  // Runs from the text, the spell pass, and the formats re-applied.
  void Rebuild();
  const TSpecialRTFList& Runs() const { return runs_; }
  // Style of each document position of the last rebuild.
  const std::vector<uint8_t>& StyleAt() const { return styleAt_; }

 private:
  void SpellPass();

  TSpecialRTFList runs_;
  std::vector<uint8_t> styleAt_;
  TSpellChecker* checker_ = nullptr;
  TRunHighlighter* highlighter_;
  bool rebuilding_ = false;
  friend class TRunHighlighter;
};
