#pragma once
// The enabled render components of one world, kept by the render system so that it need
// not search the scene each frame. Components enrol in OnEnable and withdraw in OnDisable.

#include <algorithm>
#include <vector>

namespace engine::render {

class Camera;
class MeshRenderer;
class Light;
class ParticleSystem;
class TrailRenderer;
class LineRenderer;
class RenderSettings;

struct Drawables {
    std::vector<Camera*>         cameras;
    std::vector<MeshRenderer*>   meshes;
    std::vector<Light*>          lights;
    std::vector<ParticleSystem*> particles;
    std::vector<TrailRenderer*>  trails;
    std::vector<LineRenderer*>   lines;
    std::vector<RenderSettings*> settings;
};

template <typename T>
void enroll(std::vector<T*>& list, T* item) {
    if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}

template <typename T>
void withdraw(std::vector<T*>& list, T* item) {
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

} // namespace engine::render
