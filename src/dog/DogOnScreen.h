#pragma once
// Where the dog's model is on the screen, for the screens that let the player
// point at the dog: the hit test by its polygons and its screen rectangle.
class TCamera;
class TDogModel;
class TEntity;

// The camera the scene is rendered with (the first one made), none before.
TCamera* sceneCamera();

// The screen rectangle of a model's mesh bounds through `camera`, corner to
// corner. False for a hidden model, one without a mesh, or no camera.
bool projectedBounds(TEntity* model, TCamera* camera, float& x1, float& y1, float& x2, float& y2);

// Whether the dog's current mesh (normal or trick) is the nearest pickable
// thing under the screen point.
bool dogUnderPoint(const TDogModel& model, float x, float y);

// The middle part of the screen rectangle of the dog's mesh bounds: the body
// rather than the empty corners around it. False when the dog is hidden or
// off the screen.
bool dogScreenBox(const TDogModel& model, int& x1, int& y1, int& x2, int& y2);
