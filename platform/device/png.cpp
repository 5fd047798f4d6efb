/*
 * Turns an RGBA pixel buffer into the bytes of a PNG file and puts them on disk. Encoding copies
 * the rows into one block with a filter byte before each, deflates that block and wraps it in
 * length-type-data-checksum chunks. Writing encodes first, so an unusable image touches no file,
 * then fills a temporary file and renames it over the target.
 */
#include "platform/device/png.h"

#include <zlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace engine {
namespace {

// Big-endian, as PNG stores its integers whatever the host's byte order: 640 (0x0280) goes out as
// 00 00 02 80.
void put32(std::vector<uint8_t>& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

void chunk(std::vector<uint8_t>& out, const char type[4], const std::vector<uint8_t>& data) {
    // Counts the data alone, without the type or the checksum, so IEND writes 0.
    put32(out, static_cast<uint32_t>(data.size()));
    const size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    // The checksum covers the type and the data.
    const uLong crc = crc32(0L, out.data() + start, static_cast<uInt>(out.size() - start));
    put32(out, static_cast<uint32_t>(crc));
}

}  // namespace

std::vector<uint8_t> encodePng(const PixelBuffer& image) {
    // The row copies below rely on the exact length: a 2 x 3 image needs 24 bytes.
    if (image.empty() || image.rgba.size() != static_cast<size_t>(image.width) * image.height * 4) return {};
    // Each row starts with its filter type (0: none).
    const size_t row = static_cast<size_t>(image.width) * 4;
    std::vector<uint8_t> raw;
    raw.reserve((row + 1) * image.height);
    for (int y = 0; y < image.height; ++y) {
        raw.push_back(0);
        raw.insert(raw.end(), image.rgba.begin() + static_cast<long>(row * y),
                   image.rgba.begin() + static_cast<long>(row * (y + 1)));
    }
    // compress2 reads the capacity from packedSize and leaves the real size there, so the buffer
    // starts at the worst case and is cut back afterwards.
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::vector<uint8_t> packed(packedSize);
    if (compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), 6) != Z_OK)
        return {};
    packed.resize(packedSize);

    std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> header;
    put32(header, static_cast<uint32_t>(image.width));
    put32(header, static_cast<uint32_t>(image.height));
    header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, no filter set, no interlace
    chunk(out, "IHDR", header);
    chunk(out, "IDAT", packed);
    chunk(out, "IEND", {});
    return out;
}

bool writePng(const std::string& path, const PixelBuffer& image, std::string& error) {
    const std::vector<uint8_t> bytes = encodePng(image);
    if (bytes.empty()) {
        error = "no picture to write";
        return false;
    }
    const std::string temporary = path + ".part";
    {
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        if (!file) {
            error = "cannot write '" + path + "'";
            return false;
        }
        file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        file.flush();
        if (!file) {
            error = "writing '" + path + "' failed (disk full?)";
            file.close();
            std::remove(temporary.c_str());
            return false;
        }
    }
    // The stream's scope has ended, so the file is closed before the rename; some systems refuse
    // to rename an open file.
    std::error_code ec;
    std::filesystem::rename(temporary, path, ec);
    if (ec) {
        error = "cannot put '" + path + "' in place: " + ec.message();
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

}  // namespace engine
