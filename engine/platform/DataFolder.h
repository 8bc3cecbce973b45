#pragma once

#include <filesystem>
#include <string>

namespace engine {

/// The application's persistent data folder.
class DataFolder {
  public:
    /// The platform's per-application folder (SDL's preferences path), created when missing;
    /// empty when the platform gives none.
    static std::filesystem::path Default(const std::string& organisation,
                                         const std::string& application);
    /// A fresh, empty temporary folder (tests, throwaway runs).
    static std::filesystem::path MakeTemporary(const std::string& prefix);
    /// The same in memory (/dev/shm) where the system has such a folder, else on the disk. For
    /// a throwaway run that writes often (the autoplay bot saves after every move): every save
    /// is synced to its disk, and on a disk the syncs, not the game, set the run's pace.
    static std::filesystem::path MakeTemporaryInMemory(const std::string& prefix);
};

}  // namespace engine
