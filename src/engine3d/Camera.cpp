/*
 * Implements the camera: creation, copying, setters, matrix setup, frustum culling, projection and
 * picking rays, and the OpenGL pass. Update calls PrepareMatrices, which builds proj_mat through
 * accPerspective and accFrustum. It then replaces mod_mat with the inverse world matrix, stores
 * the viewport, extracts the six frustum planes and sets has_pass. ProjectStored, UnprojectStored,
 * ScreenRay and the plane helpers read only these stored values, so they all return false until a
 * pass has been prepared.
 */
#include "engine3d/Camera.h"

#include "platform/Graphics.h"

#include <GL/glew.h>

#include <algorithm>
#include <cmath>

#include "engine3d/Mesh.h"
#include "engine3d/Pick.h"

namespace {
// c = a x b for column-major 4 x 4 matrices.
void MulColumnMajor(const double* a, const double* b, double* c) {
    for (int col = 0; col < 4; ++col)
        for (int row = 0; row < 4; ++row) {
            double s = 0;
            for (int k = 0; k < 4; ++k)
                s += a[k * 4 + row] * b[col * 4 + k];
            c[col * 4 + row] = s;
        }
}

// Gauss–Jordan elimination on the augmented matrix [m | I], read transposed into row-major form.
// It returns false when a pivot is effectively zero, meaning the matrix is singular.
bool Invert4(const double* m, double* out) {
    double a[4][8];
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            a[r][c] = m[c * 4 + r];
            a[r][c + 4] = r == c ? 1 : 0;
        }
    for (int col = 0; col < 4; ++col) {
        // The row with the largest absolute value in this column is used as the pivot, which
        // limits rounding error.
        int pivot = col;
        for (int r = col + 1; r < 4; ++r)
            if (std::fabs(a[r][col]) > std::fabs(a[pivot][col])) pivot = r;
        if (std::fabs(a[pivot][col]) < 1e-300) return false;
        if (pivot != col)
            for (int c = 0; c < 8; ++c)
                std::swap(a[pivot][c], a[col][c]);
        const double inv = 1 / a[col][col];
        for (int c = 0; c < 8; ++c)
            a[col][c] *= inv;
        for (int r = 0; r < 4; ++r) {
            if (r == col) continue;
            const double f = a[r][col];
            if (f == 0) continue;
            for (int c = 0; c < 8; ++c)
                a[r][c] -= f * a[col][c];
        }
    }
    // Once elimination is done, the right half holds the inverse; it is written back in
    // column-major order.
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            out[c * 4 + r] = a[r][c + 4];
    return true;
}
}  // namespace

// The viewport starts as the full frame and the camera joins the camera list. Refresh runs after
// the viewport is set.
TCamera* TCamera::CreateCamera(TEntity* parent) {
    auto* cam = new TCamera;
    cam->AddParent(parent);
    cam->Register();
    TGlobal::EntityListAdd(TGlobal::camera_list, cam);
    cam->CameraViewport(0, 0, TGlobal::width, TGlobal::height);
    cam->Refresh();
    return cam;
}

// The camera leaves the camera list before the base class frees it, so the list never holds a
// freed camera.
void TCamera::FreeEntity() {
    TGlobal::camera_list.remove(this);
    TEntity::FreeEntity();
}

// Only settings are copied. Matrices, the frustum and has_pass stay at their defaults, so the copy
// cannot project or pick until its own pass is prepared.
TEntity* TCamera::CopyOne(TEntity* newParent) {
    auto* cam = new TCamera;
    cam->AddParent(newParent);
    cam->CopyBaseFrom(*this);
    cam->vx = vx, cam->vy = vy, cam->vwidth = vwidth, cam->vheight = vheight;
    cam->cls_r = cls_r, cam->cls_g = cls_g, cam->cls_b = cls_b;
    cam->cls_color = cls_color, cam->cls_zbuffer = cls_zbuffer;
    cam->range_near = range_near, cam->range_far = range_far;
    cam->zoom = zoom;
    cam->proj_mode = proj_mode;
    cam->fog_mode = fog_mode;
    cam->fog_r = fog_r, cam->fog_g = fog_g, cam->fog_b = fog_b;
    cam->fog_range_near = fog_range_near, cam->fog_range_far = fog_range_far;
    TGlobal::EntityListAdd(TGlobal::camera_list, cam);
    return cam;
}

void TCamera::CameraViewport(int x, int y, int w, int h) {
    vx = x;
    // Flips a top-origin y into OpenGL's bottom origin: with a frame height of 600, y 100 and h
    // 200 give vy 300.
    vy = TGlobal::height - h - y;
    vwidth = w;
    vheight = h;
}

void TCamera::CameraClsColor(float r, float g, float b) {
    cls_r = r / 255.0f;
    cls_g = g / 255.0f;
    cls_b = b / 255.0f;
}

void TCamera::CameraClsMode(int color, int zbuffer) {
    cls_color = color;
    cls_zbuffer = zbuffer;
}

void TCamera::CameraRange(float nearDist, float farDist) {
    range_near = nearDist;
    range_far = farDist;
}

void TCamera::CameraFogColor(float r, float g, float b) {
    fog_r = r / 255.0f;
    fog_g = g / 255.0f;
    fog_b = b / 255.0f;
}

void TCamera::CameraFogRange(float nearDist, float farDist) {
    fog_range_near = nearDist;
    fog_range_far = farDist;
}

void TCamera::PrepareMatrices() {
    float jx = 0, jy = 0;
    // During antialiasing, the sub-pixel offset is taken from the jitter table in rotation by pass
    // number.
    if (TGlobal::aa && !TGlobal::aa_jitter.empty()) {
        const auto& j = TGlobal::aa_jitter[TGlobal::aa_pass % TGlobal::aa_jitter.size()];
        jx = j[0];
        jy = j[1];
    }
    // A zero height falls back to aspect 1, which avoids dividing by zero.
    const double aspect = vheight != 0 ? static_cast<double>(vwidth) / vheight : 1.0;
    // The vertical field of view in degrees is chosen so that the horizontal half-width at the
    // near plane equals near / zoom. For aspect 4/3 and zoom 1 this gives fovy = 2·atan(0.75) ≈
    // 73.7°, which is a 90° horizontal view.
    const double fovy = 2.0 * std::atan(1.0 / (aspect * zoom)) * 57.29577951308232;
    accPerspective(fovy, aspect, range_near, range_far, jx, jy, 0, 0, 1);
    // The model-view matrix is the inverse of the camera's world matrix.
    const TMatrix inv = mat.Inverse();
    for (int i = 0; i < 16; ++i)
        mod_mat[i] = inv.Data()[i];
    viewport[0] = vx;
    viewport[1] = vy;
    viewport[2] = vwidth;
    viewport[3] = vheight;
    // The frustum depends on both matrices, so it is extracted only after both are final.
    ExtractFrustum();
    has_pass = true;
}

void TCamera::accPerspective(double fovy, double aspect, double zNear, double zFar, double pixdx,
                             double pixdy, double eyedx, double eyedy, double focus) {
    // Converts fovy to radians and takes top = near · tan(fovy / 2). The left and right edges
    // scale by aspect, which cancels back to ±near / zoom.
    const double top = zNear * std::tan(fovy * 0.017453292519943295 / 2);
    accFrustum(-top * aspect, top * aspect, -top, top, zNear, zFar, pixdx, pixdy, eyedx, eyedy, focus);
}

// Builds a glFrustum-style matrix for mode 1, a glOrtho-style matrix for mode 2 and the identity
// otherwise. Before that, the window is shifted by the pixel jitter and the eye offset.
void TCamera::accFrustum(double left, double right, double bottom, double top, double zNear, double zFar,
                         double pixdx, double pixdy, double eyedx, double eyedy, double focus) {
    const double w = vwidth != 0 ? vwidth : 1, h = vheight != 0 ? vheight : 1;
    // The jitter is a fraction of a pixel turned into near-plane units. With width 800, right −
    // left = 2 and pixdx 0.5, the shift is −0.00125. The eye offset is scaled by near / focus.
    const double dx = -(pixdx * (right - left) / w + eyedx * zNear / focus);
    const double dy = -(pixdy * (top - bottom) / h + eyedy * zNear / focus);
    const double l = left + dx, r = right + dx, b = bottom + dy, t = top + dy;
    const double n = zNear, f = zFar;
    std::fill(std::begin(proj_mat), std::end(proj_mat), 0.0);
    if (proj_mode == 1) {
        proj_mat[0] = 2 * n / (r - l);
        proj_mat[5] = 2 * n / (t - b);
        proj_mat[8] = (r + l) / (r - l);
        proj_mat[9] = (t + b) / (t - b);
        proj_mat[10] = -(f + n) / (f - n);
        proj_mat[11] = -1;
        proj_mat[14] = -2 * f * n / (f - n);
    } else if (proj_mode == 2) {
        proj_mat[0] = 2 / (r - l);
        proj_mat[5] = 2 / (t - b);
        proj_mat[10] = -2 / (f - n);
        proj_mat[12] = -(r + l) / (r - l);
        proj_mat[13] = -(t + b) / (t - b);
        proj_mat[14] = -(f + n) / (f - n);
        proj_mat[15] = 1;
    } else {
        proj_mat[0] = proj_mat[5] = proj_mat[10] = proj_mat[15] = 1;
    }
    // The model-view becomes a translation by the negated eye offset; the caller may overwrite it
    // afterwards.
    std::fill(std::begin(mod_mat), std::end(mod_mat), 0.0);
    mod_mat[0] = mod_mat[5] = mod_mat[10] = mod_mat[15] = 1;
    mod_mat[12] = -eyedx;
    mod_mat[13] = -eyedy;
}

// The six planes come from row 3 of the combined clip matrix plus or minus rows 0, 1 and 2. Each
// plane is divided by the length of its normal, so plane · point gives a signed distance. A
// degenerate plane becomes all zeros.
void TCamera::ExtractFrustum() {
    double c[16];
    MulColumnMajor(proj_mat, mod_mat, c);
    auto row = [&](int r, int k) { return c[k * 4 + r]; };
    const double planes[6][4] = {
        {row(3, 0) - row(0, 0), row(3, 1) - row(0, 1), row(3, 2) - row(0, 2), row(3, 3) - row(0, 3)},
        {row(3, 0) + row(0, 0), row(3, 1) + row(0, 1), row(3, 2) + row(0, 2), row(3, 3) + row(0, 3)},
        {row(3, 0) + row(1, 0), row(3, 1) + row(1, 1), row(3, 2) + row(1, 2), row(3, 3) + row(1, 3)},
        {row(3, 0) - row(1, 0), row(3, 1) - row(1, 1), row(3, 2) - row(1, 2), row(3, 3) - row(1, 3)},
        {row(3, 0) - row(2, 0), row(3, 1) - row(2, 1), row(3, 2) - row(2, 2), row(3, 3) - row(2, 3)},
        {row(3, 0) + row(2, 0), row(3, 1) + row(2, 1), row(3, 2) + row(2, 2), row(3, 3) + row(2, 3)},
    };
    for (int p = 0; p < 6; ++p) {
        const double len = std::sqrt(planes[p][0] * planes[p][0] + planes[p][1] * planes[p][1] +
                                     planes[p][2] * planes[p][2]);
        for (int k = 0; k < 4; ++k)
            frustum[p][k] = static_cast<float>(len > 0 ? planes[p][k] / len : 0);
    }
}

float TCamera::EntityInFrustum(TEntity* ent) const {
    // This starts from the entity's world position and the absolute value of cull_radius.
    float x = ent->mat.grid[3][0], y = ent->mat.grid[3][1], z = ent->mat.grid[3][2];
    float radius = std::fabs(ent->cull_radius);
    // For a mesh, the sphere is centred on its bounding box, moved into world space with z
    // negated. The radius is scaled by the largest absolute world scale: radius 2 with scales (1,
    // 3, 0.5) becomes 6.
    if (auto* mesh = dynamic_cast<TMesh*>(ent)) {
        const float cx = (mesh->min_x + mesh->max_x) / 2;
        const float cy = (mesh->min_y + mesh->max_y) / 2;
        const float cz = (mesh->min_z + mesh->max_z) / 2;
        ent->mat.TransformPoint(cx, cy, -cz, x, y, z);
        const float scale = std::max({std::fabs(ent->EntityScaleX(1)), std::fabs(ent->EntityScaleY(1)),
                                      std::fabs(ent->EntityScaleZ(1))});
        radius *= scale;
    }
    float d = 0;
    for (int p = 0; p < 6; ++p) {
        d = frustum[p][0] * x + frustum[p][1] * y + frustum[p][2] * z + frustum[p][3];
        // The sphere is outside once its centre lies at least one radius behind any plane.
        if (d <= -radius) return 0;
    }
    // After all six planes have been tested, d is the distance to the last one, the near plane.
    // For example, 10 from the near plane with radius 2 returns 12.
    return d + radius;
}

float TCamera::EntityInView(TEntity* ent) {
    // Mesh bounds are refreshed first, because EntityInFrustum reads min/max.
    if (auto* mesh = dynamic_cast<TMesh*>(ent)) mesh->GetBounds();
    return EntityInFrustum(ent);
}

bool TCamera::ProjectStored(double x, double y, double z, double& wx, double& wy, double& wz) const {
    if (!has_pass) return false;
    double pm[16];
    MulColumnMajor(proj_mat, mod_mat, pm);
    const double cx = pm[0] * x + pm[4] * y + pm[8] * z + pm[12];
    const double cy = pm[1] * x + pm[5] * y + pm[9] * z + pm[13];
    const double cz = pm[2] * x + pm[6] * y + pm[10] * z + pm[14];
    const double cw = pm[3] * x + pm[7] * y + pm[11] * z + pm[15];
    // A clip w of zero or less means the point is at or behind the eye, so it is not projected.
    if (cw <= 0) return false;
    // Normalised device coordinates in −1..1 are mapped onto the viewport: x = 0 with a viewport
    // at 0 and width 800 gives 400. Depth is mapped to 0..1.
    wx = viewport[0] + (cx / cw + 1) / 2 * viewport[2];
    wy = viewport[1] + (cy / cw + 1) / 2 * viewport[3];
    wz = (cz / cw + 1) / 2;
    return true;
}

bool TCamera::UnprojectStored(double wx, double wy, double wz, double& x, double& y, double& z) const {
    // This reverses ProjectStored. An empty viewport or a singular combined matrix gives false.
    if (!has_pass || viewport[2] == 0 || viewport[3] == 0) return false;
    double pm[16], inv[16];
    MulColumnMajor(proj_mat, mod_mat, pm);
    if (!Invert4(pm, inv)) return false;
    const double nx = (wx - viewport[0]) / viewport[2] * 2 - 1;
    const double ny = (wy - viewport[1]) / viewport[3] * 2 - 1;
    const double nz = wz * 2 - 1;
    const double ox = inv[0] * nx + inv[4] * ny + inv[8] * nz + inv[12];
    const double oy = inv[1] * nx + inv[5] * ny + inv[9] * nz + inv[13];
    const double oz = inv[2] * nx + inv[6] * ny + inv[10] * nz + inv[14];
    const double ow = inv[3] * nx + inv[7] * ny + inv[11] * nz + inv[15];
    if (ow == 0) return false;
    x = ox / ow;
    y = oy / ow;
    z = oz / ow;
    return true;
}

bool TCamera::ScreenRay(float sx, float sy, double origin[3], double dir[3]) const {
    // The pixel is counted from the viewport's top-left corner, and y is flipped into window
    // coordinates: vy 300, height 200 and sy 50 give wy 450.
    const double wx = vx + sx, wy = (vy + vheight) - sy;
    double nx, ny, nz, fx, fy, fz;
    // Depth 0 gives the near-plane point and depth 1 the far-plane point; their difference is the
    // direction.
    if (!UnprojectStored(wx, wy, 0, nx, ny, nz) || !UnprojectStored(wx, wy, 1, fx, fy, fz)) return false;
    // Stored space is right-handed: world z is its negation.
    origin[0] = nx, origin[1] = ny, origin[2] = -nz;
    dir[0] = fx - nx, dir[1] = fy - ny, dir[2] = -(fz - nz);
    return true;
}

bool TCamera::ScreenToPlaneY(float sx, float sy, float planeY, float& x, float& z) const {
    double o[3], d[3];
    if (!ScreenRay(sx, sy, o, d) || std::abs(d[1]) < 1e-9) return false;
    // Solves o.y + t · d.y = planeY. With o.y = 10 and d.y = −20, t = 0.5. A ray parallel to the
    // plane, or a t of zero or less (plane behind the near point), is rejected.
    const double t = (planeY - o[1]) / d[1];
    if (t <= 0) return false;
    x = static_cast<float>(o[0] + t * d[0]);
    z = static_cast<float>(o[2] + t * d[2]);
    return true;
}

bool TCamera::ScreenToPlaneZ(float sx, float sy, float planeZ, float& x, float& y) const {
    double o[3], d[3];
    if (!ScreenRay(sx, sy, o, d) || std::abs(d[2]) < 1e-9) return false;
    // Same approach as ScreenToPlaneY, solving o.z + t · d.z = planeZ; parallel rays and t of zero
    // or less are rejected.
    const double t = (planeZ - o[2]) / d[2];
    if (t <= 0) return false;
    x = static_cast<float>(o[0] + t * d[0]);
    y = static_cast<float>(o[1] + t * d[1]);
    return true;
}

void TCamera::CameraProject(float x, float y, float z) {
    double wx, wy, wz;
    // z is negated into stored space. On failure, all three shared results are zeroed rather than
    // left holding stale values.
    if (!ProjectStored(x, y, -z, wx, wy, wz)) {
        projected_x = projected_y = projected_z = 0;
        return;
    }
    // The results are made relative to the viewport, with y counted down from its top, which
    // matches ScreenRay's convention.
    projected_x = static_cast<float>(wx - vx);
    projected_y = static_cast<float>((vy + vheight) - wy);
    projected_z = static_cast<float>(wz);
}

TEntity* TCamera::CameraPick(float x, float y) {
    return TPick::CameraPick(this, x, y);
}

void TCamera::Update() {
    // Matrices are prepared even when no frame is being drawn, so picking and projecting still see
    // this camera's latest settings.
    PrepareMatrices();
    if (!TGlobal::gl_ready || !FrameDrawing()) return;
    glViewport(vx, vy, vwidth, vheight);
    glScissor(vx, vy, vwidth, vheight);
    glClearColor(cls_r, cls_g, cls_b, 1.0f);
    GLbitfield bits = 0;
    if (cls_color) bits |= GL_COLOR_BUFFER_BIT;
    if (cls_zbuffer) {
        // The depth mask is switched on first because glClear does not clear depth while writes
        // are masked.
        glDepthMask(GL_TRUE);
        bits |= GL_DEPTH_BUFFER_BIT;
    }
    if (bits) glClear(bits);
    // Fog is linear between the fog range values; a fog mode of zero or less turns it off.
    if (fog_mode <= 0) {
        glDisable(GL_FOG);
    } else {
        glEnable(GL_FOG);
        glFogi(GL_FOG_MODE, GL_LINEAR);
        glFogf(GL_FOG_START, fog_range_near);
        glFogf(GL_FOG_END, fog_range_far);
        const GLfloat col[4] = {fog_r, fog_g, fog_b, 1.0f};
        glFogfv(GL_FOG_COLOR, col);
    }
    glMatrixMode(GL_PROJECTION);
    glLoadMatrixd(proj_mat);
    glMatrixMode(GL_MODELVIEW);
    glLoadMatrixd(mod_mat);
}
