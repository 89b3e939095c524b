#pragma once
// A picture: a metafile (EMF/WMF), a bitmap (BMP) or a JPEG image. A loaded picture keeps the bytes it
// was read from and writes them back unchanged (Bytes(), SaveToFile); a picture made in memory has the
// stream of its own format (EMF or placeable WMF by the metafile's Enhanced(), BMP, JPEG at the quality
// given). Drawn stretched onto a Canvas: a metafile plays into the rectangle, a raster image is
// stretch-drawn.
#include <QImage>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/Bitmap.h"
#include "platform/Geometry.h"

class Canvas;
class TMetafile;

enum class PictureKind { None = -1, Metafile = 0, Bitmap = 1, Jpeg = 2 };

class TPicture {
 public:
  static constexpr int kDefaultJpegQuality = 90;

  TPicture();
  ~TPicture();
  TPicture(const TPicture& other);
  TPicture& operator=(const TPicture& other);
  TPicture(TPicture&&) noexcept;
  TPicture& operator=(TPicture&&) noexcept;

  // The kind the bytes are by their signature ("BM", FF D8 FF, an EMF header, a placeable or plain WMF
  // header); None when they are none of these.
  static PictureKind DetectKind(std::string_view bytes);
  // The kind an extension names, case-insensitive, dot optional: EMF/WMF, BMP, JPG/JPEG; None otherwise.
  static PictureKind KindFromExtension(std::string_view ext);

  // Loads by signature; false (and the picture left empty) when the bytes are no picture or malformed.
  bool LoadFromBytes(std::string_view bytes);
  // Loads as that kind only: false when the bytes are not a picture of it.
  bool LoadFromBytes(PictureKind kind, std::string_view bytes);
  bool LoadFromFile(const std::filesystem::path& path);
  bool LoadFromFile(const std::filesystem::path& path, PictureKind kind);

  void SetMetafile(const TMetafile& mf);
  void SetBitmap(const TBitmap& bmp);
  void SetJpeg(const QImage& img, int quality = kDefaultJpegQuality);
  // An empty picture of a kind and size: a metafile with no drawing, a white 24-bit bitmap, a white JPEG.
  static TPicture Blank(PictureKind kind, int width, int height);

  void Clear();
  bool IsEmpty() const { return kind_ == PictureKind::None; }
  PictureKind Kind() const { return kind_; }
  int Width() const;
  int Height() const;

  // The stream of the picture (original bytes when loaded).
  const std::string& Bytes() const { return bytes_; }
  bool SaveToFile(const std::filesystem::path& path) const;

  // Metafile pictures: the metafile; nullptr for the others.
  const TMetafile* Metafile() const { return mf_.get(); }
  // Bitmap pictures: the bitmap with its palette; nullptr for the others.
  const TBitmap* Bitmap() const { return kind_ == PictureKind::Bitmap ? &bmp_ : nullptr; }
  // Raster pictures: the decoded image; a null image for metafiles.
  const QImage& Image() const { return image_; }

  void Draw(Canvas& c, const TRect& r) const;

 private:
  PictureKind kind_ = PictureKind::None;
  std::string bytes_;
  std::unique_ptr<TMetafile> mf_;
  TBitmap bmp_;
  QImage image_;
};
