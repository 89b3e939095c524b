#include "platform/SpellChecker.h"

#include <hunspell/hunspell.hxx>

#include <QStringDecoder>
#include <QStringEncoder>
#include <filesystem>

#include "platform/Codepage.h"
#include "platform/Exception.h"

namespace {

bool IsCp1251Lower(unsigned char c) {
  return (c >= 'a' && c <= 'z') || c >= 0xE0 || c == 0xB8;
}
bool IsCp1251Upper(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDF) || c == 0xA8;
}

}  // namespace

bool IsUpperCaseWord(std::string_view w) {
  bool any = false;
  for (unsigned char c : w) {
    if (IsCp1251Lower(c)) return false;
    if (IsCp1251Upper(c)) any = true;
  }
  return any;
}

bool IsRomanNumeral(std::string_view w) {
  if (w.empty()) return false;
  for (unsigned char c : w) {
    switch (c) {
      case 'I': case 'V': case 'X': case 'L': case 'C': case 'D': case 'M': break;
      default: return false;
    }
  }
  return true;
}

TSpellChecker::TSpellChecker() = default;
TSpellChecker::~TSpellChecker() = default;

std::string TSpellChecker::DictionaryName(int language) {
  switch (language) {
    case 1049: return "ru_RU";
    case 2057: return "en_GB";
    default: return {};
  }
}

void TSpellChecker::Open() {
  Close();
  const std::string name = DictionaryName(language_);
  if (name.empty()) throw TvException("no spelling dictionary for language " + std::to_string(language_));
  const std::filesystem::path aff = std::filesystem::path(folder_) / (name + ".aff");
  const std::filesystem::path dic = std::filesystem::path(folder_) / (name + ".dic");
  std::error_code ec;
  if (!std::filesystem::is_regular_file(aff, ec) || !std::filesystem::is_regular_file(dic, ec))
    throw TvException("spelling dictionary missing: " + dic.string());
  auto h = std::make_unique<Hunspell>(aff.c_str(), dic.c_str());
  const char* enc = h->get_dic_encoding();
  encoding_ = enc ? enc : "ISO8859-1";
  utf8_ = encoding_ == "UTF-8" || encoding_ == "utf-8";
  if (!utf8_) {
    QStringEncoder probe(encoding_.c_str());
    if (!probe.isValid()) throw TvException("unsupported dictionary encoding " + encoding_);
  }
  speller_ = std::move(h);
}

bool TSpellChecker::Check(std::string_view w) const {
  if (!speller_ || w.empty()) return true;
  if (ignoreUpperCase_ && IsUpperCaseWord(w)) return true;
  if (ignoreRoman_ && IsRomanNumeral(w)) return true;
  const QString u = FromCp1251(w);
  std::string bytes;
  if (utf8_) {
    bytes = u.toUtf8().toStdString();
  } else {
    QStringEncoder enc(encoding_.c_str());
    QByteArray b = enc.encode(u);
    if (enc.hasError()) throw TvException("word cannot be encoded for the dictionary");
    bytes = b.toStdString();
  }
  return speller_->spell(bytes);
}

void TSpellChecker::Close() { speller_.reset(); }
