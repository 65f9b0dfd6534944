/*
 * Implements the world operations on TGlobal's shared static state: opening the graphics mode and
 * preparing the OpenGL context, keeping entity lists in draw order, antialiasing set-up from fixed
 * jitter tables, the per-frame update, clearing the world and the collision pair table.
 * GraphicsInit sets gl_ready, which Graphics3D and Wireframe check before touching OpenGL. The
 * free functions at the end only forward to the statics.
 */
#include "engine3d/Global.h"

#include <GL/glew.h>

#include <algorithm>

#include "engine3d/Animation.h"
#include "engine3d/Collision.h"
#include "engine3d/Entity.h"
#include "engine3d/Flat2D.h"
#include "engine3d/HardwareInfo.h"
#include "engine3d/Mesh.h"
#include "engine3d/Pick.h"
#include "engine3d/Texture.h"
#include "platform/Graphics.h"

// Walks past every entity whose order is at least the new one's, so equal orders keep insertion
// order. Example: for orders 3, 0, 0, -1, a new order-0 entity stops at -1 and goes after both
// zeros. Returns the new node so the caller can keep it.
std::list<TEntity*>::iterator TGlobal::EntityListAdd(std::list<TEntity*>& list, TEntity* ent) {
    auto it = list.begin();
    while (it != list.end() && (*it)->order >= ent->order)
        ++it;
    return list.insert(it, ent);
}

// Example: (800, 600, 0, 0) gives depth 16, and mode 2 with depth 32 gives depth 0. The values are
// stored before opening, so they hold the request even when opening fails.
bool TGlobal::Graphics3D(int w, int h, int d, int m, int r) {
    if ((m == 0 || m == 1) && d == 0) d = 16;
    if (m != 0 && m != 1) d = 0;
    width = w, height = h, depth = d, mode = m, rate = r;
    // A new mode means a new OpenGL context: the old objects go with the old one.
    if (gl_ready) {
        ReleaseGL();
        gl_ready = false;
        // The saved 2D state belonged to the old context; GraphicsInit sets in_3d again when it
        // saves the new one.
        TFlat2D::in_3d = false;
    }
    if (!::Graphics(w, h, d, r)) return false;
    GraphicsInit();
    return true;
}

void TGlobal::GraphicsInit() {
    // Adds the empty-text filter with flags 9 only when it is missing, so repeated initialisation
    // adds no duplicate.
    if (std::none_of(TTexture::tex_filter_list.begin(), TTexture::tex_filter_list.end(),
                     [](const TTextureFilter& f) { return f.text.empty() && f.flags == 9; }))
        TextureFilter("", 9);
    // glGetString returns null without a current context; gl_ready is then left as it was.
    if (!glGetString(GL_VERSION)) return;  // no context
    // A null glBindBuffer pointer means GLEW has not loaded the entry points yet. glewExperimental
    // makes it load entry points even for extensions the driver does not list.
    if (!glBindBuffer) {
        glewExperimental = GL_TRUE;
        glewInit();
    }
    // Must follow glewInit, because GetInfo reads GLEW's version flags and function pointers.
    THardwareInfo::GetInfo();
    vbo_enabled = THardwareInfo::vbo_support;
    gl_ready = true;
    // Mirrors EndPlain2D: the 2D state is pushed and in_3d set, so the first BeginPlain2D has a
    // save to pop.
    TFlat2D::SaveState2D();
    EnableStates();
    TFlat2D::Hints3D();
}

// Also a no-op without a context. Vertex, colour and normal arrays stay enabled for the draw
// calls.
void TGlobal::EnableStates() {
    if (!glGetString(GL_VERSION)) return;
    glEnable(GL_LIGHTING);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_FOG);
    glEnable(GL_CULL_FACE);
    glEnable(GL_SCISSOR_TEST);
    glEnable(GL_NORMALIZE);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glEnableClientState(GL_NORMAL_ARRAY);
}

// Channels given as 0..255 are scaled to 0..1; for example, 128 becomes about 0.502.
void TGlobal::AmbientLight(float r, float g, float b) {
    ambient_red = r / 255.0f;
    ambient_green = g / 255.0f;
    ambient_blue = b / 255.0f;
}

// Each table holds exactly as many offset pairs as its pass count. The tables are function-local
// statics, so the returned reference stays valid after the call.
const std::vector<std::array<float, 2>>& TGlobal::JitterTable(int passes) {
    static const std::vector<std::array<float, 2>> none;
    static const std::vector<std::array<float, 2>> j2 = {{0.25f, 0.75f}, {0.75f, 0.25f}};
    static const std::vector<std::array<float, 2>> j3 = {
        {0.503392f, 0.831797f}, {0.780602f, 0.250438f}, {0.226183f, 0.413155f}};
    static const std::vector<std::array<float, 2>> j4 = {
        {0.375f, 0.25f}, {0.125f, 0.75f}, {0.875f, 0.25f}, {0.625f, 0.75f}};
    static const std::vector<std::array<float, 2>> j5 = {
        {0.5f, 0.5f}, {0.3f, 0.1f}, {0.7f, 0.9f}, {0.9f, 0.3f}, {0.1f, 0.7f}};
    static const std::vector<std::array<float, 2>> j6 = {{0.464646f, 0.464646f}, {0.131313f, 0.797980f},
                                                         {0.535354f, 0.868687f}, {0.868687f, 0.535354f},
                                                         {0.797980f, 0.131313f}, {0.202020f, 0.202020f}};
    static const std::vector<std::array<float, 2>> j8 = {
        {0.5625f, 0.4375f}, {0.0625f, 0.9375f}, {0.3125f, 0.6875f}, {0.6875f, 0.8125f},
        {0.8125f, 0.1875f}, {0.9375f, 0.5625f}, {0.4375f, 0.0625f}, {0.1875f, 0.3125f}};
    static const std::vector<std::array<float, 2>> j9 = {
        {0.5f, 0.5f},           {0.166667f, 0.944444f}, {0.5f, 0.166667f},
        {0.5f, 0.833333f},      {0.166667f, 0.277778f}, {0.833333f, 0.388889f},
        {0.166667f, 0.611111f}, {0.833333f, 0.722222f}, {0.833333f, 0.055556f}};
    static const std::vector<std::array<float, 2>> j12 = {
        {0.416667f, 0.625f}, {0.916667f, 0.875f}, {0.25f, 0.375f},     {0.416667f, 0.125f},
        {0.75f, 0.125f},     {0.083333f, 0.125f}, {0.75f, 0.625f},     {0.25f, 0.875f},
        {0.583333f, 0.375f}, {0.916667f, 0.375f}, {0.083333f, 0.625f}, {0.583333f, 0.875f}};
    static const std::vector<std::array<float, 2>> j16 = {
        {0.375f, 0.4375f}, {0.625f, 0.0625f}, {0.875f, 0.1875f}, {0.125f, 0.0625f},
        {0.375f, 0.6875f}, {0.875f, 0.4375f}, {0.625f, 0.5625f}, {0.375f, 0.9375f},
        {0.625f, 0.3125f}, {0.125f, 0.5625f}, {0.125f, 0.8125f}, {0.375f, 0.1875f},
        {0.875f, 0.9375f}, {0.875f, 0.6875f}, {0.125f, 0.3125f}, {0.625f, 0.8125f}};
    switch (passes) {
        case 2:
            return j2;
        case 3:
            return j3;
        case 4:
            return j4;
        case 5:
            return j5;
        case 6:
            return j6;
        case 8:
            return j8;
        case 9:
            return j9;
        case 12:
            return j12;
        case 16:
            return j16;
        default:
            return none;
    }
}

// Example: samples 1 becomes 2 passes and uses j2; samples 7 finds no table, so antialiasing is
// switched off and its count and table are cleared. Samples 0 only clears the flag.
void TGlobal::AntiAlias(int samples) {
    aa_pass = 0;
    if (samples == 0) {
        aa = 0;
        return;
    }
    const int passes = samples == 1 ? 2 : samples;
    const auto& table = JitterTable(passes);
    if (table.empty()) {
        aa = 0;
        aa_samples = 0;
        aa_jitter.clear();
        return;
    }
    aa = 1;
    aa_samples = passes;
    aa_jitter = table;
}

// Does nothing without a context, and the flag is not remembered for later.
void TGlobal::Wireframe(int flag) {
    if (gl_ready) glPolygonMode(GL_FRONT_AND_BACK, flag ? GL_LINE : GL_FILL);
}

void TGlobal::UpdateWorld(float speed) {
    // Collisions are resolved before any animation advances.
    UpdateCollisions();
    for (TEntity* e : entity_list)
        TAnimation::UpdateAnimation(e, speed);
}

void TGlobal::ClearWorld(int entities, int, int textures) {
    if (entities) {
        // Frees from the root of the front entity's tree. FreeEntity removes that entity and its
        // descendants from entity_list, so each pass shrinks the list until it is empty.
        while (!entity_list.empty()) {
            TEntity* e = entity_list.front();
            while (e->parent)
                e = e->parent;
            e->FreeEntity();
        }
        camera_list.clear();
        light_list.clear();
        no_lights = 0;
    }
    // The collision-type lists, the pick list and the last pick result are cleared even when
    // entities is 0.
    for (auto& l : entity_type_list)
        l.clear();
    TPick::ent_list.clear();
    TPick::picked_ent = nullptr;
    TPick::picked_surface = nullptr;
    if (textures) {
        for (const TextureRef& t : TTexture::tex_list)
            t->ReleaseGL();
        TTexture::tex_list.clear();
    }
}

// Keeps one entry per source and destination type. A repeated pair has its method and response
// updated in place.
void TGlobal::Collisions(int srcType, int destType, int method, int response) {
    for (TCollisionPair& p : TCollisionPair::cp_list) {
        if (p.src_type == srcType && p.des_type == destType) {
            p.col_method = method;
            p.response = response;
            return;
        }
    }
    TCollisionPair p;
    p.src_type = srcType;
    p.des_type = destType;
    p.col_method = method;
    p.response = response;
    TCollisionPair::cp_list.push_back(p);
}

void TGlobal::ClearCollisions() {
    TCollisionPair::cp_list.clear();
}

bool Graphics3D(int width, int height, int depth, int mode, int rate) {
    return TGlobal::Graphics3D(width, height, depth, mode, rate);
}
void GraphicsInit() {
    TGlobal::GraphicsInit();
}
void EnableStates() {
    TGlobal::EnableStates();
}
void AmbientLight(float r, float g, float b) {
    TGlobal::AmbientLight(r, g, b);
}
void AntiAlias(int samples) {
    TGlobal::AntiAlias(samples);
}
void Wireframe(int flag) {
    TGlobal::Wireframe(flag);
}
void RenderWorld() {
    TGlobal::RenderWorld();
}
void RenderWorldAA() {
    TGlobal::RenderWorldAA();
}
void RenderCamera(TCamera* cam) {
    TGlobal::RenderCamera(cam);
}
void UpdateWorld(float speed) {
    TGlobal::UpdateWorld(speed);
}
void ClearWorld(int entities, int brushes, int textures) {
    TGlobal::ClearWorld(entities, brushes, textures);
}
void Collisions(int srcType, int destType, int method, int response) {
    TGlobal::Collisions(srcType, destType, method, response);
}
void ClearCollisions() {
    TGlobal::ClearCollisions();
}
