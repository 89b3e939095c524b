// Metafile bytes: telling the formats apart, and little-endian reading and writing within bounds.
#include <cstring>

#include "platform/EmfFormat.h"

// ---------------------------------------------------------------------------------------------------
// Format detection

MetafileFormat DetectMetafileFormat(std::string_view b) {
  ByteReader r(b);
  if (r.Has(0, 44) && r.U32(0) == 1 && r.U32(40) == 0x464D4520) return MetafileFormat::Emf;
  if (r.Has(0, 4) && r.U32(0) == 0x9AC6CDD7u) return MetafileFormat::Wmf;
  if (r.Has(0, 18) && (r.U16(0) == 1 || r.U16(0) == 2) && r.U16(2) == 9) return MetafileFormat::Wmf;
  return MetafileFormat::None;
}

// ---------------------------------------------------------------------------------------------------
// Bytes

void ByteWriter::F32(float f) {
  uint32_t u;
  std::memcpy(&u, &f, 4);
  U32(u);
}

void ByteWriter::PatchU32(size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) buf[at + i] = char((v >> (8 * i)) & 0xFF);
}

void ByteWriter::PatchU16(size_t at, uint32_t v) {
  buf[at] = char(v & 0xFF);
  buf[at + 1] = char((v >> 8) & 0xFF);
}

uint8_t ByteReader::U8(size_t off) const {
  if (!Has(off, 1)) { failed_ = true; return 0; }
  return uint8_t(d_[off]);
}

uint16_t ByteReader::U16(size_t off) const {
  if (!Has(off, 2)) { failed_ = true; return 0; }
  return uint16_t(uint8_t(d_[off]) | (uint8_t(d_[off + 1]) << 8));
}

uint32_t ByteReader::U32(size_t off) const {
  if (!Has(off, 4)) { failed_ = true; return 0; }
  return uint32_t(uint8_t(d_[off])) | (uint32_t(uint8_t(d_[off + 1])) << 8) |
         (uint32_t(uint8_t(d_[off + 2])) << 16) | (uint32_t(uint8_t(d_[off + 3])) << 24);
}

float ByteReader::F32(size_t off) const {
  uint32_t u = U32(off);
  float f;
  std::memcpy(&f, &u, 4);
  return f;
}

std::string_view ByteReader::Sub(size_t off, size_t n) const {
  if (!Has(off, n)) { failed_ = true; return {}; }
  return d_.substr(off, n);
}
