// Rendering: camera passes, the render order, sprites, mesh drawing and the
// antialiased render.
#include <GL/glew.h>

#include <algorithm>
#include <cmath>

#include "engine3d/Camera.h"
#include "engine3d/Global.h"
#include "engine3d/HardwareInfo.h"
#include "engine3d/Light.h"
#include "engine3d/Mesh.h"
#include "engine3d/Sprite.h"
#include "platform/GlFramebuffer.h"
#include "platform/Graphics.h"

namespace {

// Offscreen buffers of the antialiased render when the frame has no
// accumulation buffer: the frame as it was before the passes, one pass, and the
// running sum of the passes.
struct AABuffers {
    // Framebuffer-object entry points, loaded by the first Ensure and checked by Release before
    // any delete.
    TGlFramebufferApi fbo;
    // baseTex holds the frame before the passes, passFbo renders one pass into passTex with
    // passDepth as depth and stencil, and accFbo sums the passes into accTex.
    GLuint baseTex = 0, passTex = 0, passFbo = 0, passDepth = 0, accTex = 0, accFbo = 0;
    int w = 0, h = 0;
    // True only after Ensure built every buffer complete at w by h.
    bool ok = false;

    // Deletes GL objects only while a context exists; the names are zeroed either way so the next
    // Ensure starts from scratch.
    void Release() {
        if (TGlobal::gl_ready && fbo.genFramebuffers) {
            if (passFbo) fbo.deleteFramebuffers(1, &passFbo);
            if (accFbo) fbo.deleteFramebuffers(1, &accFbo);
            if (passDepth) fbo.deleteRenderbuffers(1, &passDepth);
            GLuint texs[3] = {baseTex, passTex, accTex};
            glDeleteTextures(3, texs);
        }
        baseTex = passTex = passFbo = passDepth = accTex = accFbo = 0;
        w = h = 0;
        ok = false;
    }

    // Makes a nearest-filtered, edge-clamped texture with a single level and no initial pixels, so
    // texels map one to one onto the viewport-sized quad.
    static GLuint MakeTexture(GLint internal, int w, int h, GLenum type) {
        GLuint t = 0;
        glGenTextures(1, &t);
        glBindTexture(GL_TEXTURE_2D, t);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
        glTexImage2D(GL_TEXTURE_2D, 0, internal, w, h, 0, GL_RGBA, type, nullptr);
        return t;
    }

    // Reuses complete buffers of the same size, else rebuilds them. Returns false when framebuffer
    // objects cannot be loaded or a framebuffer is incomplete, leaving nothing allocated.
    // restoreFbo is rebound at the end because building binds other framebuffers.
    bool Ensure(int width, int height, GLint restoreFbo) {
        if (ok && w == width && h == height) return true;
        Release();
        // Loads the entry points once; a set genFramebuffers skips the load afterwards.
        if (!fbo.genFramebuffers && !fbo.load()) return false;
        w = width, h = height;
        baseTex = MakeTexture(GL_RGBA8, w, h, GL_UNSIGNED_BYTE);
        passTex = MakeTexture(GL_RGBA8, w, h, GL_UNSIGNED_BYTE);
        fbo.genRenderbuffers(1, &passDepth);
        fbo.bindRenderbuffer(GL_RENDERBUFFER, passDepth);
        // One combined depth-stencil buffer serves as both attachments below.
        fbo.renderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, w, h);
        fbo.genFramebuffers(1, &passFbo);
        fbo.bindFramebuffer(GL_FRAMEBUFFER, passFbo);
        fbo.framebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, passTex, 0);
        fbo.framebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, passDepth);
        fbo.framebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, passDepth);
        bool good = fbo.checkFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        // The sum wants more than 8 bits a channel: float where offered, else 16-bit.
        fbo.genFramebuffers(1, &accFbo);
        // Tried in this order until accFbo is complete; 8-bit is the last resort and loses
        // precision when many weighted passes are added.
        const GLint formats[3] = {GLEW_ARB_texture_float ? GL_RGBA16F_ARB : GL_RGBA16, GL_RGBA16, GL_RGBA8};
        for (GLint format : formats) {
            // Deletes the texture of a failed attempt before trying the next format.
            if (accTex) glDeleteTextures(1, &accTex);
            accTex = MakeTexture(format, w, h, format == GL_RGBA8 ? GL_UNSIGNED_BYTE : GL_FLOAT);
            fbo.bindFramebuffer(GL_FRAMEBUFFER, accFbo);
            fbo.framebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, accTex, 0);
            if (fbo.checkFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE) break;
        }
        // Checks accFbo, still bound from the loop, so a run where no format worked fails the
        // whole setup.
        good = good && fbo.checkFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        fbo.bindFramebuffer(GL_FRAMEBUFFER, restoreFbo);
        glBindTexture(GL_TEXTURE_2D, 0);
        ok = good;
        // A partial setup is thrown away so the next call retries from nothing.
        if (!ok) Release();
        return ok;
    }
};

// One set of buffers for the process, created on first use and freed by TGlobal::ReleaseGL.
AABuffers& AA() {
    static AABuffers buffers;
    return buffers;
}

// Draws a texture over the whole viewport with plain 2D state; every state it
// touches is put back.
void DrawFullScreen(GLuint tex, int w, int h, float weight, bool additive) {
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glPushClientAttrib(GL_CLIENT_ALL_ATTRIB_BITS);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    // Unit-square projection: the quad below covers the viewport whatever its pixel size.
    glOrtho(0, 1, 0, 1, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    // The texture matrix reset below applies to unit 0, where the texture is bound.
    if (GLEW_VERSION_1_3) glActiveTexture(GL_TEXTURE0);
    glMatrixMode(GL_TEXTURE);
    glPushMatrix();
    glLoadIdentity();
    glViewport(0, 0, w, h);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_FOG);
    glDisable(GL_ALPHA_TEST);
    glDisable(GL_COLOR_MATERIAL);
    // Depth testing and writing are off so the quad neither clips against nor alters the depth
    // buffer.
    glDepthMask(GL_FALSE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    if (additive) {
        glEnable(GL_BLEND);
        // Additive: the destination keeps its colour and gains the weighted texel, which is how
        // passes pile up in the sum.
        glBlendFunc(GL_ONE, GL_ONE);
    } else {
        glDisable(GL_BLEND);
    }
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, tex);
    // Modulating with a grey of the weight scales every channel, alpha included: weight 0.25 turns
    // a texel of 0.8 into 0.2.
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glColor4f(weight, weight, weight, weight);
    glBegin(GL_QUADS);
    glTexCoord2f(0, 0);
    glVertex2f(0, 0);
    glTexCoord2f(1, 0);
    glVertex2f(1, 0);
    glTexCoord2f(1, 1);
    glVertex2f(1, 1);
    glTexCoord2f(0, 1);
    glVertex2f(0, 1);
    glEnd();
    glBindTexture(GL_TEXTURE_2D, 0);
    glMatrixMode(GL_TEXTURE);
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    glPopClientAttrib();
    glPopAttrib();
}

// Renders each camera that is not hidden, in camera_list order, all into the currently bound
// target.
void RenderVisibleCameras() {
    for (TEntity* e : TGlobal::camera_list)
        if (!e->Hidden()) TGlobal::RenderCamera(static_cast<TCamera*>(e));
}

// Clamped to 1..8: a reported 16 gives 8, and 0 gives 1 so unit 0 is still handled.
int TextureUnits() {
    return std::clamp(THardwareInfo::max_tex_units, 1, 8);
}

}  // namespace

// Drops GL-side resources: texture names, surface buffers and the antialiasing buffers.
void TGlobal::ReleaseGL() {
    for (TTexture* t : TTexture::LiveTextures())
        t->ReleaseGL();
    // A copy, because FreeVBO removes each surface from the registry being walked.
    const std::vector<TSurface*> surfaces = TSurface::BufferedSurfaces();
    for (TSurface* s : surfaces)
        s->FreeVBO();
    AA().Release();
}

// With aa set the frame goes through the multi-pass average; otherwise cameras render once.
void TGlobal::RenderWorld() {
    if (aa) {
        RenderWorldAA();
        return;
    }
    RenderVisibleCameras();
}

void TGlobal::RenderWorldAA() {
    // A sample count of 0 or less still renders one pass.
    const int samples = std::max(1, aa_samples);
    // Without a context nothing is drawn, but the passes still run so each one's camera and list
    // updates happen with aa_pass set.
    if (!gl_ready) {
        for (int pass = 0; pass < samples; ++pass) {
            aa_pass = pass;
            RenderVisibleCameras();
        }
        aa_pass = 0;
        return;
    }
    GLint boundFbo = 0, accumBits = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &boundFbo);
    glGetIntegerv(GL_ACCUM_RED_BITS, &accumBits);
    // The accumulation buffer is used only when drawing to the default framebuffer and it has red
    // bits; other targets take the texture path.
    if (boundFbo == 0 && accumBits > 0) {
        glClear(GL_ACCUM_BUFFER_BIT);
        for (int pass = 0; pass < samples; ++pass) {
            aa_pass = pass;
            RenderVisibleCameras();
            // Each pass adds its colour at 1/samples: with 4 samples every pass weighs 0.25 and
            // the sum is their mean.
            glAccum(GL_ACCUM, 1.0f / samples);
        }
        aa_pass = 0;
        glAccum(GL_RETURN, 1.0f);
        glFlush();
        return;
    }
    // The same average through offscreen buffers.
    AABuffers& b = AA();
    // If the buffers cannot be built the frame renders once without antialiasing.
    if (!b.Ensure(width, height, boundFbo)) {
        RenderVisibleCameras();
        return;
    }
    glBindTexture(GL_TEXTURE_2D, b.baseTex);
    // Captures what the target already holds so every pass starts from the same image.
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, width, height);
    glBindTexture(GL_TEXTURE_2D, 0);
    b.fbo.bindFramebuffer(GL_FRAMEBUFFER, b.accFbo);
    // Saved and restored so the caller's clear colour and scissor survive while the clear reaches
    // the whole sum buffer.
    glPushAttrib(GL_COLOR_BUFFER_BIT | GL_SCISSOR_BIT);
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    glPopAttrib();
    for (int pass = 0; pass < samples; ++pass) {
        aa_pass = pass;
        // Each pass paints the base image back, then clears only depth, so cameras draw over the
        // original frame and not over the previous pass.
        b.fbo.bindFramebuffer(GL_FRAMEBUFFER, b.passFbo);
        DrawFullScreen(b.baseTex, width, height, 1, false);
        glPushAttrib(GL_DEPTH_BUFFER_BIT | GL_SCISSOR_BIT);
        glDisable(GL_SCISSOR_TEST);
        // Depth writes must be on for the clear to reach the depth buffer; the caller's mask and
        // scissor come back after.
        glDepthMask(GL_TRUE);
        glClear(GL_DEPTH_BUFFER_BIT);
        glPopAttrib();
        RenderVisibleCameras();
        b.fbo.bindFramebuffer(GL_FRAMEBUFFER, b.accFbo);
        // Adds the finished pass to the sum at weight 1/samples.
        DrawFullScreen(b.passTex, width, height, 1.0f / samples, true);
    }
    aa_pass = 0;
    b.fbo.bindFramebuffer(GL_FRAMEBUFFER, boundFbo);
    // The caller's framebuffer gets the averaged image in place of its contents, blending off.
    DrawFullScreen(b.accTex, width, height, 1, false);
    glFlush();
}

// Collects the meshes this camera draws, in draw order, skipping non-meshes, hidden meshes, brush
// alpha 0 and anything outside the frustum.
std::list<TMesh*> TGlobal::BuildRenderList(TCamera* cam) {
    std::list<TMesh*> list;
    for (TEntity* e : entity_list) {
        auto* mesh = dynamic_cast<TMesh*>(e);
        if (!mesh || mesh->Hidden() || mesh->brush.alpha == 0) continue;
        // Bounds are refreshed before the frustum test that uses them.
        mesh->GetBounds();
        if (static_cast<int>(cam->EntityInFrustum(mesh)) == 0) continue;
        // Auto fade only sets fade_alpha; a mesh faded to 0 is still added.
        if (mesh->auto_fade == 1) AutoFade(cam, mesh);
        if (mesh->Alpha()) {
            // Squared distance between camera and mesh positions from row 3 of each matrix:
            // offsets 3, 4 and 0 give 25. Opaque meshes get 0, which RenderListAdd reads as not
            // transparent.
            const float dx = cam->mat.grid[3][0] - mesh->mat.grid[3][0];
            const float dy = cam->mat.grid[3][1] - mesh->mat.grid[3][1];
            const float dz = cam->mat.grid[3][2] - mesh->mat.grid[3][2];
            mesh->alpha_order = dx * dx + dy * dy + dz * dz;
        } else {
            mesh->alpha_order = 0;
        }
        RenderListAdd(mesh, list);
    }
    return list;
}

void TGlobal::RenderCamera(TCamera* cam) {
    // The camera updates first, so frustum tests and distances below use its current matrix.
    cam->Update();
    if (gl_ready) {
        int slot = 0;
        for (TEntity* e : light_list) {
            // Lights take slots in light_list order; any beyond kMaxLights get none.
            if (slot >= kMaxLights) break;
            static_cast<TLight*>(e)->UpdateLight(slot++);
        }
        // Slots of lights freed since stay dark.
        for (; slot < kMaxLights; ++slot)
            glDisable(GL_LIGHT0 + slot);
        // Turns off both texture targets on every unit from the top down, leaving unit 0 active.
        for (int unit = TextureUnits() - 1; unit >= 0; --unit) {
            if (GLEW_VERSION_1_3) glActiveTexture(GL_TEXTURE0 + unit);
            glDisable(GL_TEXTURE_2D);
            glDisable(GL_TEXTURE_CUBE_MAP);
        }
        // These arrays stay enabled for every mesh of the pass; texture coordinate arrays are
        // switched per unit in TMesh::Update.
        glEnableClientState(GL_VERTEX_ARRAY);
        glEnableClientState(GL_NORMAL_ARRAY);
        glEnableClientState(GL_COLOR_ARRAY);
    }
    // The list and sprite matrices are built even without a context, so fades and sprite
    // orientations stay current.
    std::list<TMesh*> list = BuildRenderList(cam);
    UpdateSprites(cam, list);
    // Drawing needs a context and FrameDrawing's consent; list order is draw order.
    if (!gl_ready || !FrameDrawing()) return;
    for (TMesh* mesh : list)
        mesh->Update();
}

// fade_alpha rises linearly from 0 at fade_near to 1 at fade_far: near 10, far 30 and distance 20
// give 0.5. The last branch runs only when fade_near < d < fade_far, so its divisor is never 0.
void TGlobal::AutoFade(TCamera* cam, TMesh* mesh) {
    const float d = EntityDistance(cam, mesh);
    if (d <= mesh->fade_near)
        mesh->fade_alpha = 0;
    else if (d >= mesh->fade_far)
        mesh->fade_alpha = 1;
    else
        mesh->fade_alpha = (d - mesh->fade_near) / (mesh->fade_far - mesh->fade_near);
}

// Keeps the list in draw order: positive order first (highest first), then opaque meshes, then
// transparent ones far to near, then negative order (highest first).
void TGlobal::RenderListAdd(TMesh* mesh, std::list<TMesh*>& list) {
    // Inserted before the first mesh whose order is not greater, so among equal orders the newest
    // comes first.
    if (mesh->order > 0) {
        auto it = list.begin();
        while (it != list.end() && (*it)->order > mesh->order)
            ++it;
        list.insert(it, mesh);
    } else if (mesh->order < 0) {
        // Walks back from the end past more negative orders; among equal orders the newest comes
        // last.
        auto it = list.end();
        while (it != list.begin() && (*std::prev(it))->order < mesh->order)
            --it;
        list.insert(it, mesh);
    } else if (mesh->alpha_order > 0) {
        auto it = list.end();
        while (it != list.begin()) {
            const TMesh* prev = *std::prev(it);
            if (prev->order >= 0 && (prev->alpha_order >= mesh->alpha_order || prev->alpha_order == 0)) break;
            --it;
        }
        list.insert(it, mesh);
    } else {
        // Opaque meshes go right after the positive-order block, newest first.
        auto it = list.begin();
        while (it != list.end() && (*it)->order >= 1)
            ++it;
        list.insert(it, mesh);
    }
}

// Sprite matrices depend on the camera, so they are redone for each camera before drawing.
void TGlobal::UpdateSprites(TCamera* cam, std::list<TMesh*>& list) {
    for (TMesh* mesh : list)
        if (auto* spr = dynamic_cast<TSprite*>(mesh)) spr->UpdateSprite(cam);
}

void TMesh::Update() {
    if (!TGlobal::gl_ready) return;
    glDisable(GL_ALPHA_TEST);
    // Ordered meshes draw without depth test or depth writes, so they show in list order whatever
    // their depth.
    if (order != 0) {
        glDisable(GL_DEPTH_TEST);
        glDepthMask(GL_FALSE);
    } else {
        glEnable(GL_DEPTH_TEST);
        glDepthMask(GL_TRUE);
    }
    // Surfaces are shared between copies: their blending follows this entity.
    Alpha();
    const int units = TextureUnits();
    // Virtual: sprites return mat_sp, built by UpdateSprite for this camera.
    const TMatrix& world = DrawMatrix();
    for (std::size_t i = 0; i < surf_list.size(); ++i) {
        TSurface& surf = *surf_list[i];
        if (surf.no_tris == 0 || surf.no_verts == 0) continue;
        // A posed surface is used only when the mesh animates, anim_render is 1 and its vertex
        // count matches, so the rest surface's indices, normals and colours still fit it.
        TSurface* animSurf = (anim == 1 && i < anim_surf_list.size()) ? anim_surf_list[i].get() : nullptr;
        const bool skinned = anim_render == 1 && animSurf && animSurf->no_verts == surf.no_verts;
        // Small surfaces draw from client memory; buffers left from an earlier buffered draw are
        // freed so they cannot go stale.
        const bool vbo = TGlobal::vbo_enabled && surf.no_tris >= TGlobal::kVboMinTris;
        if (vbo) {
            // Uploads when buffers were never made or reset_vbo marks changed data.
            if (surf.vbo_id[0] == 0 || surf.reset_vbo != 0) surf.UpdateVBO();
            if (skinned && (animSurf->vbo_id[0] == 0 || animSurf->reset_vbo != 0)) animSurf->UpdateVBO();
        } else {
            if (surf.vbo_id[0] != 0) surf.FreeVBO();
            if (animSurf && animSurf->vbo_id[0] != 0) animSurf->FreeVBO();
        }

        const TMaterial m = EffectiveMaterial(brush, surf.brush, fade_alpha);
        // Blending surfaces don't write depth, overriding the order-based mask set above.
        if (surf.alpha_enable) {
            glEnable(GL_BLEND);
            glDepthMask(GL_FALSE);
        } else {
            glDisable(GL_BLEND);
            glDepthMask(GL_TRUE);
        }
        // Surface blend 2 multiplies with the frame, 3 adds, anything else is alpha blending.
        switch (m.blend) {
            case 2:
                glBlendFunc(GL_DST_COLOR, GL_ZERO);
                break;
            case 3:
                glBlendFunc(GL_SRC_ALPHA, GL_ONE);
                break;
            default:
                glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
                break;
        }
        const GLfloat ambient[4] = {TGlobal::ambient_red, TGlobal::ambient_green, TGlobal::ambient_blue, 1};
        const GLfloat full[4] = {1, 1, 1, 1};
        // fx bits: 1 full ambient light, 2 vertex colours drive ambient and diffuse, 4 flat
        // shading, 8 no fog (restored after the draw), 16 no back-face culling.
        glLightModelfv(GL_LIGHT_MODEL_AMBIENT, (m.fx & 1) ? full : ambient);
        if (m.fx & 2) {
            glColorMaterial(GL_FRONT, GL_AMBIENT_AND_DIFFUSE);
            glEnable(GL_COLOR_MATERIAL);
        } else {
            glDisable(GL_COLOR_MATERIAL);
        }
        glShadeModel((m.fx & 4) ? GL_FLAT : GL_SMOOTH);
        const bool fogWasOn = glIsEnabled(GL_FOG);
        if (m.fx & 8) glDisable(GL_FOG);
        if (m.fx & 16)
            glDisable(GL_CULL_FACE);
        else
            glEnable(GL_CULL_FACE);

        // Positions (skinned when posed), normals and colours of the rest surface.
        const TSurface& posSurf = skinned ? *animSurf : surf;
        // Buffer slots: 0 positions, 1 and 2 texture coordinate sets, 3 normals, 4 colours, 5
        // indices, the layout UpdateVBO fills.
        if (vbo) {
            glBindBuffer(GL_ARRAY_BUFFER, posSurf.vbo_id[0]);
            glVertexPointer(3, GL_FLOAT, 0, nullptr);
            glBindBuffer(GL_ARRAY_BUFFER, surf.vbo_id[3]);
            glNormalPointer(GL_FLOAT, 0, nullptr);
            glBindBuffer(GL_ARRAY_BUFFER, surf.vbo_id[4]);
            glColorPointer(4, GL_FLOAT, 0, nullptr);
        } else {
            glVertexPointer(3, GL_FLOAT, 0, posSurf.vert_coords.data());
            glNormalPointer(GL_FLOAT, 0, surf.vert_norm.data());
            glColorPointer(4, GL_FLOAT, 0, surf.vert_col.data());
        }

        // The material colour serves as current colour, ambient and diffuse; shine fills every
        // specular channel at a fixed exponent of 100.
        const GLfloat diffuse[4] = {m.red, m.green, m.blue, m.alpha};
        const GLfloat specular[4] = {m.shine, m.shine, m.shine, m.shine};
        glColor4fv(diffuse);
        glMaterialfv(GL_FRONT, GL_AMBIENT, diffuse);
        glMaterialfv(GL_FRONT, GL_DIFFUSE, diffuse);
        glMaterialfv(GL_FRONT, GL_SPECULAR, specular);
        glMaterialf(GL_FRONT, GL_SHININESS, 100.0f);

        // One past the highest unit given a texture, so cleanup covers every unit touched,
        // including skipped ones below it.
        int usedUnits = 0;
        for (int j = 0; j < m.no_texs && j < units; ++j) {
            const TextureRef& tex = m.tex[j];
            if (!tex) continue;
            // A missing texture, or one with no GL name for this frame, leaves the unit untouched.
            const GLuint name = tex->GLName(m.frame[j]);
            if (!name) continue;
            usedUnits = j + 1;
            // Without GL 1.3 there is no unit switching and every layer is set up on the current
            // unit.
            if (GLEW_VERSION_1_3) {
                glActiveTexture(GL_TEXTURE0 + j);
                glClientActiveTexture(GL_TEXTURE0 + j);
            }
            // Texture flags used here: 128 cube map, 4 alpha test, 8 mipmaps, 16 and 32 clamp U
            // and V, 64 sphere mapping.
            const bool cube = (tex->flags & 128) != 0;
            const GLenum target = cube ? GL_TEXTURE_CUBE_MAP : GL_TEXTURE_2D;
            glEnable(target);
            glBindTexture(target, name);
            if (tex->flags & 4)
                glEnable(GL_ALPHA_TEST);
            else
                glDisable(GL_ALPHA_TEST);
            if (cube) {
                glTexParameteri(target, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
                glTexParameteri(target, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
                glTexParameteri(target, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
                glTexParameteri(target, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
                glTexParameteri(target, GL_TEXTURE_WRAP_R, GL_CLAMP_TO_EDGE);
                // cube_mode 2 generates normal-map coordinates, any other value reflection
                // coordinates.
                const GLint gen = tex->cube_mode == 2 ? GL_NORMAL_MAP : GL_REFLECTION_MAP;
                glTexGeni(GL_S, GL_TEXTURE_GEN_MODE, gen);
                glTexGeni(GL_T, GL_TEXTURE_GEN_MODE, gen);
                glTexGeni(GL_R, GL_TEXTURE_GEN_MODE, gen);
                glEnable(GL_TEXTURE_GEN_S);
                glEnable(GL_TEXTURE_GEN_T);
                glEnable(GL_TEXTURE_GEN_R);
            } else {
                glTexParameteri(target, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
                glTexParameteri(target, GL_TEXTURE_MIN_FILTER,
                                (tex->flags & 8) ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
                glTexParameteri(target, GL_TEXTURE_WRAP_S, (tex->flags & 16) ? GL_CLAMP_TO_EDGE : GL_REPEAT);
                glTexParameteri(target, GL_TEXTURE_WRAP_T, (tex->flags & 32) ? GL_CLAMP_TO_EDGE : GL_REPEAT);
                if (tex->flags & 64) {
                    glTexGeni(GL_S, GL_TEXTURE_GEN_MODE, GL_SPHERE_MAP);
                    glTexGeni(GL_T, GL_TEXTURE_GEN_MODE, GL_SPHERE_MAP);
                    glEnable(GL_TEXTURE_GEN_S);
                    glEnable(GL_TEXTURE_GEN_T);
                }
            }
            // Texture blend 0 and 1 replace, 3 adds, 4 is dot3, 5 modulates doubled, others
            // modulate.
            switch (tex->blend) {
                case 0:
                case 1:
                    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
                    break;
                case 3:
                    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_ADD);
                    break;
                case 4:
                    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_COMBINE);
                    glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_RGB, GL_DOT3_RGB);
                    break;
                case 5:
                    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_COMBINE);
                    glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_RGB, GL_MODULATE);
                    glTexEnvf(GL_TEXTURE_ENV, GL_RGB_SCALE, 2.0f);
                    break;
                default:
                    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
                    break;
            }
            glEnableClientState(GL_TEXTURE_COORD_ARRAY);
            if (vbo) {
                // coords 1 reads the second set from slot 2, anything else the first from slot 1.
                glBindBuffer(GL_ARRAY_BUFFER, surf.vbo_id[tex->coords == 1 ? 2 : 1]);
                glTexCoordPointer(2, GL_FLOAT, 0, nullptr);
            } else {
                glTexCoordPointer(2, GL_FLOAT, 0,
                                  (tex->coords == 1 ? surf.vert_tex_coords1 : surf.vert_tex_coords0).data());
            }
            // Rebuilt per unit: translate, rotate by angle in degrees, then scale; scaling is
            // skipped only when both scales are 0.
            glMatrixMode(GL_TEXTURE);
            glLoadIdentity();
            if (tex->u_pos != 0 || tex->v_pos != 0) glTranslatef(tex->u_pos, tex->v_pos, 0);
            if (tex->angle != 0) glRotatef(tex->angle, 0, 0, 1);
            if (tex->u_scale != 0 || tex->v_scale != 0) glScalef(tex->u_scale, tex->v_scale, 1);
            // Generated coordinates are flipped on T and R.
            if (tex->flags & (64 | 128)) glScalef(1, -1, -1);
            if (cube) {
                GLfloat mv[16];
                glGetFloatv(GL_MODELVIEW_MATRIX, mv);
                // Column-major transpose of the modelview's upper 3x3, taken before the entity
                // matrix is applied; it is that rotation's inverse when the part is orthonormal.
                const GLfloat rot[16] = {mv[0], mv[4], mv[8],  0, mv[1], mv[5], mv[9], 0,
                                         mv[2], mv[6], mv[10], 0, 0,     0,     0,     1};
                glMultMatrixf(rot);
            }
            glMatrixMode(GL_MODELVIEW);
        }
        // Unbinds so later pointer calls in client-memory draws are not read as buffer offsets.
        if (vbo) glBindBuffer(GL_ARRAY_BUFFER, 0);

        // The entity matrix applies only to this surface's draw.
        glPushMatrix();
        glMultMatrixf(world.Data());
        if (vbo) {
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, surf.vbo_id[5]);
            // Indices are 16-bit, three per triangle.
            glDrawElements(GL_TRIANGLES, surf.no_tris * 3, GL_UNSIGNED_SHORT, nullptr);
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
        } else {
            glDrawElements(GL_TRIANGLES, surf.no_tris * 3, GL_UNSIGNED_SHORT, surf.tris.data());
        }
        glPopMatrix();

        // Undoes per-unit state from the top down, ending with unit 0 active, so the next surface
        // starts with texturing off.
        for (int j = usedUnits - 1; j >= 0; --j) {
            if (GLEW_VERSION_1_3) {
                glActiveTexture(GL_TEXTURE0 + j);
                glClientActiveTexture(GL_TEXTURE0 + j);
            }
            glMatrixMode(GL_TEXTURE);
            glLoadIdentity();
            glMatrixMode(GL_MODELVIEW);
            glDisable(GL_TEXTURE_2D);
            glDisable(GL_TEXTURE_CUBE_MAP);
            glDisable(GL_TEXTURE_GEN_S);
            glDisable(GL_TEXTURE_GEN_T);
            glDisable(GL_TEXTURE_GEN_R);
            glDisableClientState(GL_TEXTURE_COORD_ARRAY);
        }
        // Fog comes back only if it was on and this surface turned it off.
        if ((m.fx & 8) && fogWasOn) glEnable(GL_FOG);
    }
    glDisable(GL_ALPHA_TEST);
}
