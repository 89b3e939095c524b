// The crossword's pictures into the drawing server and as script lines: the template players' walk
// with the crossword's own commands (letters, texts, pictures, clip pieces, hint marks) and styles.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "crosswords/Crossword.h"
#include "platform/Codepage.h"
#include "platform/Numbers.h"
#include "settings/Services.h"
#include "templates/ComExport.h"
#include "templates/CorelOutput.h"
#include "templates/CorelPlayer.h"
#include "templates/Shablon.h"

using Lines = std::vector<std::string>;

namespace {

std::string D(int64_t v) { return std::to_string(v); }

template <class Base, class Target>
class TCrosswordCorelPlayer final : public Base {
 public:
  TCrosswordCorelPlayer(TCrossword& c, Target& target, int type) : Base(*c.Shablon, target), c_(c), t_(target), type_(type) {}

  void DefineStyles() override {
    if constexpr (kScript) {
      c_.WriteCorelScriptStyles(t_);
      if (type_ == 6) c_.CscDefineSapperStyle(t_);
    } else {
      c_.DefineCorelStyles(t_);
      if (type_ == 6) c_.CdrDefineSapperStyle(t_);
    }
  }

  bool PlayCommand(const TComExport& list, int i) override {
    const int x1 = list.GetX1(i), y1 = list.GetY1(i), x2 = list.GetX2(i), y2 = list.GetY2(i);
    switch (list.GetKind(i) & 0x7F) {
      case ceProgressText: return false;
      case cePolyline: this->CodedPolyline(list.GetData(i), list.GetName(i)); return true;
      case ceText:
        Text(list.GetData(i), x1, y1, x2, y2, list.GetName(i), list.GetFlag(i), list.GetTextArg1(i),
             list.GetTextArg2(i), DefaultFormatParameters, false);
        return true;
      case ceFormattedText:
        Text(list.GetData(i), x1, y1, x2, y2, list.GetName(i), list.GetFlag(i), list.GetTextArg1(i),
             list.GetTextArg2(i), list.GetTextFormat(i), list.GetFlag2(i));
        return true;
      case cePicture: this->Picture(list.GetData(i), x1, y1, x2, y2, list.GetFlag(i)); return true;
      case ceStyledText:
        StyledText(list.GetData(i), x1, y1, x2, y2, list.GetName(i), list.GetFlag(i), list.GetTextArg1(i),
                   list.GetTextArg2(i), list.GetTextFormat(i));
        return true;
      case ceClipPicture:
      case ceClipText: Clip(list, i); return true;
      case ceWordEndMark: this->Kletka(x1, y1, 1, 1, c_.ItalianHintGraphics(), "ITALIAN_HINT", false); return true;
      default: return Base::PlayCommand(list, i);
    }
  }

  // The crossword's styles after the template's.
  void CrosswordStyles() {
    TCorelOutput& out = this->out_;
    const bool cmyk = c_.Shablon->Addishen.CmykAdaptation;
    const int s = c_.Shablon->Scale;
    const TCrosswordChars& k = c_.CrosswordChars;
    out.Call("CreateRectangle", 10000, 10000, 10000, 10000);
    CorelStoreColor(out, k.Color, cmyk);
    out.Call("ApplyUniformFillColor");
    const TKletkaGraphics g = c_.ItalianHintGraphics();
    out.Call("SetOutlineWidth", CorelSat(int64_t{c_.Shablon->PenWidth} * s * 1000));
    CorelStoreColor(out, g.PenColor, cmyk);
    out.Call("SetOutlineColor");
    if (g.NoFill) {
      out.Call("ApplyNoFill");
    } else {
      CorelStoreColor(out, g.BrushColor, cmyk);
      out.Call("ApplyUniformFillColor");
    }
    out.Call("SaveStyleProp", "ITALIAN_HINT", -1, -1);
    out.Call("DeleteObject");
    out.Call("UnSelectAll");
    TextStyle("CROSSWORD_CHARS", k.FontName, k.Style, k.Size, k.Color, k.Center);
  }

  void SapperStyle() {
    const TFormatParameters& f = c_.SapperFormat;
    TextStyle("SAPPER_CHARS", f.FontName, f.Style, f.Size, f.Color, f.Alignment == 2);
  }

  void StyledText(const std::string& text, int X1, int Y1, int X2, int Y2, const std::string& style, bool centred,
                  int dx, int dy, const TFormatParameters& format) {
    if (text.empty()) return;
    Text(text, X1, Y1, X2, Y2, style, centred, dx, dy, format, c_.DiffersFromClueFormat(format));
  }

  void Text(const std::string& text, int X1, int Y1, int X2, int Y2, const std::string& style, bool centred, int dx,
            int dy, const TFormatParameters& format, bool setAttributes) {
    if (text.empty()) return;
    TCorelOutput& out = this->out_;
    out.Call("CreateArtisticText", text, X1, Y1);
    out.Call("ApplyStyle", style);
    if (setAttributes) {
      // The server aligns by the clue format, the script by the command.
      const bool alignCentre = kScript ? centred : c_.OprFormat.Alignment == 2;
      out.Call("SetCharacterAttributes", 0, 0, format.FontName, CdrFontStyleCode(format.Style & 1, format.Style & 2),
               CorelSat(int64_t{c_.Shablon->Scale} * format.Size * 10), 0, 0, 0, 0, 0, 1000, format.Interline * 10,
               alignCentre ? 2 : 1);
      CorelStoreColor(out, format.Color, c_.Shablon->Addishen.CmykAdaptation);
      out.Call("ApplyUniformFillColor");
    }
    const int64_t bw = centred ? X2 : int64_t{X2} - dx, bh = centred ? Y2 : int64_t{Y2} - dy;
    if constexpr (kScript) {
      Lines& l = t_;
      l.push_back(".GetSize hx&, hy&");
      if (format.SymbolWidth != 100) {
        l.push_back("hx&=hx&*" + D(format.SymbolWidth) + "/100");
        l.push_back(".SetSize hx&, hy&");
      }
      // A box of no size is not fitted.
      if (bw > 0 && bh > 0)
        l.insert(l.end(), {"IF (hx&>" + D(bw) + ") or (hy&>" + D(bh) + ") THEN",
                           "    IF (hx&/" + D(bw) + ")>(hy&/" + D(bh) + ") THEN", "      Scale=hx&/" + D(bw),
                           "    ELSE", "    Scale=hy&/" + D(bh), "    ENDIF", "hX&=hX&/Scale", "hY&=hY&/Scale",
                           ".SetSize hX&, hY&", "ENDIF"});
      if (centred)
        l.push_back(".SetPosition " + D(X1) + "+(" + D(bw) + "-hx&)/2, " + D(Y1) + "-(" + D(bh) + "-hy&)/2");
      else
        l.push_back(".SetPosition " + D(X1) + "+" + D(dx) + ", " + D(Y1) + "-" + D(dy));
    } else {
      AutomationObject& obj = t_;
      std::vector<OleVariant> a{int32_t{0}, int32_t{0}};
      obj.Invoke("GetSize", a);
      int64_t w = VariantToInt(a[0]), h = VariantToInt(a[1]);
      if (format.SymbolWidth != 100) {
        w = RoundHalfEven(static_cast<double>(format.SymbolWidth) * w / 100.0);
        out.Call("SetSize", CorelSat(w), CorelSat(h));
      }
      if (bw > 0 && bh > 0 && (w > bw || h > bh)) {
        const double f = std::max(static_cast<double>(h) / bh, static_cast<double>(w) / bw);
        w = RoundHalfEven(w / f);
        h = RoundHalfEven(h / f);
        out.Call("SetSize", CorelSat(w), CorelSat(h));
      }
      if (centred) out.Call("SetPosition", CorelSat(X1 + (bw - w) / 2), CorelSat(Y1 - (bh - h) / 2));
      else out.Call("SetPosition", CorelSat(int64_t{X1} + dx), CorelSat(int64_t{Y1} - dy));
    }
  }

 private:
  static constexpr bool kScript = std::is_same_v<Target, Lines>;

  void TextStyle(const char* name, const std::string& font, uint8_t style, int size, const TColorRec& color,
                 bool centred) {
    TCorelOutput& out = this->out_;
    out.Call("CreateArtisticText", "1", 10000, 10000);
    if (!kScript) out.Call("ApplyUniformFillColor");
    out.Call("SetCharacterAttributes", 0, 0, font, CdrFontStyleCode(style & 1, style & 2),
             CorelSat(int64_t{c_.Shablon->Scale} * size * 10), 0, 0, 0, 0, 0, 1000, c_.OprFormat.Interline * 10,
             centred ? 2 : 1);
    out.Call("ApplyNoFill");
    CorelStoreColor(out, color, c_.Shablon->Addishen.CmykAdaptation);
    out.Call("ApplyUniformFillColor");
    out.Call("SaveStyleProp", name, -1, -1, 7);
    out.Call("DeleteObject");
  }

  void Clip(const TComExport& list, int i) {
    TCorelOutput& out = this->out_;
    const int64_t cw = int64_t{c_.Shablon->GetCellWidth()} * 1000, ch = int64_t{c_.Shablon->GetCellHeight()} * 1000;
    const int64_t X1 = list.GetX1(i), Y1 = list.GetY1(i);
    const TRect r = list.GetRect(i);
    out.Call("CreateRectangle", CorelSat(Y1), CorelSat(X1), CorelSat(Y1 - (r.bottom - r.top + 1) * ch),
             CorelSat(X1 + (r.right - r.left + 1) * cw));
    out.Call("SetOutlineMiscProperties", 0, 0, 2, 1, 1, 0, 0, 0);
    int32_t id = 0;
    out.KeepId("NNN", id);
    const int64_t ew = list.GetExtraWidth(i), eh = list.GetExtraHeight(i);
    const int x = CorelSat(X1 + ew), y = CorelSat(Y1 - eh);
    const int w = CorelSat(list.GetX2(i) * cw - 2 * ew), h = CorelSat(list.GetY2(i) * ch - 2 * eh);
    if ((list.GetKind(i) & 0x7F) == ceClipPicture)
      this->Picture(list.GetData(i), x, y, w, h, list.GetFlag(i));
    else
      StyledText(list.GetData(i), x, y, w, h, list.GetName(i), list.GetFlag(i), list.GetTextArg1(i),
                 list.GetTextArg2(i), list.GetTextFormat(i));
    out.PlaceInside("NNN", id, CorelSat(-r.left * cw), CorelSat(r.top * ch));
  }

  TCrossword& c_;
  Target& t_;
  int type_;
};

using TCrosswordCdrPlayer = TCrosswordCorelPlayer<TCdrPlayer, AutomationObject>;
using TCrosswordCscPlayer = TCrosswordCorelPlayer<TCscPlayer, Lines>;

}  // namespace

bool TCrossword::DiffersFromClueFormat(const TFormatParameters& f) const {
  const TFormatParameters& o = OprFormat;
  return f.FontName != o.FontName || f.Style != o.Style || f.Size != o.Size || f.Color.Color != o.Color.Color ||
         f.Color.Model != o.Color.Model || f.Interline != o.Interline;
}

void TCrossword::DefineCorelStyles(AutomationObject& document) {
  Shablon->CdrDefineStyles(document);
  TCrosswordCdrPlayer(*this, document, 0).CrosswordStyles();
}

void TCrossword::WriteCorelScriptStyles(Lines& lines) {
  Shablon->CscDefineStyles(lines);
  TCrosswordCscPlayer(*this, lines, 0).CrosswordStyles();
}

void TCrossword::CdrDefineSapperStyle(AutomationObject& document) { TCrosswordCdrPlayer(*this, document, 0).SapperStyle(); }
void TCrossword::CscDefineSapperStyle(Lines& lines) { TCrosswordCscPlayer(*this, lines, 0).SapperStyle(); }

void TCrossword::CdrDrawText(AutomationObject& document, const std::string& text, int X1, int Y1, int X2, int Y2,
                             const std::string& style, bool centred, int dx, int dy, const TFormatParameters& format,
                             bool setAttributes) {
  TCrosswordCdrPlayer(*this, document, 0).Text(text, X1, Y1, X2, Y2, style, centred, dx, dy, format, setAttributes);
}

void TCrossword::CscDrawText(Lines& lines, const std::string& text, int X1, int Y1, int X2, int Y2,
                             const std::string& style, bool centred, int dx, int dy, const TFormatParameters& format,
                             bool setAttributes) {
  TCrosswordCscPlayer(*this, lines, 0).Text(text, X1, Y1, X2, Y2, style, centred, dx, dy, format, setAttributes);
}

bool TCrossword::ExportCorelDraw(AutomationObject& document, int type) {
  const std::string label = Utf8ToCp1251("Экспорт в формате CDR. Шаблон...");
  Progress& progress = GetProgress();
  progress.Start(label, 1);
  bool ok = true;
  try {
    TComExport list;
    BuildPictureExport(list, type);
    TCrosswordCdrPlayer(*this, document, type).PlayList(list, &progress, label);
  } catch (...) {
    ok = false;
    ShowError(Utf8ToCp1251("OLE-ошибка!"));
  }
  progress.Finish();
  return ok;
}

void TCrossword::ExportCorelScript(Lines& lines, int type) {
  TComExport list;
  BuildPictureExport(list, type);
  TCrosswordCscPlayer(*this, lines, type).PlayList(list, nullptr, {});
}
