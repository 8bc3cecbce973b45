#pragma once

#include <string>

/// The folder that every SaveSystem store writes to: the persistent data folder followed by
/// "/Saves/". It is computed once, on first use, and then kept for the rest of the process.
class SaveFolder {
  public:
    /// The folder's name inside the persistent data folder.
    static constexpr const char* kFolderName = "Saves";

    static const std::string& SAVE_FOLDER();
    /// Forgets the computed folder, so the next use reads the current data folder again.
    /// For tests only: each test runs on a fresh temporary folder.
    static void ResetForTests();
    /// Whether the folder, once computed, is still the one of the current data folder (true
    /// before it is computed).
    static bool MatchesCurrentDataFolder();
};
