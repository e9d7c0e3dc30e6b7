#ifndef TAVIK_EDITOR_IMAGELIBRARY_H
#define TAVIK_EDITOR_IMAGELIBRARY_H

#include <windows.h>

#include <string>

// ImageLibrary is IMGDLL.dll loaded at run time (beside the program or on the search path)
// with the calls the picture frames use. Without the library, or with one lacking a call,
// it is not Loaded() and no picture gets a thumbnail.
class ImageLibrary {
  public:
    using Reader = HGLOBAL(WINAPI*)(const char* path, unsigned* width, unsigned* height);
    using GifReader = HGLOBAL(WINAPI*)(const char* path, unsigned* width, unsigned* height,
                                       unsigned* unused);
    using WideReader = HGLOBAL(WINAPI*)(const wchar_t* path, unsigned* width, unsigned* height);
    using Resizer = int(WINAPI*)(const unsigned char* source, unsigned sourceWidth,
                                 unsigned sourceHeight, unsigned char* target, unsigned targetWidth,
                                 unsigned targetHeight);
    using BitmapMaker = HBITMAP(WINAPI*)(const unsigned char* pixels, unsigned width,
                                         unsigned height, int unused);

    // The picture formats with a thumbnail, told by the extension of the name.
    enum Format { kNoThumbnail, kGIF, kJPEG, kTIFF, kPNG, kBMP };

    // The process's one instance; loads the library on first use.
    static ImageLibrary& Instance();

    ImageLibrary(const ImageLibrary&) = delete;
    ImageLibrary& operator=(const ImageLibrary&) = delete;
    ~ImageLibrary();

    bool Loaded() const { return loaded; }
    // The format of `name` by its extension (the text from the last "."), in any case.
    static Format FormatOf(const char* name);
    // Reads the picture at `path` in `format`; null when it cannot be read.
    HGLOBAL Read(Format format, const char* path, unsigned* width, unsigned* height) const;
    // The same for a file named by its wide path (any path Windows accepts). A library
    // without the wide reader gets the path in the ANSI code page, or the short form of
    // one the code page cannot hold; null when neither names the file.
    HGLOBAL Read(Format format, const std::wstring& path, unsigned* width, unsigned* height) const;

    Resizer resize = nullptr;
    BitmapMaker makeBitmap = nullptr;

  private:
    ImageLibrary();

    HMODULE module = nullptr;
    bool loaded = false;
    GifReader readGIF = nullptr;
    Reader readJPG = nullptr;
    Reader readTIFF = nullptr;
    Reader readPNG = nullptr;
    Reader readBMP = nullptr;
    WideReader readFile = nullptr;
};

#endif
