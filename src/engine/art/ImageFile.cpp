/*
 * Moves pictures between Image and PNG files by way of temporary cairo image surfaces. Saving
 * copies the pixels into an ARGB32 surface and lets cairo encode it; loading lets cairo decode the
 * file and hands an ARGB32 surface to detail::ImageFromSurface. Cairo reports failure through the
 * surface's status, which both functions turn into a Warning in the log and a false or empty
 * result.
 */
#include "engine/art/ImageFile.h"

#include "engine/art/detail/Canvas.h"
#include "engine/log/Logger.h"

#include <cairo.h>
#include <cstring>
#include <string>

namespace engine::art
{

bool SaveImagePng(const Image& image, const std::filesystem::path& path)
{
    // The product is formed in std::size_t, so big sizes do not overflow int. A mismatch has to
    // stop here, because the row copies below trust width and height and would read past the end
    // of the pixels.
    if (image.Empty() || image.pixels.size() != static_cast<std::size_t>(image.width) * image.height)
    {
        Logger::Default().Write(LogSeverity::Warning, "art",
                                "SaveImagePng: the image is empty or its pixel count does not match " +
                                    std::to_string(image.width) + " x " + std::to_string(image.height) +
                                    "; paint something first (" + path.string() + " not written)");
        return false;
    }
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, image.width, image.height);
    cairo_status_t status = cairo_surface_status(surface);
    if (status == CAIRO_STATUS_SUCCESS)
    {
        cairo_surface_flush(surface);
        unsigned char* data = cairo_image_surface_get_data(surface);
        int stride = cairo_image_surface_get_stride(surface);
        for (int y = 0; y < image.height; ++y)
        {
            // Rows are copied one by one because cairo chooses the stride, in bytes, and it need
            // not equal width * 4.
            std::memcpy(data + static_cast<std::ptrdiff_t>(y) * stride,
                        &image.pixels[static_cast<std::size_t>(y) * image.width],
                        static_cast<std::size_t>(image.width) * sizeof(std::uint32_t));
        }
        // Cairo must be told that its pixels were written directly, or it may go on using what it
        // had cached.
        cairo_surface_mark_dirty(surface);
        status = cairo_surface_write_to_png(surface, path.c_str());
    }
    // Runs on failure too: cairo hands back a surface object even in an error state, and
    // destroying that is valid.
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS)
    {
        Logger::Default().Write(LogSeverity::Warning, "art",
                                "SaveImagePng: could not write " + path.string() + ": " +
                                    cairo_status_to_string(status) +
                                    "; check that the folder exists and is writable");
        return false;
    }
    return true;
}

std::optional<Image> LoadImagePng(const std::filesystem::path& path)
{
    cairo_surface_t* surface = cairo_image_surface_create_from_png(path.c_str());
    // A missing or broken file does not give a null surface; the status alone tells.
    cairo_status_t status = cairo_surface_status(surface);
    std::optional<Image> result;
    if (status == CAIRO_STATUS_SUCCESS && cairo_image_surface_get_format(surface) == CAIRO_FORMAT_ARGB32)
    {
        result = detail::ImageFromSurface(surface);
    }
    else if (status == CAIRO_STATUS_SUCCESS)
    {
        // Opaque files load as RGB24; repaint them onto an ARGB32 surface.
        int w = cairo_image_surface_get_width(surface);
        int h = cairo_image_surface_get_height(surface);
        cairo_surface_t* argb = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
        cairo_t* cr = cairo_create(argb);
        cairo_set_source_surface(cr, surface, 0.0, 0.0);
        cairo_paint(cr);
        cairo_destroy(cr);
        result = detail::ImageFromSurface(argb);
        cairo_surface_destroy(argb);
    }
    else
    {
        Logger::Default().Write(LogSeverity::Warning, "art",
                                "LoadImagePng: could not read " + path.string() + ": " +
                                    cairo_status_to_string(status));
    }
    cairo_surface_destroy(surface);
    return result;
}

} // namespace engine::art
