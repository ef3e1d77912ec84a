#pragma once

#include "engine/core/Image.h"

#include <filesystem>
#include <optional>

namespace engine::art
{

/// Writes `image` as a PNG file (its folder must exist). Returns false and logs why when the image
/// is empty or the file cannot be written.
bool SaveImagePng(const Image& image, const std::filesystem::path& path);

/// Reads a PNG file into a premultiplied ARGB32 image; nullopt (and a log line) when it cannot.
std::optional<Image> LoadImagePng(const std::filesystem::path& path);

} // namespace engine::art
