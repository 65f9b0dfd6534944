#pragma once
#include <array>
#include <list>
#include <vector>

class TEntity;
class TCamera;
class TMesh;

// The engine's world state (one set per program) and its world operations.
class TGlobal {
  public:
    // As last given to Graphics3D.
    static inline int width = 0, height = 0, depth = 0, mode = 0, rate = 0;
    // Ambient light, 0..1.
    static inline float ambient_red = 0.5f, ambient_green = 0.5f, ambient_blue = 0.5f;
    // Full-scene antialiasing: the flag, the pass count, its jitter table and the
    // pass being rendered.
    static inline int aa = 0;
    static inline int aa_samples = 0;
    static inline std::vector<std::array<float, 2>> aa_jitter;
    static inline int aa_pass = 0;
    // Every live entity and every camera, each kept in draw order (EntityListAdd).
    static inline std::list<TEntity*> entity_list;
    static inline std::list<TEntity*> camera_list;
    static inline std::list<TEntity*> light_list;
    static inline int no_lights = 0;
    static constexpr int kMaxLights = 8;
    // One entity list per collision type.
    static inline std::array<std::list<TEntity*>, 100> entity_type_list;
    // Set once GraphicsInit has run with a current OpenGL context.
    static inline bool gl_ready = false;
    // Surfaces of 250 triangles or more are drawn from vertex buffers when set.
    static inline bool vbo_enabled = false;
    static constexpr int kVboMinTris = 250;

    // Opens the graphics mode through the platform layer and initialises the engine.
    // Mode 0 (automatic) or 1 (full screen) with depth 0 uses depth 16; any other mode
    // (windowed) forces depth 0. False when no mode could be opened.
    static bool Graphics3D(int width, int height, int depth = 0, int mode = 0, int rate = 60);
    // Engine set-up on the current OpenGL context (Graphics3D calls it).
    static void GraphicsInit();
    static void EnableStates();
    static void AmbientLight(float r, float g, float b);
    // 0 off; 1 or 2 two passes; 3, 4, 5, 6, 8, 9, 12, 16 that many; anything else off.
    static void AntiAlias(int samples);
    // The sub-pixel jitter table of a pass count (empty for an unsupported count).
    static const std::vector<std::array<float, 2>>& JitterTable(int passes);
    static void Wireframe(int flag);

    static void RenderWorld();
    static void RenderWorldAA();
    static void RenderCamera(TCamera* cam);
    // Steps of a camera pass.
    static void AutoFade(TCamera* cam, TMesh* mesh);
    static void RenderListAdd(TMesh* mesh, std::list<TMesh*>& list);
    static void UpdateSprites(TCamera* cam, std::list<TMesh*>& list);
    // The mesh list of one pass of the camera, in drawing order (no OpenGL).
    static std::list<TMesh*> BuildRenderList(TCamera* cam);
    // The collision step, then the automatic animation.
    static void UpdateWorld(float speed = 1);
    static void ClearWorld(int entities = 1, int brushes = 1, int textures = 1);
    static void Collisions(int srcType, int destType, int method, int response);
    static void ClearCollisions();

    // Inserts by draw order: positive orders first (highest first), then order 0
    // in creation order, then negative orders (-1 before -2).
    static std::list<TEntity*>::iterator EntityListAdd(std::list<TEntity*>& list, TEntity* ent);

    // Drops every OpenGL object the engine made (textures, vertex buffers,
    // offscreen buffers), deleting them while the context is still current; they
    // are made again in the next context.
    static void ReleaseGL();
};

bool Graphics3D(int width, int height, int depth = 0, int mode = 0, int rate = 60);
void GraphicsInit();
void EnableStates();
void AmbientLight(float r, float g, float b);
void AntiAlias(int samples);
void Wireframe(int flag);
void RenderWorld();
void RenderWorldAA();
void RenderCamera(TCamera* cam);
void UpdateWorld(float speed = 1);
void ClearWorld(int entities = 1, int brushes = 1, int textures = 1);
void Collisions(int srcType, int destType, int method, int response);
void ClearCollisions();
