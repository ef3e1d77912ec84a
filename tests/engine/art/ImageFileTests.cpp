/*
 * Writes pictures to PNG files in a temporary folder and reads them back, expecting every pixel to
 * survive. The other tests feed it pictures that cannot be saved and files that cannot be read;
 * these must give false or an empty optional, and the captured log is searched for a warning
 * naming the cause.
 */
#include "engine/art/IconPainter.h"
#include "engine/art/ImageFile.h"
#include "engine/art/StadiumPainter.h"
#include "engine/log/Logger.h"
#include "support/TempDir.h"

#include <fstream>
#include <gtest/gtest.h>

using namespace engine;
using namespace engine::art;

namespace
{
class ImageFileTest : public ::testing::Test
{
protected:
    testing_support::TempDir dir;
    ScopedLogCapture log;
};
} // namespace

TEST_F(ImageFileTest, PngRoundTripKeepsEveryPixel)
{
    // An opaque backdrop and a translucent icon: both alpha paths of the file format.
    for (const Image& image :
         {PaintStadiumBackdrop(StadiumLookPreset(7), 97, 61), PaintIcon(IconKind::Shield, 45)})
    {
        auto path = dir.path() / "picture.png";
        ASSERT_TRUE(SaveImagePng(image, path));
        char signature[8] = {};
        std::ifstream(path, std::ios::binary).read(signature, 8);
        // A PNG file starts with one non-text byte followed by the letters PNG, so the comparison
        // skips the first byte.
        EXPECT_EQ(std::string(signature + 1, 3), "PNG");
        auto loaded = LoadImagePng(path);
        ASSERT_TRUE(loaded.has_value());
        EXPECT_EQ(loaded->width, image.width);
        EXPECT_EQ(loaded->height, image.height);
        EXPECT_EQ(loaded->pixels, image.pixels);
    }
}

TEST_F(ImageFileTest, EmptyImageOrMissingFolderIsLoggedAndRefused)
{
    EXPECT_FALSE(SaveImagePng(Image{}, dir.path() / "empty.png"));
    EXPECT_TRUE(log.Contains(LogSeverity::Warning, "empty"));
    Image broken(4, 4);
    // A 4 by 4 picture needs 16 pixels; with 3 the buffer no longer matches its size.
    broken.pixels.resize(3);
    EXPECT_FALSE(SaveImagePng(broken, dir.path() / "broken.png"));

    log.Clear();
    EXPECT_FALSE(SaveImagePng(Image(2, 2), dir.path() / "no" / "such" / "folder.png"));
    EXPECT_TRUE(log.Contains(LogSeverity::Warning, "folder.png"));
    // Saving must not create the missing folders.
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "no"));
}

TEST_F(ImageFileTest, LoadingAMissingOrCorruptFileGivesNothing)
{
    EXPECT_FALSE(LoadImagePng(dir.path() / "absent.png").has_value());
    auto corrupt = dir.path() / "corrupt.png";
    // The temporary stream closes at the end of this statement, so the text is on disk before it
    // is loaded.
    std::ofstream(corrupt) << "not a picture";
    EXPECT_FALSE(LoadImagePng(corrupt).has_value());
    EXPECT_TRUE(log.Contains(LogSeverity::Warning, "corrupt.png"));
}
