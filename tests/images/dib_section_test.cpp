// The 24-bit bitmap in memory and the JPEG writer fed from it.
#include <gtest/gtest.h>

#include <QImage>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "images/dib_section.h"
#include "platform/picture.h"
#include "platform/textfile.h"

namespace fs = std::filesystem;

namespace {

// A picture whose pixel (x, y) has red 10x + y, green 20 + y, blue 200 - x (all
// within 0..255 for the small sizes used here).
platform::Picture Motif(int w, int h) {
  // The modulo operations keep each channel within 0..255. Attendu must use the same formulas.
  QImage img(w, h, QImage::Format_RGB32);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) img.setPixel(x, y, qRgb((10 * x + y) % 256, 20 + y % 200, 200 - x % 200));
  return platform::Picture::fromQImage(img);
}

platform::Colour Attendu(int x, int y) {
  // Packs red into the low byte, green next and blue above it, the 0xBBGGRR order Pixel returns.
  // For example (0, 2) is red 2, green 22, blue 200.
  const unsigned r = (10 * x + y) % 256, g = 20 + y % 200, b = 200 - x % 200;
  return r | (g << 8) | (b << 16);
}

class TempFolder {
 public:
  TempFolder() {
    std::string tmpl = (fs::temp_directory_path() / "qv_dib_XXXXXX").string();
    // mkdtemp fills in the XXXXXX in the string's own buffer and returns null on failure, which
    // leaves dir_ empty so ok() reports it.
    dir_ = mkdtemp(tmpl.data()) ? tmpl : std::string();
  }
  ~TempFolder() {
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    if (!dir_.empty()) fs::remove_all(dir_, ec);
  }
  std::string path(const std::string& name) const { return dir_ + "/" + name; }
  bool ok() const { return !dir_.empty(); }

 private:
  std::string dir_;
};

// Row sizes worked out by hand: width x 3 rounded up to a multiple of 4.
struct RowCase {
  int width;
  int bytesPerLine;
  int pad;
};
// Width 1 needs 3 bytes, rounded up to 4, so there is one pad byte. 101 x 3 = 303 rounds up to
// 304.
const RowCase kRows[] = {
    {101, 304, 1},   // 303 -> 304
    {4, 12, 0},      // 12, no padding
    {1, 4, 1},       // 3 -> 4
    {2, 8, 2},       // 6 -> 8
    {3, 12, 3},      // 9 -> 12
    {1200, 3600, 0},
};

}  // namespace

TEST(DibSection, RowSizeAndPadding) {
  for (const RowCase& c : kRows) {
    aDIBSection dib;
    // Three rows each, so biSizeImage is bytesPerLine x 3, for example 304 x 3 = 912 for width
    // 101.
    ASSERT_TRUE(dib.Create(c.width, 3)) << c.width;
    EXPECT_EQ(dib.BytesPerScanLine(), c.bytesPerLine) << c.width;
    EXPECT_EQ(DIBPadBytes(c.width), c.pad) << c.width;
    EXPECT_EQ(dib.Header().biSizeImage, static_cast<std::uint32_t>(c.bytesPerLine * 3)) << c.width;
  }
  // DIBPadBytes gives 0 for a zero or negative width.
  EXPECT_EQ(DIBPadBytes(0), 0);
  EXPECT_EQ(DIBPadBytes(-5), 0);
}

TEST(DibSection, CreateFillsTheHeader) {
  aDIBSection dib;
  ASSERT_TRUE(dib.Create(7, 5));
  const BitmapInfoHeader& bi = dib.Header();
  // 40 is the header's own size in bytes. Then come 24 bits a pixel, no compression and no colour
  // table.
  EXPECT_EQ(bi.biSize, 40u);
  EXPECT_EQ(bi.biWidth, 7);
  EXPECT_EQ(bi.biHeight, 5);
  EXPECT_EQ(bi.biPlanes, 1);
  EXPECT_EQ(bi.biBitCount, 24);
  EXPECT_EQ(bi.biCompression, 0u);
  // Width 7 needs 21 bytes, rounded up to 24, and 5 rows give 120.
  EXPECT_EQ(bi.biSizeImage, 24u * 5u);   // 21 -> 24 bytes a row
  EXPECT_EQ(bi.biXPelsPerMeter, 0);
  EXPECT_EQ(bi.biClrUsed, 0u);
  ASSERT_NE(dib.DIBSectionBitsPtr(), nullptr);
  // Pixel (6, 4), the last one, is 0 because a fresh bitmap starts black.
  EXPECT_EQ(dib.Pixel(6, 4), 0u);   // a new bitmap is black
}

TEST(DibSection, BadSizesGiveAnEmptyObject) {
  aDIBSection dib;
  ASSERT_TRUE(dib.Create(4, 4));
  // A failed Create also drops the 4 x 4 bitmap made before it, leaving every size at 0 and no
  // bits.
  EXPECT_FALSE(dib.Create(0, 4));
  EXPECT_EQ(dib.Width(), 0);
  EXPECT_EQ(dib.DIBSectionBitsPtr(), nullptr);
  EXPECT_FALSE(dib.Create(4, -1));
  // 40000 x 40000 x 3 bytes is above 2^31 - 1.
  EXPECT_FALSE(dib.Create(40000, 40000));
  EXPECT_EQ(dib.Height(), 0);
  EXPECT_EQ(dib.BytesPerScanLine(), 0);
}

TEST(DibSection, ClearUpOnAnEmptyObjectLeavesEverythingZero) {
  aDIBSection dib;
  // ClearUp on a never-created object keeps all sizes at 0, and ToPicture gives a null picture.
  dib.ClearUp();
  EXPECT_EQ(dib.Width(), 0);
  EXPECT_EQ(dib.Height(), 0);
  EXPECT_EQ(dib.BytesPerScanLine(), 0);
  EXPECT_EQ(dib.DIBSectionBitsPtr(), nullptr);
  EXPECT_EQ(dib.Header().biSizeImage, 0u);
  EXPECT_TRUE(dib.ToPicture().isNull());
}

TEST(DibSection, PictureRowsAreStoredBottomUpInBlueGreenRed) {
  const platform::Picture pic = Motif(5, 3);
  aDIBSection dib;
  dib.CreateFromPicture(pic);
  ASSERT_EQ(dib.Width(), 5);
  ASSERT_EQ(dib.Height(), 3);
  // 5 pixels take 15 bytes, padded to 16.
  ASSERT_EQ(dib.BytesPerScanLine(), 16);
  const unsigned char* bits = dib.DIBSectionBitsPtr();
  ASSERT_NE(bits, nullptr);
  // First bytes in memory: pixel (0, 2), the bottom-left one.
  const platform::Colour bas = Attendu(0, 2);
  EXPECT_EQ(bits[0], (bas >> 16) & 0xFF);   // blue
  EXPECT_EQ(bits[1], (bas >> 8) & 0xFF);    // green
  EXPECT_EQ(bits[2], bas & 0xFF);           // red
  // The last row in memory is the top row: pixel (4, 0) at 2 x 16 + 12.
  const platform::Colour haut = Attendu(4, 0);
  // Memory row 2 is picture row 0, so offset 2 x 16 + 4 x 3 = 44 holds the blue of the top-right
  // pixel and offset 46 its red.
  EXPECT_EQ(bits[32 + 12], (haut >> 16) & 0xFF);
  EXPECT_EQ(bits[32 + 14], haut & 0xFF);
  // The padding byte of each row stays 0.
  for (int row = 0; row < 3; ++row) EXPECT_EQ(bits[row * 16 + 15], 0) << row;
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x) EXPECT_EQ(dib.Pixel(x, y), Attendu(x, y)) << x << "," << y;
  // Outside the bitmap Pixel returns 0xFFFFFFFF, which no 24-bit colour can equal.
  EXPECT_EQ(dib.Pixel(5, 0), 0xFFFFFFFFu);
  EXPECT_EQ(dib.Pixel(0, -1), 0xFFFFFFFFu);
}

TEST(DibSection, PictureRoundTrip) {
  const platform::Picture pic = Motif(13, 9);
  aDIBSection dib;
  dib.CreateFromPicture(pic);
  // 13 pixels take 39 bytes padded to 40, so the round trip also passes through padded rows.
  const platform::Picture back = dib.ToPicture();
  ASSERT_EQ(back.widthPixels(), 13);
  ASSERT_EQ(back.heightPixels(), 9);
  for (int y = 0; y < 9; ++y)
    for (int x = 0; x < 13; ++x) EXPECT_EQ(back.pixel(x, y), pic.pixel(x, y));
}

TEST(DibSection, SetPixelWritesTheRightBytes) {
  aDIBSection dib;
  ASSERT_TRUE(dib.Create(2, 2));
  dib.SetPixel(1, 0, 0x123456);   // &HBBGGRR: red 0x56, green 0x34, blue 0x12
  // Width 2 takes 6 bytes padded to 8. Rows are stored bottom-up, so y = 0 of a 2-row bitmap is
  // the second row in memory, and x = 1 starts at byte 3.
  const unsigned char* top = dib.DIBSectionBitsPtr() + dib.BytesPerScanLine();   // row of y = 0
  EXPECT_EQ(top[3], 0x12);
  EXPECT_EQ(top[4], 0x34);
  EXPECT_EQ(top[5], 0x56);
  EXPECT_EQ(dib.Pixel(1, 0), 0x123456u);
  // Writes outside the bitmap are ignored, so both pixels of column 0 stay black.
  dib.SetPixel(2, 0, 0xFFFFFF);   // outside: nothing
  dib.SetPixel(-1, 1, 0xFFFFFF);
  EXPECT_EQ(dib.Pixel(0, 0), 0u);
  EXPECT_EQ(dib.Pixel(0, 1), 0u);
}

TEST(DibSection, BltWithNegativeSizesCopiesTheWholeBitmapSize) {
  const platform::Picture src = Motif(6, 6);
  aDIBSection dib;
  ASSERT_TRUE(dib.Create(3, 2));
  // Negative width and height take the bitmap's own 3 x 2 size, copied from source (2, 1), so dib
  // pixel (x, y) holds source (x + 2, y + 1).
  dib.LoadPictureBlt(src, 2, 1, -1, -1, 0x00CC0020);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) EXPECT_EQ(dib.Pixel(x, y), Attendu(x + 2, y + 1)) << x << "," << y;
}

TEST(DibSection, BltOutsideTheSourceLeavesThoseBytes) {
  const platform::Picture src = Motif(4, 4);
  aDIBSection dib;
  ASSERT_TRUE(dib.Create(3, 3));
  // From (2, 2) a 4 x 4 source has only a 2 x 2 block, so the rest of the 3 x 3 bitmap keeps its
  // zeros.
  dib.LoadPictureBlt(src, 2, 2, -1, -1, 0x00CC0020);
  EXPECT_EQ(dib.Pixel(0, 0), Attendu(2, 2));
  EXPECT_EQ(dib.Pixel(1, 1), Attendu(3, 3));
  EXPECT_EQ(dib.Pixel(2, 0), 0u);   // source column 4 does not exist
  EXPECT_EQ(dib.Pixel(0, 2), 0u);   // source row 4 does not exist
  // A rectangle starting left of and above the source.
  aDIBSection autre;
  ASSERT_TRUE(autre.Create(3, 3));
  // Start (-1, -2), width 2 and the bitmap's height of 3: dib (x, y) reads source (x + 1 - 2, y -
  // 2)... rather dib (x, y) reads source (x - 1, y - 2), so only dib (1, 2) lands on source (0,
  // 0).
  autre.LoadPictureBlt(src, -1, -2, 2, -1, 0x00CC0020);
  EXPECT_EQ(autre.Pixel(0, 2), 0u);
  EXPECT_EQ(autre.Pixel(1, 2), Attendu(0, 0));
  EXPECT_EQ(autre.Pixel(2, 2), 0u);   // width 2: column 2 not copied
}

TEST(DibSection, EmptyPictureLeavesTheBitmapUnchanged) {
  aDIBSection dib;
  dib.CreateFromPicture(Motif(2, 2));
  // A null picture leaves the earlier 2 x 2 bitmap and its pixels in place.
  dib.CreateFromPicture(platform::Picture());
  EXPECT_EQ(dib.Width(), 2);
  EXPECT_EQ(dib.Pixel(1, 1), Attendu(1, 1));
}

TEST(DibSection, JpegDecodesToTheSameSizeAndNearColours) {
  TempFolder t;
  ASSERT_TRUE(t.ok());
  // A smooth picture: JPEG at quality 100 keeps each colour within a few levels.
  QImage img(101, 37, QImage::Format_RGB32);
  for (int y = 0; y < 37; ++y)
    for (int x = 0; x < 101; ++x) img.setPixel(x, y, qRgb(2 * x, 60 + 3 * y, 180));
  aDIBSection dib;
  dib.CreateFromPicture(platform::Picture::fromQImage(img));
  const std::string out = t.path("sortie.jpg");
  std::string error;
  // Quality 100. On failure the error text is printed with the assertion.
  ASSERT_TRUE(Ecrit_JPEG(dib, out, 100, &error)) << error;
  std::string bytes;
  ASSERT_TRUE(platform::readBytes(out, &bytes));
  ASSERT_GE(bytes.size(), 2u);
  EXPECT_EQ(static_cast<unsigned char>(bytes[0]), 0xFF);   // JPEG start of image
  EXPECT_EQ(static_cast<unsigned char>(bytes[1]), 0xD8);
  const platform::Picture back = platform::Picture::load(out);
  ASSERT_EQ(back.widthPixels(), 101);
  ASSERT_EQ(back.heightPixels(), 37);
  // pire holds the largest difference over every pixel and channel between the decoded file and
  // the bitmap, allowed up to 6 levels.
  int pire = 0;
  for (int y = 0; y < 37; ++y)
    for (int x = 0; x < 101; ++x) {
      const platform::Colour a = back.pixel(x, y), b = dib.Pixel(x, y);
      // s = 0, 8 and 16 pick red, green and blue out of the packed colour.
      for (int s = 0; s < 24; s += 8)
        pire = std::max(pire, std::abs(static_cast<int>((a >> s) & 0xFF) - static_cast<int>((b >> s) & 0xFF)));
    }
  EXPECT_LE(pire, 6);
}

TEST(DibSection, JpegOfAnEmptyBitmapOrIntoAMissingFolderFails) {
  TempFolder t;
  ASSERT_TRUE(t.ok());
  aDIBSection vide;
  std::string error;
  // An empty bitmap fails with a message naming the file, and no file is created.
  EXPECT_FALSE(Ecrit_JPEG(vide, t.path("a.jpg"), 100, &error));
  EXPECT_EQ(error, "Impossible d'enregistrer le fichier " + t.path("a.jpg") + " : aucune image à enregistrer");
  EXPECT_FALSE(platform::fileExists(t.path("a.jpg")));
  aDIBSection dib;
  dib.CreateFromPicture(Motif(3, 3));
  const std::string manque = t.path("absent/b.jpg");
  error.clear();
  // A missing folder also fails, with some error text, and writes nothing.
  EXPECT_FALSE(Ecrit_JPEG(dib, manque, 100, &error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(platform::fileExists(manque));
}
