#pragma once
#include <string>
#include <vector>

// Commands of the developer tool, writing to standard output. args are the
// command's own arguments (the command name not included). The return value is
// the process exit code: 0 done, 1 the model could not be read, 2 bad arguments.

// b3d FILE: a JSON summary of a loaded model: {"entities": [{"name", "class",
// "parent" (name or null), "surfaces": [{"verts", "tris", "brush"}]}], "bones":
// count, "frames": frame count}. A load error prints its message.
int engine3dToolB3d(const std::vector<std::string>& args);

// render FILE OUT.png [--frame F] [--yaw DEG] [--texture PNG] [--size WxH]:
// renders the model headless, lit as the game lights its scenes, into a PNG.
int engine3dToolRender(const std::vector<std::string>& args);
