/*
 * Saves and restores OpenGL state around 3D rendering so the 2D layer's settings survive.
 * EndPlain2D pushes the attributes and matrices, then applies the engine's 3D states. BeginPlain2D
 * pops them in reverse order and resumes 2D drawing. The in_3d flag keeps pushes and pops paired.
 */
#include "engine3d/Flat2D.h"

#include <GL/glew.h>

#include "engine3d/Global.h"
#include "platform/Graphics.h"

// Order is attributes, then the texture, projection and modelview matrices; BeginPlain2D pops in
// reverse. Selecting unit 0 first makes the texture matrix pushed unit 0's.
void TFlat2D::SaveState2D() {
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glPushClientAttrib(GL_CLIENT_ALL_ATTRIB_BITS);
    if (GLEW_VERSION_1_3) glActiveTexture(GL_TEXTURE0);
    glMatrixMode(GL_TEXTURE);
    glPushMatrix();
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    in_3d = true;
}

void TFlat2D::Hints3D() {
    glLightModeli(GL_LIGHT_MODEL_COLOR_CONTROL, GL_SEPARATE_SPECULAR_COLOR);
    glLightModeli(GL_LIGHT_MODEL_LOCAL_VIEWER, GL_TRUE);
    glClearDepth(1.0);
    glDepthFunc(GL_LEQUAL);
    glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
    glAlphaFunc(GL_GEQUAL, 0.5f);
}

// Returns early when a save is already outstanding, so a repeated call never pushes a second copy.
void TFlat2D::EndPlain2D() {
    if (!TGlobal::gl_ready || in_3d) return;
    SaveState2D();
    TGlobal::EnableStates();
    Hints3D();
}

// Begin2D runs whenever graphics is open, even when nothing was popped.
void TFlat2D::BeginPlain2D() {
    if (TGlobal::gl_ready && in_3d) {
        glMatrixMode(GL_MODELVIEW);
        glPopMatrix();
        glMatrixMode(GL_PROJECTION);
        glPopMatrix();
        if (GLEW_VERSION_1_3) glActiveTexture(GL_TEXTURE0);
        glMatrixMode(GL_TEXTURE);
        glPopMatrix();
        glMatrixMode(GL_MODELVIEW);
        glPopClientAttrib();
        glPopAttrib();
        in_3d = false;
    }
    if (GraphicsOpen()) Begin2D();
}
