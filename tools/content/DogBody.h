#pragma once
// A dog body type: its proportions as read from content/dogs/ciala/<name>.txt. Every
// length is a share of the withers height, so one set of numbers describes the shape and
// the generator sizes it (all model files are built to the same withers height; a breed's
// `::scale` in data/rasy.dat makes it big or small in the game).
#include <filesystem>
#include <string>
#include <vector>

namespace content::dog {

enum class EarType { Pricked, Drop, Folded, Bat };
enum class TailType { Hanging, Sabre, Curled, Docked };

struct BodyParams {
    std::string name;
    double trunk = 1.1;        // point of shoulder to point of buttock
    double chestDepth = 0.48;  // withers to brisket
    double chestWidth = 0.34;
    double waist = 0.72;  // loin depth relative to the chest depth
    double croup = 0.98;  // croup height
    double neckLength = 0.34;
    double neckAngle = 45;  // degrees above horizontal
    double neckThickness = 0.16;
    double headLength = 0.5;
    double skullWidth = 0.22;
    double muzzleShare = 0.45;  // of the head length
    double muzzleWidth = 0.12;
    double muzzleDepth = 0.11;
    double stop = 0.5;   // 0 a flat forehead line, 1 a steep stop
    double flews = 0.0;  // hanging upper lips (hounds)
    double eyeRadius = 0.045;
    double noseRadius = 0.04;
    EarType ears = EarType::Drop;
    double earLength = 0.3;
    double earWidth = 0.16;
    double earSpread = -1;  // standing ears: degrees out from upright, -1 for the type's own
    TailType tail = TailType::Sabre;
    double tailLength = 0.45;
    double tailThickness = 0.05;
    double legUpper = 0.085;  // radius of the upper leg
    double legLower = 0.055;  // radius of the lower leg
    double paw = 0.065;       // paw radius
    double coat = 0.0;        // general coat volume added to the radii
    double ruff = 0.0;        // extra coat on the neck and chest
    double plume = 0.0;       // extra coat on the tail
    double feathering = 0.0;  // long hair on the ears, the back of the legs and the belly
    double scale = 1.0;       // the breed scale the gaits are tuned for
};

// A source line split into words; '#' starts a comment.
struct SourceLine {
    int number;
    std::vector<std::string> words;
};
// The non-empty lines of a dog source file; throws ContentError when it cannot be read.
std::vector<SourceLine> readSourceLines(const std::filesystem::path& file);

// Reads a body file: lines "key value..." with '#' comments. Throws ContentError naming the
// file and line on an unknown key or a bad value.
BodyParams readBodyParams(const std::filesystem::path& file);

}  // namespace content::dog
