// Measures a picture thumbnail under Wine: what the picture frames do (IMGDLL.dll reads
// the file into pixels, scales them to fit a 160 x 116 frame and makes the bitmap) against
// the imaging component decoding the same file alone. Medians of several runs.
//
//     thumbnail_bench.exe PICTURE.jpg [REPETITIONS]     (bench/run-thumbnail.sh runs it)

#include <wincodec.h>
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "bench/BenchTiming.h"
#include "editor/ImageLibrary.h"

namespace {

// The thumbnail as DisplayPicture makes it; false when the picture cannot be read.
bool Thumbnail(const char* path) {
    ImageLibrary& library = ImageLibrary::Instance();
    unsigned width = 0;
    unsigned height = 0;
    // The caller owns the block Read returns: it stays locked while its pixels are in use, then is
    // unlocked and freed here.
    HGLOBAL block = library.Read(ImageLibrary::kJPEG, path, &width, &height);
    if (block == nullptr) {
        return false;
    }
    const unsigned char* pixels = static_cast<const unsigned char*>(GlobalLock(block));
    // The longer side sets the scale, and integer arithmetic cuts the other one down. A picture of
    // 1600 x 800 becomes 160 x 80; one of 600 x 1200 becomes 116 * 600 / 1200 = 58 wide and 116
    // high. A small picture is not enlarged: 100 x 50 stays as it is.
    unsigned newWidth =
        width > height ? std::min(width, 160u) : std::min(height, 116u) * width / height;
    unsigned newHeight = width > height ? newWidth * height / width : std::min(height, 116u);
    // The division can give 0 for a very narrow picture: 2000 x 10 yields a height of 160 * 10 /
    // 2000 = 0, which is raised to 1 so that the buffer is not empty.
    newWidth = std::max(newWidth, 1u);
    newHeight = std::max(newHeight, 1u);
    std::vector<unsigned char> scaled(static_cast<std::size_t>(newWidth) * newHeight * 3);
    library.resize(pixels, width, height, scaled.data(), newWidth, newHeight);
    HBITMAP bitmap = library.makeBitmap(scaled.data(), newWidth, newHeight, 0);
    GlobalUnlock(block);
    GlobalFree(block);
    // The bitmap is deleted in every repetition, so that handles do not pile up; the return line
    // then only compares the handle's value and no longer uses the bitmap.
    DeleteObject(bitmap);
    return bitmap != nullptr;
}

// The imaging component decoding the whole picture in its own pixel format.
bool DecodeAlone(IWICImagingFactory* factory, const wchar_t* path) {
    IWICBitmapDecoder* decoder = nullptr;
    IWICBitmapFrameDecode* frame = nullptr;
    bool done = false;
    if (SUCCEEDED(factory->CreateDecoderFromFilename(path, nullptr, GENERIC_READ,
                                                     WICDecodeMetadataCacheOnDemand, &decoder)) &&
        SUCCEEDED(decoder->GetFrame(0, &frame))) {
        UINT width = 0;
        UINT height = 0;
        frame->GetSize(&width, &height);
        // Rows of up to 24 bits a pixel, rounded up to a multiple of four bytes: a width of 101
        // needs 303 bytes and gets 304.
        const UINT stride = (width * 3 + 3) & ~3u;
        std::vector<BYTE> pixels(static_cast<std::size_t>(stride) * height);
        done = SUCCEEDED(
            frame->CopyPixels(nullptr, stride, static_cast<UINT>(pixels.size()), pixels.data()));
    }
    // Both pointers start as null, so whichever step failed, just the objects that were obtained
    // are released.
    if (frame != nullptr) {
        frame->Release();
    }
    if (decoder != nullptr) {
        decoder->Release();
    }
    return done;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: thumbnail_bench PICTURE.jpg [REPETITIONS]\n");
        return 2;
    }
    // Text that is not a number reads as 0 and is raised to 1, so the loop runs at least once and
    // the medians have a value.
    const int repetitions = argc > 2 ? std::max(1, std::atoi(argv[2])) : 7;
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    if (!ImageLibrary::Instance().Loaded()) {
        std::fprintf(stderr, "IMGDLL.dll is not beside the program\n");
        return 1;
    }
    IWICImagingFactory* factory = nullptr;
    CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_IWICImagingFactory,
                     reinterpret_cast<void**>(&factory));
    // The imaging component takes a wide path, while Thumbnail takes the argument's bytes as they
    // are.
    wchar_t widePath[MAX_PATH];
    MultiByteToWideChar(CP_ACP, 0, argv[1], -1, widePath, MAX_PATH);
    std::vector<double> thumbnails;
    std::vector<double> decodes;
    for (int i = 0; i < repetitions; ++i) {
        double start = NowSeconds();
        if (!Thumbnail(argv[1])) {
            std::fprintf(stderr, "no thumbnail of %s\n", argv[1]);
            return 1;
        }
        thumbnails.push_back(NowSeconds() - start);
        start = NowSeconds();
        // A factory that could not be created is caught here, in the first round, and reported
        // like a failed decode.
        if (factory == nullptr || !DecodeAlone(factory, widePath)) {
            std::fprintf(stderr, "the imaging component did not decode %s\n", argv[1]);
            return 1;
        }
        decodes.push_back(NowSeconds() - start);
    }
    const double thumbnail = Median(thumbnails);
    const double decode = Median(decodes);
    std::printf(
        "thumbnail (read, scale to the frame, bitmap): %.0f ms; decoding alone: %.0f ms; "
        "ratio %.2fx (medians of %d)\n",
        thumbnail * 1000, decode * 1000, thumbnail / decode, repetitions);
    // The loop has run at least once and returns on a null factory, so the pointer is set here. It
    // must be released before COM is closed.
    factory->Release();
    CoUninitialize();
    return 0;
}
