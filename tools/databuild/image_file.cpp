#include "image_file.h"

#include "source_files.h"

#include <png.h>
// jpeglib.h needs size_t and FILE declared first.
#include <cstdio>
#include <jpeglib.h>

#include <cmath>
#include <csetjmp>
#include <cstring>

namespace databuild {

namespace {

RgbImage DecodePng(const std::vector<UInt8> &bytes, const std::string &name)
{
    png_image img;
    std::memset(&img, 0, sizeof img);
    img.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&img, bytes.data(), bytes.size()))
        throw BuildError("damaged image " + name + ": " + img.message);
    img.format = PNG_FORMAT_RGB;
    RgbImage out;
    out.width = int(img.width);
    out.height = int(img.height);
    out.pixels.resize(PNG_IMAGE_SIZE(img));
    if (!png_image_finish_read(&img, nullptr, out.pixels.data(), 0, nullptr)) {
        png_image_free(&img);
        throw BuildError("damaged image " + name + ": " + img.message);
    }
    return out;
}

struct JpegError {
    jpeg_error_mgr mgr;
    std::jmp_buf jump;
};

void OnJpegError(j_common_ptr cinfo) { std::longjmp(reinterpret_cast<JpegError *>(cinfo->err)->jump, 1); }

RgbImage DecodeJpeg(const std::vector<UInt8> &bytes, const std::string &name)
{
    jpeg_decompress_struct cinfo;
    JpegError err;
    cinfo.err = jpeg_std_error(&err.mgr);
    err.mgr.error_exit = OnJpegError;
    RgbImage out;
    if (setjmp(err.jump)) {
        jpeg_destroy_decompress(&cinfo);
        throw BuildError("damaged image " + name);
    }
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, bytes.data(), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&cinfo, TRUE);
    cinfo.out_color_space = JCS_RGB;
    jpeg_start_decompress(&cinfo);
    out.width = int(cinfo.output_width);
    out.height = int(cinfo.output_height);
    out.pixels.resize(size_t(out.width) * size_t(out.height) * 3);
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW row = out.pixels.data() + size_t(cinfo.output_scanline) * size_t(out.width) * 3;
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return out;
}

}  // namespace

RgbImage DecodeImage(const std::vector<UInt8> &bytes, const std::string &name)
{
    if (bytes.size() > 8 && std::memcmp(bytes.data(), "\x89PNG", 4) == 0) return DecodePng(bytes, name);
    if (bytes.size() > 3 && bytes[0] == 0xFF && bytes[1] == 0xD8) return DecodeJpeg(bytes, name);
    throw BuildError("image " + name + " is neither PNG nor JPEG");
}

void RgbImage::Sample(double x, double y, UInt8 rgb[3]) const
{
    y = std::fmin(std::fmax(y, 0.0), height - 1.0);
    const int y0 = int(std::floor(y)), y1 = std::min(y0 + 1, height - 1);
    const double fy = y - y0;
    x = std::fmod(x, double(width));
    if (x < 0) x += width;
    const int x0 = int(std::floor(x)) % width, x1 = (x0 + 1) % width;
    const double fx = x - std::floor(x);
    for (int c = 0; c < 3; ++c) {
        auto at = [&](int px, int py) {
            return double(pixels[(size_t(py) * size_t(width) + size_t(px)) * 3 + size_t(c)]);
        };
        const double v =
            (at(x0, y0) * (1 - fx) + at(x1, y0) * fx) * (1 - fy) + (at(x0, y1) * (1 - fx) + at(x1, y1) * fx) * fy;
        rgb[c] = UInt8(std::lround(std::fmin(255.0, std::fmax(0.0, v))));
    }
}

}  // namespace databuild
