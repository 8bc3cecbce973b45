#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace engine {

/// The engine's log. Every line goes to standard error (unless muted); the most recent lines are
/// also kept in memory, so that tests and the automation driver can read what was written. Only
/// the last kKeptLines stay: a long session writes lines without end, and the oldest ones are
/// dropped rather than piling up.
class Log {
  public:
    enum class Level { Info, Warning, Error };

    static constexpr std::size_t kKeptLines = 4096;

    static void Info(const std::string& text) { Write(Level::Info, text); }
    static void Warning(const std::string& text) { Write(Level::Warning, text); }
    static void Error(const std::string& text) { Write(Level::Error, text); }
    static void Write(Level level, const std::string& text);

    /// The kept lines written since the last Clear, oldest first.
    static std::vector<std::string> Lines();
    /// The kept lines written since the previous call of TakeNew (lines dropped in between are
    /// not among them).
    static std::vector<std::string> TakeNew();
    /// Whether a kept line holds part.
    static bool Contains(const std::string& part);
    /// Lines written since the last Clear, kept or dropped.
    static std::size_t WrittenCount();
    static void Clear();
    /// Whether lines are echoed to standard error.
    static void SetEcho(bool echo);
};

}  // namespace engine
