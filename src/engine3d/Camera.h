#pragma once
#define MERROW_ENGINE3D_PART
#include "engine3d/Entity.h"
#undef MERROW_ENGINE3D_PART

// A camera: viewport, clearing, range, zoom, projection and fog. Its matrices,
// viewport and frustum describe its last pass; picking and projecting use them.
class TCamera : public TEntity {
  public:
    // Viewport; vy is counted from the bottom of the frame.
    int vx = 0, vy = 0, vwidth = 0, vheight = 0;
    float cls_r = 0, cls_g = 0, cls_b = 0;
    int cls_color = 1, cls_zbuffer = 1;
    float range_near = 1.0f, range_far = 1000.0f;
    float zoom = 1.0f;
    // 0 none, 1 perspective, 2 orthographic.
    int proj_mode = 1;
    int fog_mode = 0;
    float fog_r = 0, fog_g = 0, fog_b = 0;
    float fog_range_near = 1.0f, fog_range_far = 1000.0f;
    // OpenGL model-view and projection matrices (column-major) and viewport of the last pass.
    double mod_mat[16] = {};
    double proj_mat[16] = {};
    int viewport[4] = {};
    // Right, left, bottom, top, far, near: (a, b, c, d) with unit (a, b, c).
    float frustum[6][4] = {};
    // Set once the camera has been prepared for a pass.
    bool has_pass = false;

    TCamera() { class_name = "Camera"; }
    static TCamera* CreateCamera(TEntity* parent = nullptr);
    void FreeEntity() override;

    // Prepares a pass: viewport, clearing, fog, projection and model-view.
    void Update() override;
    // The matrices, viewport and frustum of a pass, without touching OpenGL.
    void PrepareMatrices();

    void CameraViewport(int x, int y, int w, int h);
    void CameraClsColor(float r, float g, float b);
    void CameraClsMode(int color, int zbuffer);
    void CameraRange(float nearDist, float farDist);
    void CameraZoom(float z) { zoom = z; }
    void CameraProjMode(int m) { proj_mode = m; }
    void CameraFogMode(int m) { fog_mode = m; }
    void CameraFogColor(float r, float g, float b);
    void CameraFogRange(float nearDist, float farDist);
    // Projects a world point; results in ProjectedX/Y/Z.
    void CameraProject(float x, float y, float z);
    TEntity* CameraPick(float x, float y);
    // The point of the horizontal plane at height planeY (world space) seen at
    // the frame pixel (sx, sy); false when that pixel looks above the plane's
    // horizon or no pass has been made.
    bool ScreenToPlaneY(float sx, float sy, float planeY, float& x, float& z) const;
    // The point of the plane z = planeZ seen at the frame pixel (sx, sy).
    bool ScreenToPlaneZ(float sx, float sy, float planeZ, float& x, float& y) const;

    void accPerspective(double fovy, double aspect, double zNear, double zFar, double pixdx, double pixdy,
                        double eyedx, double eyedy, double focus);
    void accFrustum(double left, double right, double bottom, double top, double zNear, double zFar,
                    double pixdx, double pixdy, double eyedx, double eyedy, double focus);
    void ExtractFrustum();
    // 0 when the entity lies outside the frustum, else its distance from the near
    // plane plus its radius.
    float EntityInFrustum(TEntity* ent) const;
    float EntityInView(TEntity* ent);

    static inline float projected_x = 0, projected_y = 0, projected_z = 0;

    // Window coordinates of a point in stored (right-handed) world space; false
    // behind the camera or before the first pass.
    bool ProjectStored(double x, double y, double z, double& wx, double& wy, double& wz) const;
    bool UnprojectStored(double wx, double wy, double wz, double& x, double& y, double& z) const;
    // The ray through a frame pixel in world space: a point on the near plane and a direction.
    bool ScreenRay(float sx, float sy, double origin[3], double dir[3]) const;

  protected:
    TEntity* CopyOne(TEntity* newParent) override;
};

inline TCamera* CreateCamera(TEntity* parent = nullptr) {
    return TCamera::CreateCamera(parent);
}
inline void CameraViewport(TCamera* c, int x, int y, int w, int h) {
    c->CameraViewport(x, y, w, h);
}
inline void CameraClsColor(TCamera* c, float r, float g, float b) {
    c->CameraClsColor(r, g, b);
}
inline void CameraClsMode(TCamera* c, int color, int zbuffer) {
    c->CameraClsMode(color, zbuffer);
}
inline void CameraRange(TCamera* c, float n, float f) {
    c->CameraRange(n, f);
}
inline void CameraZoom(TCamera* c, float z) {
    c->CameraZoom(z);
}
inline void CameraProjMode(TCamera* c, int m) {
    c->CameraProjMode(m);
}
inline void CameraFogMode(TCamera* c, int m) {
    c->CameraFogMode(m);
}
inline void CameraFogColor(TCamera* c, float r, float g, float b) {
    c->CameraFogColor(r, g, b);
}
inline void CameraFogRange(TCamera* c, float n, float f) {
    c->CameraFogRange(n, f);
}
inline void CameraProject(TCamera* c, float x, float y, float z) {
    c->CameraProject(x, y, z);
}
inline float ProjectedX() {
    return TCamera::projected_x;
}
inline float ProjectedY() {
    return TCamera::projected_y;
}
inline float ProjectedZ() {
    return TCamera::projected_z;
}
