#pragma once

// Switching the frame between the 2D layer and the 3D engine. A screen that
// shows 3D draws: 2D background, EndPlain2D, render, BeginPlain2D, 2D overlay.
class TFlat2D {
  public:
    // True between EndPlain2D (or Graphics3D) and the next BeginPlain2D.
    static inline bool in_3d = false;

    // Saves the 2D layer's OpenGL state and sets up the 3D state.
    static void EndPlain2D();
    // Puts the saved 2D state back so 2D drawing continues.
    static void BeginPlain2D();

    // Pushes every attribute, client attribute and the matrices.
    static void SaveState2D();
    // The 3D engine's fixed settings (lighting model, depth and alpha tests, hints).
    static void Hints3D();
};

inline void EndPlain2D() {
    TFlat2D::EndPlain2D();
}
inline void BeginPlain2D() {
    TFlat2D::BeginPlain2D();
}
