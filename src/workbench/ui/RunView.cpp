#include "workbench/ui/RunView.h"

#include <QSyntaxHighlighter>
#include <QTextBlock>

#include "platform/Codepage.h"
#include "platform/Exception.h"
#include "platform/SpellChecker.h"
#include "settings/Services.h"
#include "settings/ui/RunFormat.h"

class TRunHighlighter : public QSyntaxHighlighter {
 public:
  TRunHighlighter(TRunView* view) : QSyntaxHighlighter(view->document()), view_(view) {}
  QTextCharFormat formats[TSpecialRTFList::kMaxStyles];

 protected:
  void highlightBlock(const QString& text) override {
    const auto& at = view_->styleAt_;
    const int base = currentBlock().position();
    int i = 0;
    while (i < text.size()) {
      const size_t p = static_cast<size_t>(base + i);
      const uint8_t s = p < at.size() ? at[p] : 0;
      int j = i + 1;
      while (j < text.size() && static_cast<size_t>(base + j) < at.size() && at[static_cast<size_t>(base + j)] == s) ++j;
      setFormat(i, j - i, formats[s]);
      i = j;
    }
  }

 private:
  TRunView* view_;
};

TRunView::TRunView(QWidget* parent) : QTextEdit(parent), highlighter_(new TRunHighlighter(this)) {
  setAcceptRichText(false);
  SetStyles(TRTFFontParam{"Arial", 10, 0x000000, 0}, TRTFFontParam{"Arial", 10, 0x808080, 2},
            TRTFFontParam{"Arial", 10, 0x0000FF, 4});
  connect(this, &QTextEdit::textChanged, this, [this] {
    if (!rebuilding_) Rebuild();
  });
}

TRunView::~TRunView() = default;

void TRunView::SetStyles(const TRTFFontParam& normal, const TRTFFontParam& tag, const TRTFFontParam& misspelled) {
  const TRTFFontParam all[3] = {normal, tag, misspelled};
  for (int i = 0; i < 3; ++i) {
    runs_.SetStyle(i, all[i]);
    highlighter_->formats[i] = RunCharFormat(all[i].FontName, all[i].Size, all[i].Style, all[i].Color);
  }
  runs_.SetStyleCount(3);
  QFont base(FromCp1251(normal.FontName));
  base.setPointSize(normal.Size);
  document()->setDefaultFont(base);
  Rebuild();
}

std::string TRunView::ModelText() const {
  std::string t = ToCp1251(toPlainText());
  std::string out;
  out.reserve(t.size() + 8);
  for (char c : t) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

void TRunView::SetModelText(const std::string& cp1251) {
  std::string t;
  for (size_t i = 0; i < cp1251.size(); ++i)
    if (!(cp1251[i] == '\r' && i + 1 < cp1251.size() && cp1251[i + 1] == '\n')) t += cp1251[i];
  setPlainText(FromCp1251(t));
}

bool TRunView::OpenSpellChecker(TSpellChecker& checker) {
  try {
    checker.Open();
    return true;
  } catch (const TvException&) {
    ShowError(Utf8ToCp1251("Ошибка инициализации модуля проверки орфографии"));
    return false;
  }
}

void TRunView::SpellPass() {
  const bool active = SpellCheck && checker_ && checker_->IsOpen();
  for (int i = 0; i < runs_.Count(); ++i) {
    if (active && runs_.NeedsCheck(i) && runs_.IsWordRun(i)) {
      std::string w = runs_.GetRunText(i);
      std::erase(w, '~');
      try {
        if (!checker_->Check(w)) runs_.SetRunStyle(i, Misspelled);
      } catch (const TvException&) {
        ShowError(Utf8ToCp1251("Ошибка в модуле проверки орфографии."));
        SpellCheck = false;
        break;
      }
    }
  }
  for (int i = 0; i < runs_.Count(); ++i) runs_.SetNeedsCheck(i, false);
}

void TRunView::Rebuild() {
  rebuilding_ = true;
  const std::string text = ModelText();
  runs_.Clear();
  if (BuildRuns) BuildRuns(runs_, text);
  else runs_.AddText(text, 0);
  SpellPass();
  // Document positions: a CR before LF has none.
  styleAt_.clear();
  styleAt_.reserve(text.size());
  for (int i = 0; i < runs_.Count(); ++i) {
    const std::string& t = runs_.GetRunText(i);
    const uint8_t s = static_cast<uint8_t>(runs_.GetRunStyle(i));
    for (char c : t)
      if (c != '\r') styleAt_.push_back(s);
  }
  highlighter_->rehighlight();
  rebuilding_ = false;
}
