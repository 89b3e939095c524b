#include "platform/Picture.h"


#include "platform/AtomicWrite.h"
#include "platform/Canvas.h"
#include "platform/Jpeg.h"
#include "platform/Metafile.h"

namespace {

uint32_t U32(std::string_view b, size_t at) {
  return static_cast<uint32_t>(static_cast<unsigned char>(b[at])) |
         (static_cast<uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8) |
         (static_cast<uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16) |
         (static_cast<uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24);
}

}  // namespace

TPicture::TPicture() = default;
TPicture::~TPicture() = default;
TPicture::TPicture(TPicture&&) noexcept = default;
TPicture& TPicture::operator=(TPicture&&) noexcept = default;

TPicture::TPicture(const TPicture& o)
    : kind_(o.kind_), bytes_(o.bytes_), mf_(o.mf_ ? std::make_unique<TMetafile>(*o.mf_) : nullptr), bmp_(o.bmp_),
      image_(o.image_) {}

TPicture& TPicture::operator=(const TPicture& o) {
  if (this != &o) {
    TPicture copy(o);
    *this = std::move(copy);
  }
  return *this;
}

PictureKind TPicture::DetectKind(std::string_view b) {
  if (b.size() >= 2 && b[0] == 'B' && b[1] == 'M') return PictureKind::Bitmap;
  if (LooksLikeJpeg(b)) return PictureKind::Jpeg;
  if (b.size() >= 44 && U32(b, 0) == 1 && U32(b, 40) == 0x464D4520u) return PictureKind::Metafile;
  if (b.size() >= 4 && U32(b, 0) == 0x9AC6CDD7u) return PictureKind::Metafile;
  if (b.size() >= 18) {
    uint32_t type = static_cast<unsigned char>(b[0]) | static_cast<unsigned char>(b[1]) << 8;
    uint32_t hsize = static_cast<unsigned char>(b[2]) | static_cast<unsigned char>(b[3]) << 8;
    if ((type == 1 || type == 2) && hsize == 9) return PictureKind::Metafile;
  }
  return PictureKind::None;
}

PictureKind TPicture::KindFromExtension(std::string_view ext) {
  if (!ext.empty() && ext[0] == '.') ext.remove_prefix(1);
  std::string up;
  for (char c : ext) up += static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
  if (up == "EMF" || up == "WMF") return PictureKind::Metafile;
  if (up == "BMP") return PictureKind::Bitmap;
  if (up == "JPG" || up == "JPEG") return PictureKind::Jpeg;
  return PictureKind::None;
}

void TPicture::Clear() {
  kind_ = PictureKind::None;
  bytes_.clear();
  mf_.reset();
  bmp_ = TBitmap();
  image_ = QImage();
}

bool TPicture::LoadFromBytes(std::string_view bytes) { return LoadFromBytes(DetectKind(bytes), bytes); }

bool TPicture::LoadFromBytes(PictureKind kind, std::string_view bytes) {
  Clear();
  if (kind == PictureKind::None || DetectKind(bytes) != kind) return false;
  switch (kind) {
    case PictureKind::Metafile: {
      auto mf = std::make_unique<TMetafile>();
      if (!mf->LoadFromBytes(bytes)) return false;
      mf_ = std::move(mf);
      break;
    }
    case PictureKind::Bitmap: {
      TBitmap b;
      if (!b.LoadFromBytes(bytes)) return false;
      image_ = b.ToImage();
      bmp_ = std::move(b);
      break;
    }
    case PictureKind::Jpeg: {
      QImage img;
      if (!DecodeJpeg(bytes, img)) return false;
      image_ = std::move(img);
      break;
    }
    case PictureKind::None: return false;
  }
  kind_ = kind;
  bytes_.assign(bytes.data(), bytes.size());
  return true;
}

bool TPicture::LoadFromFile(const std::filesystem::path& path) {
  std::string bytes;
  if (!ReadWholeFile(path, bytes)) {
    Clear();
    return false;
  }
  return LoadFromBytes(bytes);
}

bool TPicture::LoadFromFile(const std::filesystem::path& path, PictureKind kind) {
  std::string bytes;
  if (!ReadWholeFile(path, bytes)) {
    Clear();
    return false;
  }
  return LoadFromBytes(kind, bytes);
}

void TPicture::SetMetafile(const TMetafile& mf) {
  Clear();
  mf_ = std::make_unique<TMetafile>(mf);
  bytes_ = mf.SaveToBytes();
  kind_ = PictureKind::Metafile;
}

void TPicture::SetBitmap(const TBitmap& bmp) {
  Clear();
  if (bmp.IsEmpty()) return;
  bmp_ = bmp;
  image_ = bmp.ToImage();
  bytes_ = bmp.SaveToBytes();
  kind_ = PictureKind::Bitmap;
}

void TPicture::SetJpeg(const QImage& img, int quality) {
  Clear();
  std::string bytes = EncodeJpeg(img, quality);
  if (bytes.empty()) return;
  LoadFromBytes(PictureKind::Jpeg, bytes);
}

TPicture TPicture::Blank(PictureKind kind, int width, int height) {
  TPicture p;
  width = std::max(0, width);
  height = std::max(0, height);
  switch (kind) {
    case PictureKind::Metafile: p.SetMetafile(TMetafile(width, height)); break;
    case PictureKind::Bitmap: p.SetBitmap(TBitmap(width, height, 24)); break;
    case PictureKind::Jpeg:
      if (width > 0 && height > 0) {
        QImage img(width, height, QImage::Format_RGB32);
        img.fill(Qt::white);
        p.SetJpeg(img);
      }
      break;
    case PictureKind::None: break;
  }
  return p;
}

int TPicture::Width() const {
  if (mf_) return mf_->Width();
  return image_.width();
}

int TPicture::Height() const {
  if (mf_) return mf_->Height();
  return image_.height();
}

bool TPicture::SaveToFile(const std::filesystem::path& path) const {
  if (IsEmpty()) return false;
  return AtomicWriteFile(path, bytes_);
}

void TPicture::Draw(Canvas& c, const TRect& r) const {
  if (mf_)
    mf_->Play(c, r);
  else if (!image_.isNull())
    c.StretchDrawImage(r, image_);
}
