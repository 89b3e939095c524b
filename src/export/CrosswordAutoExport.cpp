#include "export/CrosswordAutoExport.h"

#include "crosswords/Crossword.h"
#include "crosswords/CrosswordFile.h"
#include "crosswords/DetailedParameters.h"
#include "crosswords/RichText.h"
#include "export/ExportGraphic.h"
#include "export/TextExportOptions.h"
#include "settings/TextUtils.h"
#include "templates/CircleShablon.h"
#include "templates/Shablon.h"

namespace {

class CrosswordDocument : public TAutoExportDocument {
 public:
  CrosswordDocument(std::unique_ptr<TCrossword> c, const TCrossword& settings, const TTextExportOptions& text,
                    int choice, int version, int format, const TAutoExportKindParameters& kind)
      : c_(std::move(c)), settings_(settings), text_(text), choice_(choice), version_(version), format_(format),
        kind_(kind) {}

  bool SaveText(const std::string& base) override {
    CopyTextExportSettings(*c_, settings_);
    c_->SetExportParams(settings_.ItalianParameters);  // draws the hint words as well
    const TTextExportOptions o = BuildTextExportOptions(c_->Kind(), text_);
    const bool rtf = o.Bytes[1] != 0;
    TRichText rich;
    const std::string plain = c_->GetText(o.Bytes[0], o, rtf ? 1 : 0, rtf ? &rich : nullptr);
    return WriteStringToFile(base + (rtf ? ".rtf" : ".txt"), rtf ? rich.ToRtf() : plain);
  }
  bool SaveGraphic(const std::string& fileName) override {
    c_->AssignStyles(settings_);
    ExchangeKindParameters(*c_, kind_, true);
    return ExportCrosswordGraphic(*c_, fileName, choice_, version_, format_);
  }
  int KeyWordLength() const override { return c_->Shablon ? c_->Shablon->GetKeyWordLength() : 0; }
  void SetFirstKeyWordNumber(int n) override {
    if (c_->Shablon) c_->Shablon->BeginNumber = static_cast<uint16_t>(n);
  }

 private:
  std::unique_ptr<TCrossword> c_;
  const TCrossword& settings_;
  TTextExportOptions text_;
  int choice_, version_, format_;
  TAutoExportKindParameters kind_;
};

}  // namespace

void ExchangeKindParameters(TCrossword& c, TAutoExportKindParameters& p, bool to) {
  auto pass = [to](auto& field, auto& held) {
    if (to)
      field = held;
    else
      held = field;
  };
  if (auto* circle = dynamic_cast<TCircleShablon*>(c.Shablon.get())) {
    pass(circle->BaseRadius, p.BaseRadius);
    pass(circle->SpeedOfChangeRadius, p.SpeedOfChangeRadius);
    pass(circle->NotUseCurve, p.NotUseCurve);
    pass(circle->CombineBegin, p.CombineBegin);
    pass(circle->AutoDecreaseChars, p.AutoDecreaseChars);
  }
  if (TStrikeOut* s = StrikeOutOf(c)) pass(*s, p.StrikeOut);
  if (auto* honey = dynamic_cast<TBaseHoneyShablon*>(c.Shablon.get())) pass(honey->HoneyStrelka, p.Honey);
}

std::unique_ptr<TCrossword> LoadAutoExportCrossword(const std::string& fileName, int kind, bool& loaded) {
  loaded = false;
  std::unique_ptr<TCrossword> c;
  if (!CreateCrossword(kind, false, c) || !c) return nullptr;
  c->ShowMessages = false;
  LoadDefaultStyles(*c);
  c->FileName = fileName;
  loaded = c->Load(false, false);
  return c;
}

void CopyTextExportSettings(TCrossword& to, const TCrossword& from) {
  to.ItalianParameters = from.ItalianParameters;
  to.LetterCodes = from.LetterCodes;
  to.ShuffleCodes = from.ShuffleCodes;
  to.RTFFont1 = from.RTFFont1;
  to.RTFFont2 = from.RTFFont2;
}

TCrosswordAutoExportSource::TCrosswordAutoExportSource(const TCrossword& settings, const TTextExportOptions& text,
                                                       int choice, int version, int format,
                                                       const TAutoExportKindParameters& kind)
    : settings_(settings), textOptions_(text), choice_(choice), version_(version), format_(format), kind_(kind) {}

bool TCrosswordAutoExportSource::ReadHeader(const std::string& fileName, int& kind) {
  int w = 0, h = 0;
  return ReadCrosswordHeader(fileName, kind, w, h);
}

std::unique_ptr<TAutoExportDocument> TCrosswordAutoExportSource::Load(const std::string& fileName, int kind) {
  bool loaded = false;
  std::unique_ptr<TCrossword> c = LoadAutoExportCrossword(fileName, kind, loaded);
  if (!c || !loaded) return nullptr;
  return std::make_unique<CrosswordDocument>(std::move(c), settings_, textOptions_, choice_, version_, format_, kind_);
}
