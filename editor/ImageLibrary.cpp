// ImageLibrary: IMGDLL.dll loaded at run time.
#include "editor/ImageLibrary.h"

#include <cstring>

namespace {

// The address of the call `name` of `module` as the pointer type of `target`.
template <typename Function>
bool Find(HMODULE module, const char* name, Function& target) {
    target = reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module, name)));
    return target != nullptr;
}

}  // namespace

ImageLibrary& ImageLibrary::Instance() {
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
    if (!loaded) {
        return nullptr;
    }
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
