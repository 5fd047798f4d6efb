/*
 * Turns a PNG file into RGBA pixels for tests to look at. decodePng checks the signature, walks
 * the chunks to collect the header and the packed data, inflates it in one go, undoes the row
 * filters and widens RGB to RGBA. Rows stay stored top row first; atScreen turns them over for
 * callers who count y from the bottom.
 */
#include "tests/support/png_reader.h"

#include <zlib.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

namespace test {
namespace {

// Most significant byte first: 00 00 01 00 is 256.
uint32_t read32(const uint8_t* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

// Picks the neighbour nearest to a + b - c; ties go to a, then b. With 10, 20 and 15 the estimate
// is 15, so c wins.
int paeth(int a, int b, int c) {
    const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    if (pa <= pb && pa <= pc) return a;
    return pb <= pc ? b : c;
}

}  // namespace

Picture::Pixel Picture::atScreen(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return {};
    // In a picture 10 high, y 0 reads stored row 9, the bottom one.
    const uint8_t* p = &rgba[(static_cast<size_t>(height - 1 - y) * width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

// On false `error` tells why; `out` may already have its width and height, but its pixels are
// written only at the end.
bool decodePng(const std::vector<uint8_t>& bytes, Picture& out, std::string& error) {
    static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (bytes.size() < 8 || std::memcmp(bytes.data(), kSignature, 8) != 0) {
        error = "not a PNG file";
        return false;
    }
    int channels = 0;
    std::vector<uint8_t> packed;
    // A chunk has 12 bytes around its data: 4 of length, 4 of type and 4 of checksum.
    for (size_t at = 8; at + 12 <= bytes.size();) {
        const uint32_t length = read32(&bytes[at]);
        if (at + 12 + length > bytes.size()) break;
        const std::string type(reinterpret_cast<const char*>(&bytes[at + 4]), 4);
        const uint8_t* data = &bytes[at + 8];
        // The checksum covers the type and the data but not the length field, hence length + 4.
        const uLong crc = crc32(crc32(0L, nullptr, 0), &bytes[at + 4], length + 4);
        if (crc != read32(data + length)) {
            error = "bad checksum in chunk " + type;
            return false;
        }
        if (type == "IHDR") {
            out.width = static_cast<int>(read32(data));
            out.height = static_cast<int>(read32(data + 4));
            if (data[8] != 8 || (data[9] != 6 && data[9] != 2) || data[12] != 0) {
                error = "only 8-bit RGB(A) without interlace is read";
                return false;
            }
            channels = data[9] == 6 ? 4 : 3;
        } else if (type == "IDAT") {
            // Several such chunks form one stream, so they are joined before inflating.
            packed.insert(packed.end(), data, data + length);
        } else if (type == "IEND") {
            break;
        }
        at += 12 + length;
    }
    if (channels == 0 || out.width <= 0 || out.height <= 0) {
        error = "no image header";
        return false;
    }
    const size_t stride = static_cast<size_t>(out.width) * channels;
    // Each row carries a filter byte in front: 2 x 2 RGB needs (6 + 1) x 2 = 14 bytes.
    std::vector<uint8_t> raw((stride + 1) * out.height);
    uLongf rawSize = raw.size();
    if (uncompress(raw.data(), &rawSize, packed.data(), packed.size()) != Z_OK || rawSize != raw.size()) {
        error = "the image data does not inflate to its size";
        return false;
    }
    std::vector<uint8_t> rows(stride * out.height);
    for (int y = 0; y < out.height; ++y) {
        const uint8_t filter = raw[y * (stride + 1)];
        const uint8_t* in = &raw[y * (stride + 1) + 1];
        uint8_t* row = &rows[y * stride];
        const uint8_t* up = y > 0 ? &rows[(y - 1) * stride] : nullptr;
        for (size_t i = 0; i < stride; ++i) {
            // The filters use the same channel of the pixels to the left, above and above left,
            // already restored; outside the picture they count as 0. Hence rows must go from the
            // top and bytes from the left.
            const int a = i >= static_cast<size_t>(channels) ? row[i - channels] : 0;
            const int b = up ? up[i] : 0;
            const int c = up && i >= static_cast<size_t>(channels) ? up[i - channels] : 0;
            int v = in[i];
            switch (filter) {
                case 0:
                    break;
                case 1:
                    v += a;
                    break;
                case 2:
                    v += b;
                    break;
                case 3:
                    v += (a + b) / 2;
                    break;
                case 4:
                    v += paeth(a, b, c);
                    break;
                default:
                    error = "unknown row filter";
                    return false;
            }
            // Sums wrap at 256: 250 + 10 is stored as 4.
            row[i] = static_cast<uint8_t>(v);
        }
    }
    out.rgba.resize(static_cast<size_t>(out.width) * out.height * 4);
    for (size_t p = 0; p < static_cast<size_t>(out.width) * out.height; ++p) {
        for (int k = 0; k < 3; ++k) out.rgba[p * 4 + k] = rows[p * channels + k];
        out.rgba[p * 4 + 3] = channels == 4 ? rows[p * 4 + 3] : 255;
    }
    return true;
}

bool readPng(const std::string& path, Picture& out, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open '" + path + "'";
        return false;
    }
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return decodePng(bytes, out, error);
}

}  // namespace test
