/*
 * Creates, copies and frees lights while keeping TGlobal::light_list and TGlobal::no_lights in
 * step, and drives fixed-function OpenGL light state. CreateLight claims the next slot and, once a
 * GL context is ready, enables it with defaults. UpdateLight later rewrites a slot on each pass
 * from the light's matrix, type, colour, range and cone.
 */
#include "engine3d/Light.h"

#include <GL/glew.h>

#include <algorithm>

TLight* TLight::CreateLight(int type, TEntity* parent) {
    // The cap is checked before anything is allocated, so a full scene gets null back and no light
    // is created.
    if (TGlobal::no_lights >= TGlobal::kMaxLights) return nullptr;
    auto* light = new TLight;
    light->light_type = type;
    ++TGlobal::no_lights;
    TGlobal::light_list.push_back(light);
    light->AddParent(parent);
    light->Register();
    light->Refresh();
    if (TGlobal::gl_ready) {
        // This is the slot just claimed: the first light, with no_lights now 1, gets GL_LIGHT0.
        const GLenum id = GL_LIGHT0 + TGlobal::no_lights - 1;
        glEnable(id);
        const GLfloat white[4] = {1, 1, 1, 1};
        glLightfv(id, GL_SPECULAR, white);
        if (type == 2 || type == 3) glLightf(id, GL_CONSTANT_ATTENUATION, 0);
        if (type == 3) glLightf(id, GL_SPOT_EXPONENT, 10);
    }
    return light;
}

void TLight::FreeEntity() {
    auto it = std::find(TGlobal::light_list.begin(), TGlobal::light_list.end(), this);
    // Only a light found in the list gives back its count. Freeing a copy made past the cap
    // therefore leaves no_lights unchanged.
    if (it != TGlobal::light_list.end()) {
        TGlobal::light_list.erase(it);
        --TGlobal::no_lights;
    }
    TEntity::FreeEntity();
}

TEntity* TLight::CopyOne(TEntity* newParent) {
    auto* light = new TLight;
    // Only eight lights light the scene: a copy beyond them stays out of the list.
    if (TGlobal::no_lights < TGlobal::kMaxLights) {
        ++TGlobal::no_lights;
        TGlobal::light_list.push_back(light);
    }
    light->AddParent(newParent);
    light->CopyBaseFrom(*this);
    light->light_type = light_type;
    light->range = range;
    light->red = red, light->green = green, light->blue = blue;
    light->inner_ang = inner_ang, light->outer_ang = outer_ang;
    return light;
}

void TLight::LightColor(float r, float g, float b) {
    // Channels come in as 0..255 and are stored as 0..1, so 255 gives 1 and 128 gives about 0.502.
    red = r / 255.0f;
    green = g / 255.0f;
    blue = b / 255.0f;
}

void TLight::LightConeAngles(float inner, float outer) {
    inner_ang = inner;
    outer_ang = outer;
}

void TLight::UpdateLight(int slot) {
    const GLenum id = GL_LIGHT0 + slot;
    if (Hidden()) {
        glDisable(id);
        return;
    }
    glEnable(id);
    glMatrixMode(GL_MODELVIEW);
    // The light's matrix is multiplied onto the current model-view inside a push and pop. This
    // sets position and spot direction in the light's own space, then restores the camera's matrix
    // for the rest of the pass.
    glPushMatrix();
    glMultMatrixf(mat.Data());
    const GLfloat dirPos[4] = {0, 0, 1, 0};
    const GLfloat pointPos[4] = {0, 0, 0, 1};
    glLightfv(id, GL_POSITION, light_type == 1 ? dirPos : pointPos);
    if (light_type == 3) {
        const GLfloat dir[3] = {0, 0, -1};
        glLightfv(id, GL_SPOT_DIRECTION, dir);
    }
    glPopMatrix();
    const GLfloat diffuse[4] = {red, green, blue, 1};
    const GLfloat white[4] = {1, 1, 1, 1};
    const GLfloat black[4] = {0, 0, 0, 1};
    glLightfv(id, GL_DIFFUSE, diffuse);
    glLightfv(id, GL_SPECULAR, white);
    glLightfv(id, GL_AMBIENT, black);
    if (light_type == 2 || light_type == 3) {
        glLightf(id, GL_CONSTANT_ATTENUATION, 0);
        // range holds 1/r and there is no constant term, so the factor is 1/(range*d). For r =
        // 1000 it is 1 at distance 1000 and 2 at 500.
        glLightf(id, GL_LINEAR_ATTENUATION, range);
        glLightf(id, GL_QUADRATIC_ATTENUATION, 0);
    } else {
        glLightf(id, GL_CONSTANT_ATTENUATION, 1);
        glLightf(id, GL_LINEAR_ATTENUATION, 0);
        glLightf(id, GL_QUADRATIC_ATTENUATION, 0);
    }
    if (light_type == 3) {
        glLightf(id, GL_SPOT_CUTOFF, std::clamp(outer_ang, 0.0f, 90.0f));
        glLightf(id, GL_SPOT_EXPONENT, 10);
    } else {
        glLightf(id, GL_SPOT_CUTOFF, 180);
    }
}
