// The screen as a PNG on Windows, through Windows' own imaging (WIC): the same 16-colour
// picture as libpng's elsewhere.
#include <wincodec.h>
#include <windows.h>
#include <wrl/client.h>

#include <array>
#include <string>

#include "png_file.h"

using Microsoft::WRL::ComPtr;

namespace {
// COM for this thread, for as long as the picture is being written.
class ComUse {
 public:
  ComUse() : started_(SUCCEEDED(CoInitializeEx(nullptr, COINIT_MULTITHREADED))) {}
  ~ComUse() {
    // Each successful CoInitializeEx needs its own CoUninitialize, also when COM was already
    // running on this thread (S_FALSE). A failed one, as when the thread has another threading
    // model, must not be balanced.
    if (started_) CoUninitialize();
  }
  ComUse(const ComUse&) = delete;
  ComUse& operator=(const ComUse&) = delete;

 private:
  bool started_;
};

std::wstring wide(const std::string& path) {
  const int length = MultiByteToWideChar(CP_ACP, 0, path.c_str(), -1, nullptr, 0);
  // The length includes the terminating zero, because -1 was passed as the source length: "ab"
  // gives 3, cut to 2 below. A failed conversion gives 0, and the one character kept here lets the
  // cut leave an empty string.
  std::wstring made(length > 0 ? length : 1, L'\0');
  MultiByteToWideChar(CP_ACP, 0, path.c_str(), -1, made.data(), length);
  made.resize(made.size() - 1);  // the terminating zero
  return made;
}

bool encode(IWICImagingFactory& factory, const Screen& screen, IWICStream& stream) {
  ComPtr<IWICBitmapEncoder> encoder;
  ComPtr<IWICBitmapFrameEncode> frame;
  ComPtr<IPropertyBag2> options;
  ComPtr<IWICPalette> palette;
  if (FAILED(factory.CreateEncoder(GUID_ContainerFormatPng, nullptr, &encoder)) ||
      FAILED(encoder->Initialize(&stream, WICBitmapEncoderNoCache)) ||
      FAILED(encoder->CreateNewFrame(&frame, &options)) ||
      FAILED(frame->Initialize(options.Get())) ||
      FAILED(frame->SetSize(screen_width, screen_height))) {
    return false;
  }
  WICPixelFormatGUID format = GUID_WICPixelFormat8bppIndexed;
  // SetPixelFormat may succeed and put another format in its argument, so the result is compared:
  // the bytes written below are palette indexes and fit only this format.
  if (FAILED(frame->SetPixelFormat(&format)) || format != GUID_WICPixelFormat8bppIndexed) {
    return false;
  }
  std::array<WICColor, 16> colours;
  for (int i = 0; i < 16; ++i) {
    // WICColor holds alpha, red, green and blue from the top byte down, here with full alpha: red
    // 170, green 85, blue 0 gives 0xffaa5500.
    colours[i] =
        0xff000000u | vga_palette[i].red << 16 | vga_palette[i].green << 8 | vga_palette[i].blue;
  }
  std::vector<BYTE> pixels(screen.pixels().begin(), screen.pixels().end());
  // The order matters: the palette is set before the pixels, and the frame is committed before the
  // encoder. The chain stops at the first failure. One byte a pixel makes the width of the screen
  // also the stride of a row.
  return SUCCEEDED(factory.CreatePalette(&palette)) &&
         SUCCEEDED(palette->InitializeCustom(colours.data(), colours.size())) &&
         SUCCEEDED(frame->SetPalette(palette.Get())) &&
         SUCCEEDED(frame->WritePixels(screen_height, screen_width, pixels.size(), pixels.data())) &&
         SUCCEEDED(frame->Commit()) && SUCCEEDED(encoder->Commit());
}
}  // namespace

bool write_png(const Screen& screen, const std::string& path) {
  // Declared first so that it is destroyed last: the factory and the stream must be released
  // before COM is closed.
  const ComUse com;
  ComPtr<IWICImagingFactory> factory;
  ComPtr<IWICStream> stream;
  if (FAILED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                              IID_PPV_ARGS(&factory))) ||
      FAILED(factory->CreateStream(&stream)) ||
      FAILED(stream->InitializeFromFilename(wide(path).c_str(), GENERIC_WRITE))) {
    return false;
  }
  return encode(*factory.Get(), screen, *stream.Get());
}
