#include "export/ExportGraphic.h"

#include <QImage>
#include <QPainter>

#include "crosswords/Crossword.h"
#include "platform/Automation.h"
#include "platform/Bitmap.h"
#include "platform/Codepage.h"
#include "platform/Jpeg.h"
#include "platform/Metafile.h"
#include "platform/Numbers.h"
#include "platform/Paths.h"
#include "platform/QtCanvas.h"
#include "settings/GlobalOption.h"
#include "settings/Services.h"
#include "settings/TextUtils.h"
#include "templates/Shablon.h"
#include "templates/ShablonExport.h"

namespace {

void WriteFailed(const std::string& fileName) { ShowError(Utf8ToCp1251("Ошибка записи в файл ") + fileName); }

bool DrawMetafile(const TGraphicDrawing& d, TMetafile& mf) {
  if (d.metafile) d.metafile(mf);
  // One pixel is 0.1 mm.
  mf.SetMMWidth(10 * mf.Width());
  mf.SetMMHeight(10 * mf.Height());
  return true;
}

void SavePicturesBeside(const TGraphicDrawing& d, const std::string& fileName) {
  if (d.shablon) SaveEmbeddedPictures(*d.shablon, ExtractFilePath(fileName));
}

// The metafile stretched over a bitmap three times its size; null when that size is beyond what a
// bitmap may hold.
QImage TripleImage(const TMetafile& mf) {
  const int64_t w = 3LL * mf.Width(), h = 3LL * mf.Height();
  if (w <= 0 || h <= 0 || w > TBitmap::kMaxSide || h > TBitmap::kMaxSide || w * h > TBitmap::kMaxPixels) return {};
  QImage img(static_cast<int>(w), static_cast<int>(h), QImage::Format_RGB32);
  if (img.isNull()) return {};
  img.fill(Qt::white);
  // The resolution that gives the bitmap the metafile's physical size (MMWidth in 0.01 mm), so that a
  // document places both at the same size.
  if (mf.MMWidth() > 0 && mf.MMHeight() > 0) {
    img.setDotsPerMeterX(static_cast<int>(RoundHalfEven(100000.0 * static_cast<double>(w) / mf.MMWidth())));
    img.setDotsPerMeterY(static_cast<int>(RoundHalfEven(100000.0 * static_cast<double>(h) / mf.MMHeight())));
  }
  QPainter p(&img);
  QtCanvas c(p);
  mf.Play(c, TRect{0, 0, static_cast<int>(w), static_cast<int>(h)});
  return img;
}

}  // namespace

std::vector<std::string> CorelScriptFrame(int version, const std::vector<std::string>& drawing) {
  std::vector<std::string> lines;
  lines.push_back("WITHOBJECT \"" + CorelProgId(version) + "\"");
  lines.push_back(".FileNew");
  lines.insert(lines.end(), drawing.begin(), drawing.end());
  lines.push_back("END WITHOBJECT");
  lines.push_back(Utf8ToCp1251("MESSAGE \"ГОТОВО\""));
  return lines;
}

bool ExportGraphicFile(const TGraphicDrawing& d, const std::string& fileName, int version, int format) {
  switch (format) {
    case gfWmf:
    case gfEmf: {
      TMetafile mf;
      DrawMetafile(d, mf);
      mf.SetEnhanced(format == gfEmf);
      if (!WriteStringToFile(fileName, mf.SaveToBytes())) return false;
      return true;
    }
    case gfCorelScript: {
      SavePicturesBeside(d, fileName);
      std::vector<std::string> drawing;
      if (d.script) d.script(drawing);
      return WriteStringsToFile(fileName, CorelScriptFrame(version, drawing), true, d.scriptMessages);
    }
    case gfCorelDraw: {
      SavePicturesBeside(d, fileName);
      bool drawn = true;
      try {
        std::unique_ptr<AutomationObject> obj = CreateOleObject(CorelProgId(version));
        obj->Call("FileNew");
        // An incomplete drawing is still saved as far as it got, and reported as a failure.
        if (d.corel) drawn = d.corel(*obj);
        obj->Call("FileSave", fileName, 10, 0, 0, 0);
        obj->Call("FileClose", -1);
      } catch (...) {
        ShowError(Utf8ToCp1251("Ошибка OLE-соединения!"));
        return false;
      }
      return drawn;
    }
    case gfBmp:
    case gfJpeg: {
      TMetafile mf;
      DrawMetafile(d, mf);
      const QImage img = TripleImage(mf);
      if (img.isNull()) {
        WriteFailed(fileName);
        return false;
      }
      std::string bytes;
      if (format == gfBmp) {
        bytes = TBitmap::FromImage(img).WithBitCount(16).SaveToBytes();
      } else {
        // JPEG keeps what the 16-bit bitmap holds: five bits a channel.
        const QImage reduced = TBitmap::FromImage(img).WithBitCount(16).ToImage();
        bytes = EncodeJpeg(reduced, GlobalOption.JpegQuality);
      }
      if (bytes.empty()) {
        WriteFailed(fileName);
        return false;
      }
      return WriteStringToFile(fileName, bytes);
    }
    default:
      return false;
  }
}

int PictureTypeOfChoice(int choice) {
  static const int kTypes[8] = {-1, 1, 0, 2, 3, 4, 5, 6};
  return choice >= 0 && choice < 8 ? kTypes[choice] : -1;
}

namespace {
TGraphicDrawing ShablonDrawing(TShablon& s) {
  TGraphicDrawing d;
  d.metafile = [&s](TMetafile& mf) { s.DrawToMetafile(mf); };
  d.corel = [&s](AutomationObject& o) { return s.ExportToCorel(o); };
  d.script = [&s](std::vector<std::string>& lines) { s.ExportToCorelScript(lines); };
  d.shablon = &s;
  return d;
}
}  // namespace

bool ExportShablonGraphic(TShablon& shablon, const std::string& fileName, int version, int format) {
  TGraphicDrawing d = ShablonDrawing(shablon);
  d.scriptMessages = true;
  return ExportGraphicFile(d, fileName, version, format);
}

bool ExportCrosswordGraphic(TCrossword& crossword, const std::string& fileName, int choice, int version, int format) {
  TGraphicDrawing d;
  const int type = PictureTypeOfChoice(choice);
  if (type < 0 || !crossword.Shablon) {
    if (!crossword.Shablon) return false;
    d = ShablonDrawing(*crossword.Shablon);
  } else {
    d.metafile = [&crossword, type](TMetafile& mf) { crossword.DrawToMetafile(mf, type); };
    d.corel = [&crossword, type](AutomationObject& o) { return crossword.ExportCorelDraw(o, type); };
    d.script = [&crossword, type](std::vector<std::string>& lines) { crossword.ExportCorelScript(lines, type); };
    d.shablon = crossword.Shablon.get();
  }
  d.scriptMessages = crossword.ShowMessages;
  return ExportGraphicFile(d, fileName, version, format);
}
