// Tests of IMGDLL.dll through the editor's loader: every format read to its size and
// pixels, scaling, the bitmap, and the pictures it refuses.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>
#include <string>

#include "WinTestSupport.h"
#include "editor/ImageLibrary.h"
#include "framework/Handles.h"
#include "framework/WideFiles.h"

namespace {

// Joins the picture directory and the name, then turns every forward slash into a backslash, so
// "a/b" and "small.png" give a\b\small.png.
std::string Picture(const std::string& name) {
    std::string path = std::string(TAVIK_PICTURE_DIR) + "/" + name;
    for (char& c : path) {
        c = c == '/' ? '\\' : c;
    }
    return path;
}

// A read picture, its block freed at the end.
struct ReadResult {
    // The format comes from the bare name, the data from the full path. A failed read leaves both
    // block and pixels null, so a test must check pixels before it calls At(). The block stays
    // locked for the object's whole life, which keeps pixels valid until the destructor.
    explicit ReadResult(const std::string& name) {
        const ImageLibrary::Format format = ImageLibrary::FormatOf(name.c_str());
        block = ImageLibrary::Instance().Read(format, Picture(name).c_str(), &width, &height);
        if (block != nullptr) {
            pixels = static_cast<const unsigned char*>(GlobalLock(block));
        }
    }
    // The unlock matches the GlobalLock in the constructor and has to come before the free.
    ~ReadResult() {
        if (block != nullptr) {
            GlobalUnlock(block);
            GlobalFree(block);
        }
    }
    // A copy would unlock and free the same block a second time.
    ReadResult(const ReadResult&) = delete;
    ReadResult& operator=(const ReadResult&) = delete;

    // The pixel at (x, y) as an RGB() value.
    COLORREF At(unsigned x, unsigned y) const {
        // Rows follow each other without padding, top row first, three bytes a pixel in the order
        // blue, green, red. In a picture 50 wide, pixel (2, 1) starts at byte (1 * 50 + 2) * 3 =
        // 156.
        const unsigned char* p = pixels + (static_cast<std::size_t>(y) * width + x) * 3;
        return RGB(p[2], p[1], p[0]);
    }

    HGLOBAL block = nullptr;
    const unsigned char* pixels = nullptr;
    unsigned width = 0;
    unsigned height = 0;
};

// Each channel is compared on its own. With tolerance 24, a 255 matches 231 but not 230; with 0
// the colours must be equal.
bool Near(COLORREF a, COLORREF b, int tolerance) {
    return std::abs(GetRValue(a) - GetRValue(b)) <= tolerance &&
           std::abs(GetGValue(a) - GetGValue(b)) <= tolerance &&
           std::abs(GetBValue(a) - GetBValue(b)) <= tolerance;
}

TEST(ImgDll, ReadsEachFormatToItsSizeAndPixels) {
    ASSERT_TRUE(ImageLibrary::Instance().Loaded()) << "IMGDLL.dll beside the test";
    struct Case {
        const char* name;
        unsigned width;
        unsigned height;
        bool across;  // the two colours side by side (else one above the other)
        COLORREF first;
        COLORREF second;
        int tolerance;  // JPEG is lossy
    };
    // The two JPEG rows expect the same picture, so they differ only in the spelling of the
    // extension: lower case, and upper case with four letters.
    const Case cases[] = {
        {"wide.gif", 400, 200, true, RGB(255, 0, 0), RGB(0, 0, 255), 0},
        {"tall.jpg", 200, 400, false, RGB(0, 255, 0), RGB(255, 0, 0), 24},
        {"upper.JPEG", 200, 400, false, RGB(0, 255, 0), RGB(255, 0, 0), 24},
        {"small.png", 50, 40, true, RGB(255, 255, 0), RGB(0, 0, 0), 0},
        {"lzw.tif", 120, 80, true, RGB(0, 255, 255), RGB(255, 0, 255), 0},
        {"plain.tiff", 60, 30, false, RGB(255, 255, 255), RGB(0, 0, 255), 0},
        {"pic.bmp", 30, 20, true, RGB(128, 128, 128), RGB(0, 255, 0), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ReadResult read(c.name);
        // This ends the whole test, not just this case, because At() would read through a null
        // pointer.
        ASSERT_NE(read.pixels, nullptr);
        EXPECT_EQ(read.width, c.width);
        EXPECT_EQ(read.height, c.height);
        const unsigned w = c.width;
        const unsigned h = c.height;
        // Corners and centres of both halves.
        const unsigned firstPoints[][2] = {{0, 0},
                                           {c.across ? w / 4 : w / 2, c.across ? h / 2 : h / 4}};
        // For wide.gif (400 x 200, side by side) the first points are (0, 0) and (100, 100), the
        // second (399, 199) and (300, 100). For tall.jpg (200 x 400, stacked) the inner points are
        // (100, 100) and (100, 300). A mirrored or upside-down result puts the wrong colour at
        // these points.
        const unsigned secondPoints[][2] = {
            {w - 1, h - 1}, {c.across ? 3 * w / 4 : w / 2, c.across ? h / 2 : 3 * h / 4}};
        for (const auto& p : firstPoints) {
            EXPECT_TRUE(Near(read.At(p[0], p[1]), c.first, c.tolerance))
                << p[0] << "," << p[1] << ": " << std::hex << read.At(p[0], p[1]);
        }
        for (const auto& p : secondPoints) {
            EXPECT_TRUE(Near(read.At(p[0], p[1]), c.second, c.tolerance))
                << p[0] << "," << p[1] << ": " << std::hex << read.At(p[0], p[1]);
        }
    }
}

// A GIF whose header claims `width` x `height` pixels, with one tiny image block.
std::string GifClaiming(unsigned width, unsigned height) {
    std::string gif = "GIF89a";
    // Appends a 16-bit number low byte first, as GIF stores it: 40000 is 0x9C40 and becomes 40 9C.
    // Bits above the sixteenth are dropped.
    auto word = [&gif](unsigned value) {
        gif += static_cast<char>(value & 0xFF);
        gif += static_cast<char>((value >> 8) & 0xFF);
    };
    word(width);
    word(height);
    // The lengths are given explicitly because the bytes include zeros, at which a plain C string
    // would end.
    gif += std::string("\x80\x00\x00", 3);              // a global table of 2 colours
    gif += std::string("\x00\x00\x00\xff\xff\xff", 6);  // black, white
    gif += ',';
    word(0);
    word(0);
    // The image block claims the same size as the header, so both places agree on the false
    // dimensions.
    word(width);
    word(height);
    gif += '\0';
    gif += std::string("\x02\x02\x44\x01\x00", 5);  // LZW minimum 2, one data block
    gif += ';';
    return gif;
}

// The reader by wide path reads a picture under a name the ANSI code page cannot hold and
// one in a folder whose path passes 260 characters (in the long-path form).
TEST(ImgDll, ReadsAnyPathWindowsAcceptsByItsWidePath) {
    using WideReader = HGLOBAL(WINAPI*)(const wchar_t*, unsigned*, unsigned*);
    // Finds the DLL only if the process has loaded it already, and takes no reference, so nothing
    // is released at the end.
    HMODULE library = GetModuleHandleA("IMGDLL.dll");
    ASSERT_NE(library, nullptr);
    // GetProcAddress checks no signature, so WideReader has to match the export by hand.
    const WideReader read = reinterpret_cast<WideReader>(
        reinterpret_cast<void*>(GetProcAddress(library, "ImgDLLReadRGBFromFileW")));
    ASSERT_NE(read, nullptr);
    wintest::TemporaryFolder folder;
    std::wstring deep = WidenAnsi(folder.Path().c_str());
    // Each level adds 50 letters and a backslash, so six add 306 characters and pass 260 whatever
    // the length of the starting folder. Each folder must exist before the next is made inside it.
    for (int level = 0; level < 6; ++level) {
        deep += std::wstring(50, static_cast<wchar_t>(L'a' + level)) + L"\\";
        ASSERT_TRUE(CreateDirectoryW(FileSystemPath(deep).c_str(), nullptr));
    }
    const std::wstring source = WidenAnsi(Picture("small.png").c_str());
    const std::wstring japanese = WidenAnsi(folder.Path().c_str()) + L"\u5199\u771F.png";
    const std::wstring longPath = FileSystemPath(deep + L"\u5199\u771F.png");
    for (const std::wstring& path : {japanese, longPath}) {
        // The length is printed because it tells the short path from the long one in a failure
        // message.
        ASSERT_TRUE(CopyFileW(source.c_str(), path.c_str(), FALSE)) << path.size();
        unsigned width = 0;
        unsigned height = 0;
        const HGLOBAL block = read(path.c_str(), &width, &height);
        EXPECT_NE(block, nullptr) << path.size();
        EXPECT_EQ(width, 50u);
        EXPECT_EQ(height, 40u);
        GlobalFree(block);
    }
    // Starting from 1 shows that the reader itself sets the width to 0 when it refuses a null
    // path.
    unsigned width = 1;
    unsigned height = 1;
    EXPECT_EQ(read(nullptr, &width, &height), nullptr);
    EXPECT_EQ(width, 0u);
    EXPECT_EQ(read((japanese + L"x").c_str(), &width, &height), nullptr);
}

TEST(ImgDll, RefusesWhatItCannotOrMustNotRead) {
    wintest::TemporaryFolder folder;
    wintest::WriteFileBytes(folder.File("zero.gif"), GifClaiming(0, 0));
    // 40000 * 40000 * 3 is 4,800,000,000 bytes, which wraps in 32 bits to 505,032,704, far too
    // small a block for the pixels. The 8000 x 8000 picture needs 192,000,000 bytes, which fits,
    // so an overflow check alone would let it through.
    wintest::WriteFileBytes(folder.File("huge.gif"), GifClaiming(40000, 40000));
    wintest::WriteFileBytes(folder.File("large.gif"), GifClaiming(8000, 8000));
    struct Case {
        std::string path;
        const char* why;
    };
    const Case cases[] = {
        {Picture("missing.gif"), "missing file"},
        {Picture("empty.gif"), "empty file"},
        {Picture("text.gif"), "a text file named .gif"},
        {folder.File("zero.gif"), "0 x 0 pixels"},
        {folder.File("huge.gif"), "40,000 x 40,000 pixels (wraps 32 bits)"},
        {folder.File("large.gif"), "64 million pixels, above the bound"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // Nonzero starting values reveal a refusal that leaves the sizes unwritten.
        unsigned width = 7;
        unsigned height = 7;
        HGLOBAL block =
            ImageLibrary::Instance().Read(ImageLibrary::kGIF, c.path.c_str(), &width, &height);
        EXPECT_EQ(block, nullptr);
        EXPECT_EQ(width, 0u);
        EXPECT_EQ(height, 0u);
        if (block != nullptr) {
            GlobalFree(block);
        }
    }
}

TEST(ImgDll, ScalesByAveragingAndMakesABitmapOfThePixels) {
    const ImageLibrary& library = ImageLibrary::Instance();
    ASSERT_TRUE(library.Loaded());
    // 4 x 2 source: a red and a blue pixel pair on each row; halved across and down, then
    // enlarged back.
    const unsigned char source[] = {0, 0, 255, 0, 0, 255, 255, 0, 0, 255, 0, 0,
                                    0, 0, 255, 0, 0, 255, 255, 0, 0, 255, 0, 0};
    unsigned char half[2 * 1 * 3] = {};
    // Each target pixel covers a 2 x 2 square of one colour, so red (bytes 0 to 2) and blue (bytes
    // 3 to 5) must stay unmixed.
    ASSERT_EQ(library.resize(source, 4, 2, half, 2, 1), 1);
    EXPECT_EQ(half[0], 0);
    EXPECT_EQ(half[2], 255);
    EXPECT_EQ(half[3], 255);
    EXPECT_EQ(half[5], 0);
    unsigned char mixed[1 * 1 * 3] = {};
    ASSERT_EQ(library.resize(source, 4, 2, mixed, 1, 1), 1);
    // Four of the eight source pixels are blue, so the mean is 4 * 255 / 8 = 127.5, and the test
    // expects it rounded up.
    EXPECT_EQ(mixed[0], 128);  // blue and red averaged
    EXPECT_EQ(mixed[2], 128);
    unsigned char big[8 * 4 * 3] = {};
    ASSERT_EQ(library.resize(source, 4, 2, big, 8, 4), 1);
    EXPECT_EQ(big[(3 * 8 + 7) * 3], 255);  // bottom right stays blue
    // A zero in either the source or the target size must give 0.
    EXPECT_EQ(library.resize(source, 0, 2, big, 8, 4), 0);
    EXPECT_EQ(library.resize(source, 4, 2, big, 8, 0), 0);

    // A 3-pixel-wide bitmap needs padded rows; its pixels come out as given.
    const unsigned char odd[] = {0,   0,   255, 0, 255, 0, 255, 0,   0,
                                 255, 255, 255, 0, 0,   0, 128, 128, 128};
    // The input rows are 9 bytes with no gap, while a 24-bit bitmap row is padded to 12. Reading
    // the input with a 12-byte step would shift the colours of the second row.
    GdiObject<HBITMAP> bitmap(library.makeBitmap(odd, 3, 2, 0));
    ASSERT_NE(bitmap.Get(), nullptr);
    BITMAP info{};
    GetObjectA(bitmap.Get(), sizeof info, &info);
    EXPECT_EQ(info.bmWidth, 3);
    EXPECT_EQ(info.bmHeight, 2);
    OwnedDC dc(CreateCompatibleDC(nullptr));
    // Declared last, so it is destroyed before the DC and the bitmap; GDI does not delete a bitmap
    // that is still selected into a DC.
    SelectionGuard selected(dc.Get(), bitmap.Get());
    // Red first and blue third would show swapped channels, and the white pixel at (0, 1) would
    // show rows in the wrong order.
    EXPECT_EQ(GetPixel(dc.Get(), 0, 0), RGB(255, 0, 0));
    EXPECT_EQ(GetPixel(dc.Get(), 1, 0), RGB(0, 255, 0));
    EXPECT_EQ(GetPixel(dc.Get(), 2, 0), RGB(0, 0, 255));
    EXPECT_EQ(GetPixel(dc.Get(), 0, 1), RGB(255, 255, 255));
    EXPECT_EQ(GetPixel(dc.Get(), 2, 1), RGB(128, 128, 128));
    EXPECT_EQ(library.makeBitmap(odd, 0, 2, 0), nullptr);
}

}  // namespace
