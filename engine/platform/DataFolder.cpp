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
    std::filesystem::path folder(path);
    SDL_free(path);
    return folder;
}

std::filesystem::path DataFolder::MakeTemporary(const std::string& prefix) {
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
    if (!::mkdtemp(pattern.data())) {
        return {};
    }
    return pattern;
}

}  // namespace engine
