/*
 * Builds sprites and sets their per-camera matrices. CreateSprite makes a registered mesh with one
 * two-triangle quad, LoadSprite adds a texture and blend, and UpdateSprite, run before each camera
 * draws, fills mat_sp, the matrix sprites draw with.
 */
#include "engine3d/Sprite.h"

TSprite* TSprite::CreateSprite(TEntity* parent) {
    auto* spr = new TSprite;
    spr->AddParent(parent);
    spr->Register();
    spr->Refresh();
    TSurface* s = spr->CreateSurface();
    // Rows are x, y, u, v of the corners: (-1,-1) gets u 0 and v 1.
    const float quad[4][4] = {{-1, -1, 0, 1}, {-1, 1, 0, 0}, {1, 1, 1, 0}, {1, -1, 1, 1}};
    for (const auto& q : quad) {
        const int v = s->AddVertex(q[0], q[1], 0, q[2], q[3]);
        s->VertexNormal(v, 0, 0, -1);
    }
    s->AddTriangle(0, 1, 2);
    s->AddTriangle(0, 2, 3);
    spr->EntityFX(1);
    return spr;
}

TSprite* TSprite::LoadSprite(const std::string& file, int flags, TEntity* parent) {
    TSprite* spr = CreateSprite(parent);
    spr->EntityTexture(LoadTexture(file, flags), 0, 0);
    if (!(flags & 2) && !(flags & 4)) spr->EntityBlend(3);
    return spr;
}

void TSprite::UpdateSprite(const TEntity* cam) {
    if (view_mode == 2) {
        mat_sp = mat;
        if (scale_x != 1 || scale_y != 1) mat_sp.Scale(scale_x, scale_y, 1);
        return;
    }
    // Facing the camera: the camera's orientation at the sprite's own position.
    const float x = mat.grid[3][0], y = mat.grid[3][1], z = mat.grid[3][2];
    // The sprite's own rotation in mat is replaced by the camera's on every pass; only its
    // position survives.
    mat = cam->mat;
    mat.grid[3][0] = x, mat.grid[3][1] = y, mat.grid[3][2] = z;
    mat_sp = mat;
    if (angle != 0) mat_sp.RotateRoll(angle);
    if (scale_x != 1 || scale_y != 1) mat_sp.Scale(scale_x, scale_y, 1);
    // The handle shift comes after roll and scale, so it is measured in the sprite's rotated,
    // scaled units.
    if (handle_x != 0 || handle_y != 0) mat_sp.Translate(-handle_x, -handle_y, 0);
}

TEntity* TSprite::CopyOne(TEntity* newParent) {
    auto* spr = new TSprite;
    spr->AddParent(newParent);
    CopyMeshFields(*spr);
    spr->CopyBaseFrom(*this);
    spr->angle = angle;
    spr->scale_x = scale_x, spr->scale_y = scale_y;
    spr->handle_x = handle_x, spr->handle_y = handle_y;
    spr->view_mode = view_mode;
    return spr;
}
