#pragma once
#include <string>

// What the OpenGL driver offers, read once the context exists.
class THardwareInfo {
  public:
    static inline std::string vendor, renderer, version, extensions;
    static inline bool vbo_support = false;
    static inline bool tex_compression_support = false;
    static inline bool anisotropic_support = false;
    static inline bool multitex_support = false;
    static inline bool tex_combiners_support = false;
    static inline bool cube_map_support = false;
    static inline bool depth_tex_support = false;
    static inline bool shader_support = false;
    static inline int max_tex_units = 1;
    static inline int max_tex_size = 0;
    static inline int max_lights = 8;

    static void GetInfo();
    // Writes the information to the log, or to "Scene3DLog.txt" when toFile is set.
    static void DisplayInfo(bool toFile = false);
};
