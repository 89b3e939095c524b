#include "platform/IniFile.h"

#include <system_error>

#include "platform/AtomicWrite.h"
#include "platform/Numbers.h"
#include "platform/Paths.h"

namespace {

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f' || c == '\x1a';
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

// Names and values written must stay on their line and keep their role.
std::string Clean(std::string_view s, std::string_view bad) {
  std::string r(s);
  for (char& c : r)
    if (c == '\r' || c == '\n' || bad.find(c) != std::string_view::npos) c = ' ';
  return r;
}

bool Quoted(std::string_view v) {
  return v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front();
}

// The Windows reader drops one pair of quotes around a value.
std::string_view ValueOf(const std::string& raw) {
  size_t eq = raw.find('=');
  if (eq == std::string::npos) return {};
  std::string_view v = Trim(std::string_view(raw).substr(eq + 1));
  if (Quoted(v)) v = v.substr(1, v.size() - 2);
  return v;
}

}  // namespace

IniFile::IniFile() { sections_.emplace_back(); }

IniFile::DiskState IniFile::ReadDisk(std::string& text) const {
  text.clear();
  auto p = FindExistingFile(fileName_);
  if (!p) {
    std::error_code ec;
    // Present but not a regular file (or not reachable): never overwrite it.
    return std::filesystem::exists(ToFsPath(fileName_), ec) ? DiskState::Failed : DiskState::Missing;
  }
  return ReadWholeFile(*p, text) ? DiskState::Read : DiskState::Failed;
}

IniFile::IniFile(std::string fileName) : fileName_(std::move(fileName)) {
  sections_.emplace_back();
  if (fileName_.empty()) return;
  if (ReadDisk(diskText_) == DiskState::Failed) {
    readFailed_ = true;
    return;
  }
  Parse(diskText_);
}

IniFile IniFile::FromText(std::string_view text) {
  IniFile f;
  f.Parse(text);
  return f;
}

IniFile::~IniFile() {
  if (modified_ && !fileName_.empty()) UpdateFile();
}

IniFile::IniFile(IniFile&& o) noexcept
    : fileName_(std::move(o.fileName_)),
      sections_(std::move(o.sections_)),
      diskText_(std::move(o.diskText_)),
      journal_(std::move(o.journal_)),
      modified_(o.modified_),
      readFailed_(o.readFailed_) {
  o.journal_.clear();
  o.modified_ = false;
  o.fileName_.clear();
  o.sections_.assign(1, Section());
}

IniFile& IniFile::operator=(IniFile&& o) noexcept {
  if (this != &o) {
    if (modified_ && !fileName_.empty()) UpdateFile();
    fileName_ = std::move(o.fileName_);
    sections_ = std::move(o.sections_);
    diskText_ = std::move(o.diskText_);
    journal_ = std::move(o.journal_);
    modified_ = o.modified_;
    readFailed_ = o.readFailed_;
    o.journal_.clear();
    o.modified_ = false;
    o.fileName_.clear();
    o.sections_.assign(1, Section());
  }
  return *this;
}

void IniFile::Parse(std::string_view text) {
  sections_.assign(1, Section());
  size_t i = 0;
  while (i < text.size()) {
    size_t j = text.find('\n', i);
    size_t next = j == std::string_view::npos ? text.size() : j + 1;
    if (j == std::string_view::npos) j = text.size();
    std::string_view raw = text.substr(i, j - i);
    if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
    i = next;

    std::string_view t = Trim(raw);
    if (!t.empty() && t.front() == '[') {
      size_t close = t.find(']');
      if (close != std::string_view::npos) {
        Section s;
        s.header = std::string(raw);
        s.name = std::string(Trim(t.substr(1, close - 1)));
        sections_.push_back(std::move(s));
        continue;
      }
    }
    Line line;
    line.raw = std::string(raw);
    if (!t.empty() && t.front() != ';') {
      size_t eq = t.find('=');
      if (eq != std::string_view::npos) {
        line.isKey = true;
        line.key = std::string(Trim(t.substr(0, eq)));
      }
    }
    sections_.back().lines.push_back(std::move(line));
  }
}

const IniFile::Section* IniFile::FindSection(std::string_view name) const {
  name = Trim(name);
  for (size_t i = 1; i < sections_.size(); ++i)
    if (EqualNamesCi(sections_[i].name, name)) return &sections_[i];
  return nullptr;
}

IniFile::Section* IniFile::FindSection(std::string_view name) {
  return const_cast<Section*>(static_cast<const IniFile*>(this)->FindSection(name));
}

const IniFile::Line* IniFile::FindKey(const Section& s, std::string_view key) {
  key = Trim(key);
  for (const auto& l : s.lines)
    if (l.isKey && EqualNamesCi(l.key, key)) return &l;
  return nullptr;
}

IniFile::Line* IniFile::FindKey(Section& s, std::string_view key) {
  return const_cast<Line*>(FindKey(static_cast<const Section&>(s), key));
}

std::string IniFile::ReadString(std::string_view section, std::string_view key,
                                std::string_view def) const {
  const Section* s = FindSection(section);
  if (!s) return std::string(def);
  const Line* l = FindKey(*s, key);
  if (!l) return std::string(def);
  return std::string(ValueOf(l->raw));
}

int32_t IniFile::ReadInteger(std::string_view section, std::string_view key, int32_t def) const {
  std::string v = ReadString(section, key, "");
  if (v.size() > 2 && v[0] == '0' && (v[1] == 'x' || v[1] == 'X')) {
    v.erase(0, 1);  // "0x1F" reads as Delphi's "$1F"
    v[0] = '$';
  }
  return StrToIntDef(v, def);
}

bool IniFile::ReadBool(std::string_view section, std::string_view key, bool def) const {
  return ReadInteger(section, key, def ? 1 : 0) != 0;
}

double IniFile::ReadFloat(std::string_view section, std::string_view key, double def) const {
  std::string v = ReadString(section, key, "");
  if (v.empty()) return def;
  return StrToFloatDef(v, def);
}

void IniFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
  if (!fileName_.empty()) journal_.push_back({Op::Write, std::string(section), std::string(key), std::string(value)});
  DoWrite(section, key, value);
}

void IniFile::DoWrite(std::string_view section, std::string_view key, std::string_view value) {
  std::string sec(Trim(Clean(Trim(section), "]")));
  std::string k = Clean(Trim(key), "=");
  // A key must not read as a comment or a section header.
  while (!k.empty() && (k[0] == ';' || k[0] == '[' || IsBlank(k[0]))) k.erase(0, 1);
  k = std::string(Trim(k));
  std::string v = Clean(value, "");
  // A value that is itself quoted gets one more pair, so that it reads back whole (here and on Windows).
  if (std::string_view tv = Trim(v); Quoted(tv)) v = tv.front() + std::string(tv) + tv.front();
  modified_ = true;
  Section* s = FindSection(sec);
  if (!s) {
    // A blank line before a new section, as a hand-kept file would have it.
    Section& last = sections_.back();
    bool empty = sections_.size() == 1 && last.lines.empty();
    if (!empty && (last.lines.empty() ? !last.header.empty() : !Trim(last.lines.back().raw).empty()))
      last.lines.push_back(Line{});
    Section ns;
    ns.header = "[" + sec + "]";
    ns.name = sec;
    sections_.push_back(std::move(ns));
    s = &sections_.back();
  }
  if (Line* l = FindKey(*s, k)) {
    l->raw = l->key + "=" + v;
    return;
  }
  size_t at = s->lines.size();
  while (at > 0 && Trim(s->lines[at - 1].raw).empty()) --at;
  Line nl;
  nl.raw = k + "=" + v;
  nl.key = k;
  nl.isKey = true;
  s->lines.insert(s->lines.begin() + static_cast<std::ptrdiff_t>(at), std::move(nl));
}

void IniFile::WriteInteger(std::string_view section, std::string_view key, int32_t value) {
  WriteString(section, key, std::to_string(value));
}

void IniFile::WriteBool(std::string_view section, std::string_view key, bool value) {
  WriteString(section, key, value ? "1" : "0");
}

void IniFile::WriteFloat(std::string_view section, std::string_view key, double value) {
  WriteString(section, key, FloatToStr(value));
}

std::vector<std::string> IniFile::ReadSection(std::string_view section) const {
  std::vector<std::string> keys;
  const Section* s = FindSection(section);
  if (!s) return keys;
  for (const auto& l : s->lines) {
    if (!l.isKey) continue;
    bool seen = false;
    for (const auto& k : keys)
      if (EqualNamesCi(k, l.key)) { seen = true; break; }
    if (!seen) keys.push_back(l.key);
  }
  return keys;
}

std::vector<std::string> IniFile::ReadSections() const {
  std::vector<std::string> names;
  for (size_t i = 1; i < sections_.size(); ++i) {
    bool seen = false;
    for (const auto& n : names)
      if (EqualNamesCi(n, sections_[i].name)) { seen = true; break; }
    if (!seen) names.push_back(sections_[i].name);
  }
  return names;
}

void IniFile::EraseSection(std::string_view section) {
  // Only what changed something is replayed on a file changed meanwhile.
  if (DoErase(section) && !fileName_.empty()) journal_.push_back({Op::Erase, std::string(section), {}, {}});
}

bool IniFile::DoErase(std::string_view section) {
  bool any = false;
  section = Trim(section);
  for (size_t i = sections_.size(); i-- > 1;) {
    if (EqualNamesCi(sections_[i].name, section)) {
      sections_.erase(sections_.begin() + static_cast<std::ptrdiff_t>(i));
      modified_ = any = true;
    }
  }
  return any;
}

void IniFile::DeleteKey(std::string_view section, std::string_view key) {
  if (DoDelete(section, key) && !fileName_.empty())
    journal_.push_back({Op::Delete, std::string(section), std::string(key), {}});
}

bool IniFile::DoDelete(std::string_view section, std::string_view key) {
  bool any = false;
  Section* s = FindSection(section);
  if (!s) return false;
  key = Trim(key);
  for (size_t i = s->lines.size(); i-- > 0;) {
    if (s->lines[i].isKey && EqualNamesCi(s->lines[i].key, key)) {
      s->lines.erase(s->lines.begin() + static_cast<std::ptrdiff_t>(i));
      modified_ = any = true;
    }
  }
  return any;
}

bool IniFile::ValueExists(std::string_view section, std::string_view key) const {
  const Section* s = FindSection(section);
  return s && FindKey(*s, key);
}

bool IniFile::SectionExists(std::string_view section) const { return FindSection(section) != nullptr; }

bool IniFile::UpdateFile() {
  if (!modified_) return true;
  if (fileName_.empty() || readFailed_) return false;
  // Another writer may have changed the file since it was read: apply our changes to what is there
  // now, so that its keys are not lost.
  std::string now;
  if (ReadDisk(now) == DiskState::Failed) return false;
  if (now != diskText_) {
    Parse(now);
    for (const Op& op : journal_) {
      if (op.kind == Op::Write) DoWrite(op.section, op.key, op.value);
      else if (op.kind == Op::Erase) DoErase(op.section);
      else DoDelete(op.section, op.key);
    }
  }
  std::string text = Text();
  if (!AtomicWriteNamedFile(fileName_, text)) return false;
  diskText_ = std::move(text);
  journal_.clear();
  modified_ = false;
  return true;
}

std::string IniFile::Text() const {
  std::string out;
  for (size_t i = 0; i < sections_.size(); ++i) {
    const Section& s = sections_[i];
    if (i > 0) out += s.header + "\r\n";
    for (const auto& l : s.lines) out += l.raw + "\r\n";
  }
  return out;
}
