#ifndef TAVIK_IMGDLL_IMGDLL_H
#define TAVIK_IMGDLL_IMGDLL_H

// IMGDLL.dll: reads pictures into 24-bit pixel buffers, scales them and makes bitmaps, over
// the Windows Imaging Component. Every call uses the standard calling convention and is
// exported under its plain name (imgdll.def), so that programs may load the library at run
// time and look the calls up with GetProcAddress.
//
// Pixel buffers hold width x height pixels of 3 bytes (blue, green, red), row after row
// from the top, without padding. A reader returns a movable global memory handle holding
// such a buffer, or null when the file cannot be read (missing, not a picture the
// component decodes, 0 pixels wide or high, or larger than kImgDllMaxPixels); the caller
// unlocks and frees it. Transparent pixels come out as white.

#include <windows.h>

// The largest picture a reader accepts: 40 million pixels (120 MB of pixels), and at most
// kImgDllMaxSide pixels on a side.
constexpr unsigned long long kImgDllMaxPixels = 40000000ULL;
constexpr unsigned kImgDllMaxSide = 30000;

extern "C" {

// The fourth argument of the GIF reader is kept for its callers and set to 0.
HGLOBAL WINAPI ImgDLLReadRGBFromGIF(const char* path, unsigned* width, unsigned* height,
                                    unsigned* unused);
HGLOBAL WINAPI ImgDLLReadRGBFromJPG(const char* path, unsigned* width, unsigned* height);
HGLOBAL WINAPI ImgDLLReadRGBFromTIFF(const char* path, unsigned* width, unsigned* height);
HGLOBAL WINAPI ImgDLLReadRGBFromPNG(const char* path, unsigned* width, unsigned* height);
HGLOBAL WINAPI ImgDLLReadRGBFromBMP(const char* path, unsigned* width, unsigned* height);
// Reads a picture of any of these formats (told by its contents) named by a wide-character
// path, which may be any path Windows accepts: a name the ANSI code page cannot hold, or a
// path past 260 characters in its "\\?\" form.
HGLOBAL WINAPI ImgDLLReadRGBFromFileW(const wchar_t* path, unsigned* width, unsigned* height);

// Scales `source` (sourceWidth x sourceHeight) into the caller's `target` buffer of
// targetWidth x targetHeight pixels: each target pixel is the average of the source pixels
// it covers (or the nearest one when enlarging). Returns 1, or 0 when a size is 0 or a
// buffer null.
int WINAPI ImgDLLResizeRGB2(const unsigned char* source, unsigned sourceWidth,
                            unsigned sourceHeight, unsigned char* target, unsigned targetWidth,
                            unsigned targetHeight);

// A 24-bit device-independent bitmap of the pixels, which a static control can show; the
// caller owns it. Null when a size is 0 or the pixels are null. The last argument is 0.
HBITMAP WINAPI ImgDLLRGBToHBITMAP(const unsigned char* pixels, unsigned width, unsigned height,
                                  int unused);
}

#endif
