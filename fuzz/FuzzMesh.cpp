// Mesh files: a broken one gives no mesh and an error naming the file and the key.

#include "FuzzFiles.h"

#include "engine/render/MeshFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    auto        mesh = engine::render::loadMeshFile(fuzz::writeInput("mesh.json", data, size), error);
    if (!mesh && error.empty()) __builtin_trap();
    return 0;
}
