/*
 * Moves pictures between memory and PNG files through stb, always as four bytes per pixel with
 * rows packed tightly.
 */
#include "client/gl/Image.h"

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <cstring>

namespace client::gl {

bool WritePng(const std::string& path, const Image& image, std::string* error) {
    // stb reads width * height * 4 bytes straight from the vector, so a shorter buffer is refused:
    // a 2x2 image needs 16.
    if (image.Empty() ||
        image.pixels.size() < static_cast<std::size_t>(image.width) * image.height * 4) {
        if (error) *error = "empty image";
        return false;
    }
    if (!stbi_write_png(path.c_str(), image.width, image.height, 4, image.pixels.data(),
                        image.width * 4)) {
        if (error) {
            *error = "cannot write ";
            *error += path;
        }
        return false;
    }
    return true;
}

std::optional<Image> ReadPng(const std::string& path, std::string* error) {
    int w = 0, h = 0, channels = 0;
    // The final 4 makes stb expand any file to RGBA; channels only receives the file's own count.
    unsigned char* data = stbi_load(path.c_str(), &w, &h, &channels, 4);
    if (!data) {
        if (error) {
            *error = path;
            *error += ": ";
            *error += stbi_failure_reason() ? stbi_failure_reason() : "unreadable";
        }
        return std::nullopt;
    }
    Image image(w, h);
    std::memcpy(image.pixels.data(), data, image.pixels.size());
    stbi_image_free(data);
    return image;
}

}  // namespace client::gl
