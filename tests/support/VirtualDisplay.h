#pragma once

#include <sys/types.h>

#include <string>

namespace testing_support {

/// An X display of a test's own for runs in a real window: Xvfb on a free display number, of
/// one screen of the given size, ended with the object. Name() is empty when Xvfb cannot start
/// (it is not installed): the test then skips.
class VirtualDisplay {
  public:
    VirtualDisplay(int width, int height);
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    /// The display's name for DISPLAY (":N"); empty when there is none.
    const std::string& Name() const { return name_; }
    /// Runs a shell command on this display; answers its standard output.
    std::string Run(const std::string& command) const;
    /// Whether a program is installed (on the search path).
    static bool Installed(const std::string& program);

  private:
    pid_t pid_ = -1;
    std::string name_;
};

}  // namespace testing_support
