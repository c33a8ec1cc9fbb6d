#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace platform {

class Log;

// The persisted key-value store of 32-bit integers, floats and strings.
// Backed by one SQLite file; every write is committed at once (WAL journal), so a killed
// process loses nothing that was written. Save() is the explicit flush (a WAL checkpoint).
// Keys are unique across kinds: writing a key with another kind replaces the old value.
// Reading a number as the other kind of number converts it (toward zero, stopping at the
// type's limits); reading a string as a number, or a number as a string, gives the default.
class PrefsStore {
  public:
    // Opens (or creates) the store at `file`; ":memory:" gives a private in-memory store.
    // A file that is not a database, or a corrupt one, is kept beside it under a new name and a
    // fresh store is started (one log line says so). Returns nullptr, with `error` set to a
    // message naming the folder, when no store can be opened at all.
    static std::unique_ptr<PrefsStore> Open(const std::filesystem::path& file, Log& log,
                                            std::string& error);
    ~PrefsStore();
    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;

    int GetInt(const std::string& key) const;  // absent: 0
    int GetInt(const std::string& key, int defaultValue) const;
    void SetInt(const std::string& key, int value);

    float GetFloat(const std::string& key) const;  // absent: 0
    float GetFloat(const std::string& key, float defaultValue) const;
    void SetFloat(const std::string& key, float value);

    std::string GetString(const std::string& key) const;  // absent: empty
    std::string GetString(const std::string& key, const std::string& defaultValue) const;
    void SetString(const std::string& key, const std::string& value);

    // 64-bit integers; used where a 32-bit key cannot hold a value exactly.
    std::int64_t GetLong(const std::string& key, std::int64_t defaultValue) const;
    void SetLong(const std::string& key, std::int64_t value);

    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);
    void DeleteAll();
    // Flushes everything to the main database file.
    void Save();

    const std::filesystem::path& file() const { return file_; }

  private:
    struct Impl;
    PrefsStore(std::unique_ptr<Impl> impl, std::filesystem::path file);
    std::unique_ptr<Impl> impl_;
    std::filesystem::path file_;
};

}  // namespace platform
