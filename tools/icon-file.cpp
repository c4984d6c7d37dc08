// SPDX-License-Identifier: MIT
// Assembles a Windows icon file from the raw pixel files that zumetra-glyph-rasters draws:
//   zumetra-icon-file OUT.ico RASTER_DIR PICTURE SIZE...
// reads RASTER_DIR/<PICTURE>-<SIZE>.rgba for each SIZE (premultiplied R, G, B, A bytes, row by
// row) and writes one 32-bit image per size, as Windows picks the one nearest to what it shows.
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

void put16(std::string& out, std::uint16_t value) {
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>(value >> 8);
}

void put32(std::string& out, std::uint32_t value) {
    put16(out, static_cast<std::uint16_t>(value & 0xFFFF));
    put16(out, static_cast<std::uint16_t>(value >> 16));
}

// A bitmap as an icon holds it: a header whose height counts the colour rows and the mask rows,
// the rows bottom up as B, G, R and straight alpha, then a transparency mask that 32-bit images
// leave clear.
std::string iconImage(const std::string& rgba, int size) {
    const auto side = static_cast<std::uint32_t>(size);
    const std::uint32_t maskRowBytes = (side + 31) / 32 * 4;
    std::string image;
    put32(image, 40);
    put32(image, side);
    put32(image, side * 2);
    put16(image, 1);
    put16(image, 32);
    put32(image, 0);
    put32(image, side * side * 4 + maskRowBytes * side);
    for (int i = 0; i < 4; ++i)
        put32(image, 0);
    for (int y = size - 1; y >= 0; --y) {
        for (int x = 0; x < size; ++x) {
            const auto* pixel =
                reinterpret_cast<const unsigned char*>(rgba.data()) + (y * size + x) * 4;
            const unsigned alpha = pixel[3];
            const auto straight = [alpha](unsigned premultiplied) {
                return static_cast<char>(alpha == 0 ? 0
                                                    : (premultiplied * 255 + alpha / 2) / alpha);
            };
            image += straight(pixel[2]);
            image += straight(pixel[1]);
            image += straight(pixel[0]);
            image += static_cast<char>(alpha);
        }
    }
    image.append(maskRowBytes * side, '\0');
    return image;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 5) {
        std::fprintf(stderr, "usage: %s OUT.ico RASTER_DIR PICTURE SIZE...\n", argv[0]);
        return 2;
    }
    std::vector<std::string> images;
    std::vector<int> sizes;
    for (int i = 4; i < argc; ++i) {
        const std::string sizeText = argv[i];
        const int size =
            sizeText.find_first_not_of("0123456789") == std::string::npos && sizeText.size() <= 3
                ? std::stoi(sizeText)
                : 0;
        if (size <= 0 || size > 256) {
            std::fprintf(stderr, "%s: not an icon size: %s\n", argv[0], argv[i]);
            return 2;
        }
        const std::string path = std::string(argv[2]) + "/" + argv[3] + "-" + sizeText + ".rgba";
        std::ifstream file(path, std::ios::binary);
        const std::string rgba((std::istreambuf_iterator<char>(file)),
                               std::istreambuf_iterator<char>());
        if (!file.is_open() || rgba.size() != static_cast<std::size_t>(size) * size * 4) {
            std::fprintf(stderr, "%s: not a %d-pixel raster: %s\n", argv[0], size, path.c_str());
            return 1;
        }
        images.push_back(iconImage(rgba, size));
        sizes.push_back(size);
    }

    std::string icon;
    put16(icon, 0);
    put16(icon, 1);
    put16(icon, static_cast<std::uint16_t>(images.size()));
    auto offset = static_cast<std::uint32_t>(6 + 16 * images.size());
    for (std::size_t i = 0; i < images.size(); ++i) {
        // 256 pixels do not fit the byte: it is written as 0.
        icon += static_cast<char>(sizes[i] & 0xFF);
        icon += static_cast<char>(sizes[i] & 0xFF);
        icon += '\0';
        icon += '\0';
        put16(icon, 1);
        put16(icon, 32);
        put32(icon, static_cast<std::uint32_t>(images[i].size()));
        put32(icon, offset);
        offset += static_cast<std::uint32_t>(images[i].size());
    }
    for (const std::string& image : images)
        icon += image;

    std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
    out.write(icon.data(), static_cast<std::streamsize>(icon.size()));
    out.close();
    if (!out) {
        std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[1]);
        return 1;
    }
    return 0;
}
