/*
 * Builds a whole headless game for one test, drives it frame by frame and takes it down in a fixed
 * order. The constructor makes the folders, opens the store through the failing file system,
 * creates the fake services and hands raw pointers to them to the runtime, so they must outlive
 * it. Input helpers queue a touch or a back press and then run one frame, in which the game can
 * react. The lookup helpers differ in how they treat a missing object: some report it, some only
 * return null or false. The functions at the end assemble a PNG byte by byte.
 */
#include "support/Harness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <vector>

#include "platform/clock/SettableClock.h"
#include "platform/device/FakeDevice.h"
#include "platform/log/CapturedLog.h"
#include "platform/random/ScriptedRandom.h"
#include "platform/settings/Settings.h"
#include "platform/store/PrefsStore.h"
#include "support/FailingVfs.h"

namespace testing_support {

Harness::Harness() : Harness(Options{}) {}

Harness::Harness(Options options) {
    // A given folder is used as it is, so a second harness on the same folder opens the
    // prefs.sqlite3 the first one left.
    dataDir_ = options.dataDir.empty() ? tempRoot_.path() / "data" : options.dataDir;
    std::filesystem::create_directories(dataDir_);
    std::filesystem::path assets = options.assetRoot;
    if (assets.empty()) {
        assets = tempRoot_.path() / "assets";
        std::filesystem::create_directories(assets);
    }
    // Has to come before the store is opened, because SQLite picks the default file system at open
    // time; a store opened earlier would bypass the write counter.
    FailingVfs::Install();
    log_ = std::make_unique<platform::CapturedLog>();
    std::string error;
    prefs_ = platform::PrefsStore::Open(dataDir_ / "prefs.sqlite3", *log_, error);
    if (!prefs_) {
        ADD_FAILURE() << "store did not open: " << error;
        // Without a store nothing below can work, and a constructor cannot use a fatal gtest
        // assertion, so the whole test program stops.
        std::abort();
    }
    random_ = std::make_unique<platform::ScriptedRandom>();
    clock_ = std::make_unique<platform::SettableClock>();
    device_ = std::make_unique<platform::FakeDevice>();
    settings_ = std::make_unique<platform::Settings>();
    platform::ServiceSet set;
    set.prefs = prefs_.get();
    set.clock = clock_.get();
    set.random = random_.get();
    set.log = log_.get();
    set.device = device_.get();
    set.settings = settings_.get();
    runtime_ = std::make_unique<runtime::GameRuntime>(
        backend_, set,
        runtime::GameRuntime::Options{.assets = assets, .gameScenes = options.gameScenes});
}

Harness::~Harness() {
    runtime_.reset();  // components may still touch services while they are torn down
    prefs_.reset();
    // Comes after the store is closed, so an armed failure or hook still applies to writes made
    // while closing, yet does not leak into the next harness on this thread.
    FailingVfs::Reset();
    EXPECT_TRUE(random_->errors().empty())
        << "scripted draws went wrong: " << random_->errors().front();
}

void Harness::UseAdverts(platform::AdvertisingSdk* sdk) {
    // Starts from the installed set, so the other services keep their pointers and only this one
    // changes.
    platform::ServiceSet set = platform::Services::current();
    set.ads = sdk;
    platform::Services::Install(set);
}

void Harness::UseHttp(platform::HttpClient* http) {
    platform::ServiceSet set = platform::Services::current();
    set.http = http;
    platform::Services::Install(set);
}

void Harness::LoadScene(std::string_view name) {
    // A failed ASSERT leaves only this function; the calling test runs on unless it checks for the
    // failure.
    ASSERT_TRUE(runtime_->LoadScene(name)) << "no scene named " << name;
}

void Harness::Step(int frames) {
    for (int i = 0; i < frames; ++i) {
        runtime_->Step();
    }
}

void Harness::StepSeconds(double seconds) {
    // At 60 frames per second 0.5 s gives 30 frames and 0.01 s gives 0.6, rounded to 1; 0.005 s
    // gives 0.3 and runs none.
    Step(static_cast<int>(std::lround(seconds / backend_.frameTime)));
}

bool Harness::Touch(std::string_view objectName) {
    platform::SceneObject* object = engine().Find(objectName);
    if (object == nullptr) {
        ADD_FAILURE() << "no active object named " << objectName << " to touch";
        return false;
    }
    return Touch(*object);
}

bool Harness::Touch(platform::SceneObject& object) {
    platform::Vector3 world = object.position();
    // Aims at the collider's centre, not the object's origin: with x = 100, offset 10 and scale 2
    // the touch lands at 120.
    if (const platform::BoxCollider* c = object.collider()) {
        const platform::Vector3 s = object.lossyScale();
        world.x += c->offset.x * s.x;
        world.y += c->offset.y * s.y;
    }
    const platform::Vector3 screen = engine().camera().WorldToScreenPoint(world);
    // Tested before the frame runs, since the touch itself may move, hide or destroy the object.
    // The touch is sent even when something blocks it.
    const bool reached = engine().Raycast({screen.x, screen.y}) == &object;
    backend_.InjectTouch({screen.x, screen.y});
    Step();
    return reached;
}

void Harness::PressBack() {
    backend_.InjectBack();
    Step();
}

platform::SceneObject* Harness::Find(std::string_view name) {
    return engine().FindIncludingInactive(name);
}

platform::SceneObject& Harness::Object(std::string_view name) {
    platform::SceneObject* object = Find(name);
    if (object == nullptr) {
        ADD_FAILURE() << "no object named " << name;
        // A reference has to be returned, so there is no way to go on without an object.
        std::abort();
    }
    return *object;
}

std::string Harness::Label(std::string_view objectName) {
    platform::SceneObject& object = Object(objectName);
    if (object.label() == nullptr) {
        ADD_FAILURE() << objectName << " has no label";
        return {};
    }
    return object.label()->text;
}

bool Harness::IsActive(std::string_view objectName) {
    platform::SceneObject* object = Find(objectName);
    // A missing object counts as inactive and reports nothing, so a misspelt name also reads as
    // false.
    return object != nullptr && object->activeInHierarchy();
}

namespace {

std::uint32_t Crc32(const unsigned char* data, std::size_t size, std::uint32_t crc = 0) {
    crc = ~crc;
    for (std::size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        for (int k = 0; k < 8; ++k) {
            // The subtraction turns the low bit into a mask: 1 gives all ones and applies the
            // polynomial, 0 gives zero and leaves a plain shift.
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
        }
    }
    return ~crc;
}

void PutBe32(std::vector<unsigned char>& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(static_cast<unsigned char>(v >> shift));
    }
}

void PutChunk(std::vector<unsigned char>& out, const char* type,
              const std::vector<unsigned char>& body) {
    // The length counts the body alone, while the checksum covers the type and the body. IEND has
    // length 0 but still a checksum over its four letters.
    PutBe32(out, static_cast<std::uint32_t>(body.size()));
    std::vector<unsigned char> typed(type, type + 4);
    typed.insert(typed.end(), body.begin(), body.end());
    out.insert(out.end(), typed.begin(), typed.end());
    PutBe32(out, Crc32(typed.data(), typed.size()));
}

}  // namespace

void WritePng(const std::filesystem::path& file, int width, int height) {
    std::vector<unsigned char> png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::vector<unsigned char> ihdr;
    PutBe32(ihdr, static_cast<std::uint32_t>(width));
    PutBe32(ihdr, static_cast<std::uint32_t>(height));
    ihdr.insert(ihdr.end(), {8, 6, 0, 0, 0});  // 8-bit RGBA
    PutChunk(png, "IHDR", ihdr);
    // Opaque white pixels, stored uncompressed (one deflate block per row).
    std::vector<unsigned char> raw;
    for (int y = 0; y < height; ++y) {
        // Every row starts with its filter type; 0 means the pixel bytes are stored unfiltered.
        raw.push_back(0);
        raw.insert(raw.end(), static_cast<std::size_t>(width) * 4, 0xff);
    }
    // The zlib header; read as one number, 0x7801 is 30721 = 31 * 991, and a reader checks that it
    // divides by 31.
    std::vector<unsigned char> z{0x78, 0x01};
    const std::size_t row = static_cast<std::size_t>(width) * 4 + 1;
    for (std::size_t at = 0; at < raw.size(); at += row) {
        const bool last = at + row >= raw.size();
        z.push_back(last ? 1 : 0);
        // A stored block has a 16-bit length, so a row of width * 4 + 1 bytes limits the width to
        // 16383. The length goes low byte first, then its complement: 9 gives 09 00 f6 ff.
        const auto len = static_cast<std::uint16_t>(row);
        z.insert(z.end(),
                 {static_cast<unsigned char>(len & 0xff), static_cast<unsigned char>(len >> 8),
                  static_cast<unsigned char>(~len & 0xff),
                  static_cast<unsigned char>((~len >> 8) & 0xff)});
        z.insert(z.end(), raw.begin() + static_cast<std::ptrdiff_t>(at),
                 raw.begin() + static_cast<std::ptrdiff_t>(at + row));
    }
    // Adler-32 over the unpacked rows, filter bytes included. After the bytes 00 ff, a is 256 and
    // b is 257, which gives 0x01010100. Unlike the block lengths it is stored high byte first.
    std::uint32_t a = 1;
    std::uint32_t b = 0;
    for (unsigned char c : raw) {
        a = (a + c) % 65521;
        b = (b + a) % 65521;
    }
    PutBe32(z, (b << 16) | a);
    PutChunk(png, "IDAT", z);
    PutChunk(png, "IEND", {});
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
}

}  // namespace testing_support
