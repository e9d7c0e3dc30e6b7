// IMGDLL.dll: the readers, the scaler and the bitmap maker declared in ImgDll.h.
#include "imgdll/ImgDll.h"

#include <wincodec.h>

#include <cstring>
#include <vector>

namespace {

// Owns one COM interface pointer and releases it.
template <typename Interface>
class ComPointer {
  public:
    ComPointer() = default;
    ~ComPointer() {
        // The pointer stays null when the call that was to fill it failed, so every early return
        // releases just what had been obtained by then.
        if (pointer_ != nullptr) {
            pointer_->Release();
        }
    }
    ComPointer(const ComPointer&) = delete;
    ComPointer& operator=(const ComPointer&) = delete;

    Interface* Get() const { return pointer_; }
    Interface* operator->() const { return pointer_; }
    // Hands out the bare address without releasing what is already held, so one object may receive
    // one interface in its life; a second would overwrite the first and leak it.
    Interface** Receive() { return &pointer_; }
    void** ReceiveVoid() { return reinterpret_cast<void**>(&pointer_); }

  private:
    Interface* pointer_ = nullptr;
};

// Initialises COM on the calling thread for one read when the caller has not, and undoes
// only what it did.
class ComScope {
  public:
    // COM already initialised on the thread in the same mode gives S_FALSE, which counts as
    // success and has to be balanced. A thread in the other mode gives a failure code; COM still
    // works there, and the destructor then leaves the caller's initialisation alone.
    ComScope() : result_(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)) {}
    ~ComScope() {
        if (SUCCEEDED(result_)) {
            CoUninitialize();
        }
    }
    ComScope(const ComScope&) = delete;
    ComScope& operator=(const ComScope&) = delete;

  private:
    HRESULT result_;
};

// Owns a movable global memory block until it is handed to the caller.
class GlobalBlock {
  public:
    // A movable block is known by a handle, not an address, so it must be locked before its bytes
    // are touched. A failed allocation leaves a null handle, which the user has to test for
    // through Get.
    explicit GlobalBlock(SIZE_T size) : handle_(GlobalAlloc(GMEM_MOVEABLE, size)) {}
    ~GlobalBlock() {
        if (handle_ != nullptr) {
            GlobalFree(handle_);
        }
    }
    GlobalBlock(const GlobalBlock&) = delete;
    GlobalBlock& operator=(const GlobalBlock&) = delete;

    HGLOBAL Get() const { return handle_; }
    // Clearing the member is what passes ownership on: the destructor then finds null and frees
    // nothing.
    HGLOBAL Release() {
        HGLOBAL handle = handle_;
        handle_ = nullptr;
        return handle;
    }

  private:
    HGLOBAL handle_;
};

// Whether a picture of this size may be read: neither side 0, no side above the bound, and
// width x height x 3 computed in 64 bits within the bound (40,000 x 40,000 would wrap 32).
bool AcceptableSize(unsigned width, unsigned height) {
    if (width == 0 || height == 0 || width > kImgDllMaxSide || height > kImgDllMaxSide) {
        return false;
    }
    // With both sides at most 30,000 the product is at most 900,000,000. For example 8000 x 5000
    // gives exactly 40,000,000 and passes, while 8000 x 5001 gives 40,008,000 and is refused.
    const unsigned long long pixels =
        static_cast<unsigned long long>(width) * static_cast<unsigned long long>(height);
    return pixels <= kImgDllMaxPixels && pixels * 3 <= static_cast<SIZE_T>(-1);
}

// One channel of a non-premultiplied pixel laid over white.
BYTE OverWhite(BYTE channel, BYTE alpha) {
    // Adding 127 before the division rounds to the nearest value. Alpha 255 gives the channel back
    // unchanged and alpha 0 gives 255; black at alpha 128 gives (0 + 32385 + 127) / 255 = 127.
    return static_cast<BYTE>((channel * alpha + 255 * (255 - alpha) + 127) / 255);
}

// Copies the rows of a 32bppBGRA source into `pixels` as 3-byte pixels, a band of rows at
// a time so that the whole picture is never held twice in 4-byte form.
bool CopyAsRGB(IWICBitmapSource* source, unsigned width, unsigned height, BYTE* pixels) {
    const unsigned bandRows = 64;
    // The width has passed AcceptableSize, so a row takes at most 120,000 bytes and a band of 64
    // rows at most 7,680,000, which fits a UINT.
    const UINT stride = width * 4;
    std::vector<BYTE> band(static_cast<std::size_t>(stride) * bandRows);
    for (unsigned top = 0; top < height; top += bandRows) {
        // The last band may be short: a height of 100 is read as 64 rows and then 36. Asking for
        // rows below the picture would make CopyPixels fail.
        const unsigned rows = height - top < bandRows ? height - top : bandRows;
        const WICRect rect{0, static_cast<INT>(top), static_cast<INT>(width),
                           static_cast<INT>(rows)};
        if (FAILED(source->CopyPixels(&rect, stride, stride * rows, band.data()))) {
            return false;
        }
        for (unsigned row = 0; row < rows; ++row) {
            const BYTE* in = band.data() + static_cast<std::size_t>(row) * stride;
            // The target rows are packed without padding, so a row's offset follows from its
            // number in the whole picture, not in the band.
            BYTE* out = pixels + (static_cast<std::size_t>(top) + row) * width * 3;
            for (unsigned x = 0; x < width; ++x, in += 4, out += 3) {
                out[0] = OverWhite(in[0], in[3]);
                out[1] = OverWhite(in[1], in[3]);
                out[2] = OverWhite(in[2], in[3]);
            }
        }
    }
    return true;
}

// Decodes the first frame of any picture the imaging component reads (it tells the format
// from the file's contents) into a new global block of 3-byte pixels.
HGLOBAL ReadPictureAt(const wchar_t* widePath, unsigned* width, unsigned* height) {
    // Both sizes are cleared before anything can fail, so that a null result comes with 0 x 0.
    // Each pointer is tested alone because the other may be the null one.
    if (width != nullptr) {
        *width = 0;
    }
    if (height != nullptr) {
        *height = 0;
    }
    if (widePath == nullptr || width == nullptr || height == nullptr) {
        return nullptr;
    }
    // Must be declared before the COM pointers: locals are destroyed in reverse order, so the
    // interfaces are released before CoUninitialize runs.
    ComScope com;
    ComPointer<IWICImagingFactory> factory;
    if (FAILED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                                IID_IWICImagingFactory, factory.ReceiveVoid()))) {
        return nullptr;
    }
    ComPointer<IWICBitmapDecoder> decoder;
    if (FAILED(factory->CreateDecoderFromFilename(
            widePath, nullptr, GENERIC_READ, WICDecodeMetadataCacheOnDemand, decoder.Receive()))) {
        return nullptr;
    }
    ComPointer<IWICBitmapFrameDecode> frame;
    UINT frameWidth = 0;
    UINT frameHeight = 0;
    // The order matters: the frame is used only once GetFrame has succeeded, and the size is
    // judged before memory is allocated or pixels are copied.
    if (FAILED(decoder->GetFrame(0, frame.Receive())) ||
        FAILED(frame->GetSize(&frameWidth, &frameHeight)) ||
        !AcceptableSize(frameWidth, frameHeight)) {
        return nullptr;
    }
    // Whatever the file's own pixel format, the converter delivers 4 bytes a pixel with alpha last
    // and not premultiplied, which is the layout CopyAsRGB and OverWhite count on.
    ComPointer<IWICFormatConverter> converter;
    if (FAILED(factory->CreateFormatConverter(converter.Receive())) ||
        FAILED(converter->Initialize(frame.Get(), GUID_WICPixelFormat32bppBGRA,
                                     WICBitmapDitherTypeNone, nullptr, 0.0,
                                     WICBitmapPaletteTypeCustom))) {
        return nullptr;
    }
    GlobalBlock block(static_cast<SIZE_T>(frameWidth) * frameHeight * 3);
    if (block.Get() == nullptr) {
        return nullptr;
    }
    BYTE* pixels = static_cast<BYTE*>(GlobalLock(block.Get()));
    if (pixels == nullptr) {
        return nullptr;
    }
    const bool copied = CopyAsRGB(converter.Get(), frameWidth, frameHeight, pixels);
    // Unlocked before the result is looked at, so the block is unlocked both when GlobalBlock
    // frees it and when the caller receives it.
    GlobalUnlock(block.Get());
    if (!copied) {
        return nullptr;
    }
    *width = frameWidth;
    *height = frameHeight;
    return block.Release();
}

// The same for a path in the ANSI code page.
HGLOBAL ReadPicture(const char* path, unsigned* width, unsigned* height) {
    wchar_t widePath[MAX_PATH] = L"";
    // The conversion includes the terminator and yields 0 when the result does not fit in MAX_PATH
    // characters, so a longer path is refused, not cut short.
    const bool converted =
        path != nullptr && MultiByteToWideChar(CP_ACP, 0, path, -1, widePath, MAX_PATH) != 0;
    // A null or unconvertible path is still passed on as null, so that ReadPictureAt clears the
    // sizes.
    return ReadPictureAt(converted ? widePath : nullptr, width, height);
}

// The source span [first, last) that target position `index` of `targetSize` covers in a
// source of `sourceSize`; at least one source position.
void SourceSpan(unsigned index, unsigned targetSize, unsigned sourceSize, unsigned& first,
                unsigned& last) {
    // Each span ends where the next begins, so shrinking skips and repeats nothing: 10 positions
    // onto 4 give [0,2), [2,5), [5,7) and [7,10). The products are taken in 64 bits because two
    // large sizes would overflow 32.
    first = static_cast<unsigned>(static_cast<unsigned long long>(index) * sourceSize / targetSize);
    last = static_cast<unsigned>((static_cast<unsigned long long>(index) + 1) * sourceSize /
                                 targetSize);
    // When enlarging, a span can come out empty: 2 positions onto 4 give [0,0) for index 0,
    // widened to [0,1). As index is below targetSize, first is below sourceSize and the widened
    // span stays inside the source.
    if (last <= first) {
        last = first + 1;
    }
}

}  // namespace

extern "C" {

// The format in the name selects nothing: all the readers share one decoder, which goes by the
// file's contents, so a PNG given here is read as well.
HGLOBAL WINAPI ImgDLLReadRGBFromGIF(const char* path, unsigned* width, unsigned* height,
                                    unsigned* unused) {
    if (unused != nullptr) {
        *unused = 0;
    }
    return ReadPicture(path, width, height);
}

HGLOBAL WINAPI ImgDLLReadRGBFromJPG(const char* path, unsigned* width, unsigned* height) {
    return ReadPicture(path, width, height);
}

HGLOBAL WINAPI ImgDLLReadRGBFromTIFF(const char* path, unsigned* width, unsigned* height) {
    return ReadPicture(path, width, height);
}

HGLOBAL WINAPI ImgDLLReadRGBFromPNG(const char* path, unsigned* width, unsigned* height) {
    return ReadPicture(path, width, height);
}

HGLOBAL WINAPI ImgDLLReadRGBFromBMP(const char* path, unsigned* width, unsigned* height) {
    return ReadPicture(path, width, height);
}

// Takes the path as it is, so the MAX_PATH buffer of the ANSI readers does not limit it.
HGLOBAL WINAPI ImgDLLReadRGBFromFileW(const wchar_t* path, unsigned* width, unsigned* height) {
    return ReadPictureAt(path, width, height);
}

int WINAPI ImgDLLResizeRGB2(const unsigned char* source, unsigned sourceWidth,
                            unsigned sourceHeight, unsigned char* target, unsigned targetWidth,
                            unsigned targetHeight) {
    // The buffer lengths cannot be checked here; target must hold targetWidth x targetHeight x 3
    // bytes. It must not overlap source, which is still being read while target is written.
    if (source == nullptr || target == nullptr || sourceWidth == 0 || sourceHeight == 0 ||
        targetWidth == 0 || targetHeight == 0) {
        return 0;
    }
    const std::size_t sourceStride = static_cast<std::size_t>(sourceWidth) * 3;
    for (unsigned y = 0; y < targetHeight; ++y) {
        unsigned top = 0;
        unsigned bottom = 0;
        SourceSpan(y, targetHeight, sourceHeight, top, bottom);
        for (unsigned x = 0; x < targetWidth; ++x) {
            unsigned left = 0;
            unsigned right = 0;
            SourceSpan(x, targetWidth, sourceWidth, left, right);
            // 64 bits are needed: 40,000,000 source pixels of 255 averaged into one add up to
            // 10,200,000,000.
            unsigned long long sums[3] = {0, 0, 0};
            for (unsigned sy = top; sy < bottom; ++sy) {
                const unsigned char* in = source + sy * sourceStride + left * 3;
                for (unsigned sx = left; sx < right; ++sx, in += 3) {
                    sums[0] += in[0];
                    sums[1] += in[1];
                    sums[2] += in[2];
                }
            }
            // At least 1, since SourceSpan never returns an empty span, so the division below
            // cannot be by zero.
            const unsigned long long count =
                static_cast<unsigned long long>(bottom - top) * (right - left);
            unsigned char* out = target + (static_cast<std::size_t>(y) * targetWidth + x) * 3;
            for (int channel = 0; channel < 3; ++channel) {
                // Adding half the count rounds to nearest: a sum of 5 over 2 pixels gives (5 + 1)
                // / 2 = 3.
                out[channel] = static_cast<unsigned char>((sums[channel] + count / 2) / count);
            }
        }
    }
    return 1;
}

HBITMAP WINAPI ImgDLLRGBToHBITMAP(const unsigned char* pixels, unsigned width, unsigned height,
                                  int unused) {
    // Sizes above the readers' bounds are refused too, which keeps the casts to LONG and the
    // negated height in range.
    if (pixels == nullptr || !AcceptableSize(width, height)) {
        return nullptr;
    }
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = static_cast<LONG>(width);
    info.bmiHeader.biHeight = -static_cast<LONG>(height);  // rows from the top
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    // With no file mapping given, the system allocates the pixel memory itself, and DeleteObject
    // on the bitmap frees it.
    HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (bitmap == nullptr || bits == nullptr) {
        if (bitmap != nullptr) {
            DeleteObject(bitmap);
        }
        return nullptr;
    }
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 3;
    // Bitmap rows are padded to a multiple of 4 bytes and the source rows are not, so they are
    // copied one by one: a width of 5 has 15 bytes a row and a stride of 16.
    const std::size_t stride = (rowBytes + 3) & ~static_cast<std::size_t>(3);
    for (unsigned y = 0; y < height; ++y) {
        std::memcpy(static_cast<BYTE*>(bits) + y * stride, pixels + y * rowBytes, rowBytes);
    }
    GdiFlush();
    return bitmap;
}
}
