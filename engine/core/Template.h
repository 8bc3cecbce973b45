#pragma once

#include <functional>
#include <memory>
#include <string>

namespace engine {

class GameObject;
class Scene;

/// A template is a builder: it assembles a fresh object tree with its authored values, wires
/// the references inside it and returns the root. Scene::Instantiate places the copy and then
/// runs the creation and enable hooks of the whole tree.
struct Template {
    std::string name;
    std::function<GameObject&(Scene&)> build;
};
using TemplatePtr = std::shared_ptr<const Template>;

inline TemplatePtr MakeTemplate(std::string name, std::function<GameObject&(Scene&)> build) {
    return std::make_shared<const Template>(Template{std::move(name), std::move(build)});
}

}  // namespace engine
