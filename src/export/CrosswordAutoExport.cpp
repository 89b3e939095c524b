#include "export/CrosswordAutoExport.h"

#include "crosswords/Crossword.h"
#include "crosswords/CrosswordFile.h"
#include "crosswords/DetailedParameters.h"
#include "crosswords/RichText.h"
#include "export/ExportGraphic.h"
#include "export/TextExportOptions.h"
#include "settings/TextUtils.h"
#include "templates/Shablon.h"

namespace {

class CrosswordDocument : public TAutoExportDocument {
 public:
  CrosswordDocument(std::unique_ptr<TCrossword> c, const TCrossword& settings, const TTextExportOptions& text,
                    int choice, int version, int format)
      : c_(std::move(c)), settings_(settings), text_(text), choice_(choice), version_(version), format_(format) {}

  bool SaveText(const std::string& base) override {
    c_->SetExportParams(settings_.ItalianParameters);
    const TTextExportOptions o = BuildTextExportOptions(c_->Kind(), text_);
    c_->LetterCodes = settings_.LetterCodes;
    c_->ShuffleCodes = settings_.ShuffleCodes;
    c_->RTFFont1 = settings_.RTFFont1;
    c_->RTFFont2 = settings_.RTFFont2;
    const bool rtf = o.Bytes[1] != 0;
    TRichText rich;
    const std::string plain = c_->GetText(o.Bytes[0], o, rtf ? 1 : 0, rtf ? &rich : nullptr);
    return WriteStringToFile(base + (rtf ? ".rtf" : ".txt"), rtf ? rich.ToRtf() : plain);
  }
  bool SaveGraphic(const std::string& fileName) override {
    c_->AssignStyles(settings_);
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
};

}  // namespace

TCrosswordAutoExportSource::TCrosswordAutoExportSource(const TCrossword& settings, const TTextExportOptions& text,
                                                       int choice, int version, int format)
    : settings_(settings), textOptions_(text), choice_(choice), version_(version), format_(format) {}

bool TCrosswordAutoExportSource::ReadHeader(const std::string& fileName, int& kind) {
  int w = 0, h = 0;
  return ReadCrosswordHeader(fileName, kind, w, h);
}

std::unique_ptr<TAutoExportDocument> TCrosswordAutoExportSource::Load(const std::string& fileName, int kind) {
  std::unique_ptr<TCrossword> c;
  if (!CreateCrossword(kind, false, c) || !c) return nullptr;
  c->ShowMessages = false;
  LoadDefaultStyles(*c);
  c->FileName = fileName;
  if (!c->Load(false, false)) return nullptr;
  return std::make_unique<CrosswordDocument>(std::move(c), settings_, textOptions_, choice_, version_, format_);
}
