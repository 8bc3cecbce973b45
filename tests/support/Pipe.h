#pragma once

#include <filesystem>

namespace testing_support {

/// Makes a named pipe with no writer at path. False where the platform has no pipes (the web
/// build's file system makes a plain file instead, which is removed again): a test that needs a
/// pipe skips there.
bool MakePipe(const std::filesystem::path& path);

}  // namespace testing_support
