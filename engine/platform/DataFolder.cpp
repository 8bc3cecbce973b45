/*
 * Finds an application's data folder or makes a throwaway one. When SDL or mkdtemp fails, the
 * result is an empty path, which callers must check for.
 */
#include "engine/platform/DataFolder.h"

#include <SDL.h>
#include <stdlib.h>

#include <system_error>

namespace engine {

std::filesystem::path DataFolder::Default(const std::string& organisation,
                                          const std::string& application) {
    char* path = SDL_GetPrefPath(organisation.c_str(), application.c_str());
    if (!path) {
        return {};
    }
    // The path takes its own copy, so SDL's string can be freed right after.
    std::filesystem::path folder(path);
    SDL_free(path);
    return folder;
}

namespace {

std::filesystem::path MakeFolderIn(const std::filesystem::path& parent, const std::string& prefix) {
    // mkdtemp creates the folder and overwrites the six X in place, so pattern must be writable
    // and afterwards holds the real name.
    std::string pattern = (parent / (prefix + "-XXXXXX")).string();
    if (!::mkdtemp(pattern.data())) {
        return {};
    }
    return pattern;
}

}  // namespace

std::filesystem::path DataFolder::MakeTemporary(const std::string& prefix) {
    return MakeFolderIn(std::filesystem::temp_directory_path(), prefix);
}

std::filesystem::path DataFolder::MakeTemporaryInMemory(const std::string& prefix) {
    std::error_code error;
    const std::filesystem::path memory = "/dev/shm";
    if (std::filesystem::is_directory(memory, error)) {
        // The folder may exist and still refuse a new entry; the disk is used then too.
        if (std::filesystem::path folder = MakeFolderIn(memory, prefix); !folder.empty()) {
            return folder;
        }
    }
    return MakeTemporary(prefix);
}

}  // namespace engine
