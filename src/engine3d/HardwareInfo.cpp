/*
 * Reads the driver's strings, feature support and limits from the current OpenGL context into
 * THardwareInfo's static fields, and reports them. GetInfo needs a current context and GLEW
 * already initialised, because it tests GLEW version flags and loaded entry points. DisplayInfo
 * only formats what GetInfo last stored.
 */
#include "engine3d/HardwareInfo.h"

#include <GL/glew.h>

#include <sstream>

#include "platform/Files.h"
#include "platform/Log.h"

namespace {
// Null, as with no current context, becomes an empty string, so the extension searches below then
// find nothing.
std::string GLText(GLenum name) {
    const GLubyte* s = glGetString(name);
    return s ? reinterpret_cast<const char*>(s) : "";
}
}  // namespace

void THardwareInfo::GetInfo() {
    vendor = GLText(GL_VENDOR);
    renderer = GLText(GL_RENDERER);
    version = GLText(GL_VERSION);
    extensions = GLText(GL_EXTENSIONS);
    // A plain substring search over the space-separated extension list.
    auto has = [](const char* ext) { return extensions.find(ext) != std::string::npos; };
    // VBO use also requires the buffer entry points to be loaded, not just advertised.
    vbo_support = (GLEW_VERSION_1_5 || has("GL_ARB_vertex_buffer_object")) && glGenBuffers && glBindBuffer;
    tex_compression_support = GLEW_VERSION_1_3 || has("GL_ARB_texture_compression");
    anisotropic_support = has("GL_EXT_texture_filter_anisotropic");
    multitex_support = GLEW_VERSION_1_3 || has("GL_ARB_multitexture");
    tex_combiners_support = GLEW_VERSION_1_3 || has("GL_ARB_texture_env_combine");
    cube_map_support = GLEW_VERSION_1_3 || has("GL_ARB_texture_cube_map");
    depth_tex_support = GLEW_VERSION_1_4 || has("GL_ARB_depth_texture");
    shader_support = GLEW_VERSION_2_0 || has("GL_ARB_shader_objects");
    GLint v = 1;
    glGetIntegerv(GL_MAX_TEXTURE_UNITS, &v);
    max_tex_units = v;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &v);
    max_tex_size = v;
    glGetIntegerv(GL_MAX_LIGHTS, &v);
    max_lights = v;
}

// Splits the extension list on whitespace to print one name per line. With toFile, the whole
// report is saved as one file; otherwise each line goes to the log separately.
void THardwareInfo::DisplayInfo(bool toFile) {
    std::ostringstream out;
    out << "Scene3D Hardwareinfo:\n";
    out << "Vendor:         " << vendor << "\n";
    out << "Renderer:       " << renderer << "\n";
    out << "OpenGL-Version: " << version << "\n";
    out << "Max Texture Units: " << max_tex_units << "\n";
    out << "Max Texture Size:  " << max_tex_size << "\n";
    out << "Max Lights:        " << max_lights << "\n";
    out << "OpenGL Extensions:\n";
    std::istringstream exts(extensions);
    for (std::string e; exts >> e;)
        out << e << "\n";
    out << "- Ready -\n";
    if (toFile) {
        SaveBytesAtomically("Scene3DLog.txt", out.str());
        return;
    }
    std::istringstream lines(out.str());
    for (std::string line; std::getline(lines, line);)
        Log(line);
}
