#pragma once
// The models around the dogs: the shadow under them, the toys the shop sells, the brush of
// the brushing screen, and their textures.
#include <string>

#include "Raster.h"

namespace content::dog {

// gfx/3d/cien.b3d: a flat quad, unlit and alpha-blended, and its picture gfx/cien.png: a soft
// warm brown oval whose alpha fades to nothing well inside the quad.
std::string shadowModel();
Raster shadowTexture();

// Toys are built around the carry point of the dog models (in their units and axes): attached
// to a dog's model at its origin they sit in its mouth. Kinds: "pilka" (rubber ball, textured with
// toyBallTexture), "frisbee", "kosc" (a chew bone), "sznur" (the tug rope, held in the mouth
// and reaching forwards to the player).
std::string toyModel(const std::string& kind);
Raster toyBallTexture();

// gfx/3d/szczota.b3d: a wooden brush with pale bristles.
std::string brushModel();

}  // namespace content::dog
