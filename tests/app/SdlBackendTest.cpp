/*
 * Starts the SDL front end offscreen, once with each font missing and once after a refusal, to
 * show that a failed start returns null with a helpful message and does not spoil the next one.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/backends/sdl/SdlBackend.h"

namespace {

platform::SdlBackend::Options Offscreen() {
    platform::SdlBackend::Options options;
    options.offscreen = true;
    return options;
}

// A front end that cannot draw text must not start half-way: it names the font and the package.
TEST(SdlBackendTest, AMissingFontStopsTheStartWithTheFileAndThePackageToInstall) {
    struct Case {
        const char* what;
        bool bold;
    };
    for (const Case c : {Case{"regular", false}, Case{"bold", true}}) {
        SCOPED_TRACE(c.what);
        // One font path is replaced per case while the other keeps its default, so the refusal
        // must come from the font under test.
        platform::SdlBackend::Options options = Offscreen();
        (c.bold ? options.boldFont : options.regularFont) = "/nowhere/NoSuchFont.ttf";
        std::string error;
        EXPECT_EQ(platform::SdlBackend::Create(options, error), nullptr);
        EXPECT_NE(error.find("/nowhere/NoSuchFont.ttf"), std::string::npos) << error;
        EXPECT_NE(error.find("fonts-dejavu-core"), std::string::npos) << error;
    }
}

TEST(SdlBackendTest, TheOffscreenFrontEndStartsAgainAfterARefusal) {
    platform::SdlBackend::Options broken = Offscreen();
    broken.regularFont = "/nowhere/NoSuchFont.ttf";
    std::string error;
    ASSERT_EQ(platform::SdlBackend::Create(broken, error), nullptr);
    // Cleared so that text printed by a later failure belongs to the second start, not to the
    // refusal before it.
    error.clear();
    const std::unique_ptr<platform::SdlBackend> backend =
        platform::SdlBackend::Create(Offscreen(), error);
    ASSERT_NE(backend, nullptr) << error;
    int width = 0;
    int height = 0;
    backend->ScreenSize(width, height);
    EXPECT_EQ(width, 1280);
    EXPECT_EQ(height, 720);
}

}  // namespace
