#pragma once
#include <functional>
#include <string>

class TEntity;
class TMesh;

// The B3D model reader. A file becomes an entity hierarchy (meshes, bones,
// empty nodes) with its surfaces, brushes, textures, key frames and bone weights.
class TModel {
  public:
    // Receives the three fatal errors ("File not found", "Invalid b3d file",
    // "Invalid b3d file version"). The default logs the message and ends the
    // program with exit code 1; tests install one that throws. If a handler
    // returns, the load yields nothing.
    using FatalHandler = std::function<void(const std::string& message)>;
    static void SetFatalHandler(FatalHandler handler);
    static void Fatal(const std::string& message);

    // The longest animation a model may have, in frames; a longer one is cut
    // to this length (its later keys are left out). Bones keep a key slot for
    // every frame.
    static constexpr int kMaxFrames = 65536;

    // Loads the file below parent and returns the root mesh. The file's folder is
    // the current folder while loading, so texture names resolve beside the model.
    static TMesh* LoadAnimB3D(const std::string& file, TEntity* parent = nullptr);
};
