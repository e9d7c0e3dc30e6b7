// ImageLibrary: IMGDLL.dll loaded at run time.
#include "editor/ImageLibrary.h"

#include <cstring>

#include "framework/WideFiles.h"

namespace {

// The longest path the ANSI readers take, without its end.
constexpr std::size_t kLongestAnsiPath = MAX_PATH - 1;

// `path` in the ANSI code page when the code page holds it exactly and it is short
// enough for the ANSI readers, else the ANSI form of its short (8.3) name when the system
// gives one that is; "" when neither serves.
std::string AnsiPathFor(const std::wstring& path) {
    std::string ansi;
    if (AnsiHoldsExactly(path, ansi) && ansi.size() <= kLongestAnsiPath) {
        return ansi;
    }
    const std::wstring longForm = FileSystemPath(path);
    const DWORD length = GetShortPathNameW(longForm.c_str(), nullptr, 0);
    if (length == 0) {
        return std::string();
    }
    std::wstring shortPath(length, L'\0');
    const DWORD written = GetShortPathNameW(longForm.c_str(), &shortPath[0], length);
    if (written == 0 || written >= length) {
        return std::string();
    }
    shortPath.resize(written);
    if (shortPath.compare(0, 4, L"\\\\?\\") == 0) {
        shortPath.erase(0, 4);
    }
    return AnsiHoldsExactly(shortPath, ansi) && ansi.size() <= kLongestAnsiPath ? ansi
                                                                                : std::string();
}

// The address of the call `name` of `module` as the pointer type of `target`.
template <typename Function>
bool Find(HMODULE module, const char* name, Function& target) {
    // The target is overwritten even when the call is not found, so a missing call leaves it null.
    target = reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module, name)));
    return target != nullptr;
}

}  // namespace

ImageLibrary& ImageLibrary::Instance() {
    // Built on the first call, so the library is loaded once and stays loaded until the static is
    // destroyed at program exit.
    static ImageLibrary library;
    return library;
}

ImageLibrary::ImageLibrary() : module(LoadLibraryA("IMGDLL.dll")) {
    if (module == nullptr) {
        return;
    }
    loaded = Find(module, "ImgDLLReadRGBFromGIF", readGIF) &&
             Find(module, "ImgDLLReadRGBFromJPG", readJPG) &&
             Find(module, "ImgDLLReadRGBFromTIFF", readTIFF) &&
             Find(module, "ImgDLLResizeRGB2", resize) &&
             Find(module, "ImgDLLRGBToHBITMAP", makeBitmap);
    // The PNG and BMP readers are optional: a library without them shows no thumbnail of
    // those two formats.
    Find(module, "ImgDLLReadRGBFromPNG", readPNG);
    Find(module, "ImgDLLReadRGBFromBMP", readBMP);
    // So is the reader by wide path; without it a path goes to the readers above in ANSI.
    Find(module, "ImgDLLReadRGBFromFileW", readFile);
}

ImageLibrary::~ImageLibrary() {
    if (module != nullptr) {
        FreeLibrary(module);
    }
}

ImageLibrary::Format ImageLibrary::FormatOf(const char* name) {
    const char* dot = name != nullptr ? std::strrchr(name, '.') : nullptr;
    if (dot == nullptr) {
        return kNoThumbnail;
    }
    struct Extension {
        const char* text;
        Format format;
    };
    static const Extension kExtensions[] = {
        {".gif", kGIF},  {".jpg", kJPEG},  {".jpe", kJPEG}, {".jpeg", kJPEG},
        {".tif", kTIFF}, {".tiff", kTIFF}, {".png", kPNG},  {".bmp", kBMP},
    };
    for (const Extension& extension : kExtensions) {
        if (lstrcmpiA(dot, extension.text) == 0) {
            return extension.format;
        }
    }
    return kNoThumbnail;
}

HGLOBAL ImageLibrary::Read(Format format, const char* path, unsigned* width,
                           unsigned* height) const {
    // This check lets the GIF, JPEG and TIFF cases call their pointers untested, since `loaded` is
    // true only when all three were found.
    if (!loaded) {
        return nullptr;
    }
    // Only the GIF reader takes this fourth argument; whatever it stores there is dropped.
    unsigned unused = 0;
    switch (format) {
        case kGIF:
            return readGIF(path, width, height, &unused);
        case kJPEG:
            return readJPG(path, width, height);
        case kTIFF:
            return readTIFF(path, width, height);
        case kPNG:
            return readPNG != nullptr ? readPNG(path, width, height) : nullptr;
        case kBMP:
            return readBMP != nullptr ? readBMP(path, width, height) : nullptr;
        default:
            return nullptr;
    }
}

HGLOBAL ImageLibrary::Read(Format format, const std::wstring& path, unsigned* width,
                           unsigned* height) const {
    if (!loaded || format == kNoThumbnail || path.empty()) {
        return nullptr;
    }
    if (readFile != nullptr) {
        return readFile(FileSystemPath(path).c_str(), width, height);
    }
    const std::string ansi = AnsiPathFor(path);
    return ansi.empty() ? nullptr : Read(format, ansi.c_str(), width, height);
}
