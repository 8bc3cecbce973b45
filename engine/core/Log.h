#pragma once

#include <string>
#include <vector>

namespace engine {

/// The engine's log. Every line goes to standard error (unless muted) and is kept in memory so
/// that tests and the automation driver can read what was written.
class Log {
public:
    enum class Level { Info, Warning, Error };

    static void Info(const std::string& text) { Write(Level::Info, text); }
    static void Warning(const std::string& text) { Write(Level::Warning, text); }
    static void Error(const std::string& text) { Write(Level::Error, text); }
    static void Write(Level level, const std::string& text);

    /// Every line written since the last Clear, oldest first.
    static const std::vector<std::string>& Lines();
    /// Lines written since the previous call of TakeNew.
    static std::vector<std::string> TakeNew();
    static bool Contains(const std::string& part);
    static void Clear();
    /// Whether lines are echoed to standard error.
    static void SetEcho(bool echo);
};

}  // namespace engine
