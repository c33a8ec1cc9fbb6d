/*
 * Encodes a surface as PNG into a byte vector through a custom SDL stream, then copies the bytes
 * to disk with C stdio. An encoding failure returns before the file is opened, so an existing
 * picture is left untouched. The stream holds only the vector's address, so the vector must
 * outlive it.
 */
#include "platform/backends/sdl/PngFile.h"

#include <SDL_image.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace platform {
namespace {

using Bytes = std::vector<unsigned char>;

Bytes& BytesOf(SDL_RWops* stream) {
    return *static_cast<Bytes*>(stream->hidden.unknown.data1);
}

// An append-only memory stream: what the PNG encoder needs and nothing more.
SDL_RWops* MemorySink(Bytes& bytes) {
    SDL_RWops* stream = SDL_AllocRW();
    if (stream == nullptr) {
        return nullptr;
    }
    stream->type = SDL_RWOPS_UNKNOWN;
    stream->hidden.unknown.data1 = &bytes;
    stream->size = [](SDL_RWops* self) -> Sint64 {
        return static_cast<Sint64>(BytesOf(self).size());
    };
    stream->seek = [](SDL_RWops* self, Sint64 offset, int whence) -> Sint64 {
        const auto end = static_cast<Sint64>(BytesOf(self).size());
        // The position is always the end, so a zero offset from the current position or the end
        // just reports the size; anything else fails with -1.
        return offset == 0 && whence != RW_SEEK_SET ? end : SDL_SetError("memory sink: no seek");
    };
    stream->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    stream->write = [](SDL_RWops* self, const void* data, size_t size, size_t count) -> size_t {
        const auto* from = static_cast<const unsigned char*>(data);
        BytesOf(self).insert(BytesOf(self).end(), from, from + size * count);
        // SDL expects the number of items written, not bytes.
        return count;
    };
    stream->close = [](SDL_RWops* self) -> int {
        SDL_FreeRW(self);
        return 0;
    };
    return stream;
}

}  // namespace

bool WritePngFile(SDL_Surface* surface, const std::filesystem::path& file, std::string& error) {
    const std::string where = "cannot write the screenshot '" + file.string() + "': ";
    Bytes png;
    SDL_RWops* sink = MemorySink(png);
    // The 1 makes SDL_image close the sink, which frees the stream but leaves the bytes in png.
    if (sink == nullptr || IMG_SavePNG_RW(surface, sink, 1) != 0 || png.empty()) {
        error = where + IMG_GetError();
        return false;
    }
    std::FILE* out = std::fopen(file.c_str(), "wb");
    if (out == nullptr) {
        error = where + std::strerror(errno);
        return false;
    }
    // fwrite may only fill a buffer; flushing brings out a full disk's error here.
    const bool written =
        std::fwrite(png.data(), 1, png.size(), out) == png.size() && std::fflush(out) == 0;
    // Saved because fclose can overwrite errno before the message is built.
    const int writeErrno = errno;
    const bool closed = std::fclose(out) == 0;
    if (!written || !closed) {
        error = where + std::strerror(written ? errno : writeErrno);
        return false;
    }
    return true;
}

}  // namespace platform
