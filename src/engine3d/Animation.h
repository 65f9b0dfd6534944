#pragma once

class TEntity;
class TMesh;

// Skeletal animation: posing a mesh's bones at a frame and deforming its
// vertices by them.
class TAnimation {
  public:
    // Poses every bone at frame (clamped to first .. last) from its keys, then
    // deforms the vertices. Only for a mesh loaded with an animation.
    static void AnimateMesh(TEntity* ent, float frame, int first, int last);
    // Places every bone between its last evaluated pose and its first keys at or
    // after first, by t in 0..1 (transitions of UpdateWorld).
    static void AnimateMesh2(TEntity* ent, float t, int first, int last);
    // Writes the skinned positions into the animation surfaces.
    static void VertexDeform(TMesh* mesh);
    // One step of the automatic playback of UpdateWorld.
    static void UpdateAnimation(TEntity* ent, float speed);
};
