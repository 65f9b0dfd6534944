/*
 * Builds each body once per body file and each animation set once per body and animation file,
 * then writes either pose track as a B3D model. dogBody reads the proportions, shifts the skeleton
 * so the bite point nears the carry point, then builds the shapes, mesh and final rig in that
 * order. Both caches share one mutex. dogModelFile splits the mesh into a coat surface and a gloss
 * surface and gathers per-bone skin weights by written vertex. It then emits a bone tree from the
 * pelvis whose key lists are thinned by reduceKeys, always keeping clip boundaries as keys.
 */
#include "DogModel.h"

#include <algorithm>
#include <map>
#include <mutex>

#include "engine3d/B3DWriter.h"

namespace content::dog {

namespace {

// Guards both caches below; it is not recursive, so no caller may hold it while calling dogBody.
std::mutex cacheMutex;

// Every joint and every named landmark must move by the same offset: the shapes and mesh are later
// built from both, and any landmark left behind would sit apart from its bones.
void shiftSkeleton(Skeleton& s, const Vec3& by) {
    for (Vec3& j : s.joint)
        j += by;
    for (Vec3* p :
         {&s.frontToeL, &s.frontToeR, &s.hindToeL, &s.hindToeR, &s.noseTip, &s.chin, &s.earTipL, &s.earTipR,
          &s.tailTip, &s.withers, &s.croupTop, &s.skull, &s.stop, &s.muzzleBase, &s.muzzleEnd})
        *p += by;
}

// ---------------------------------------------------------------- keys

// Keys that reproduce every frame within the tolerance when the reader interpolates between
// them (linearly for positions, by slerp for rotations). Frames in `fixed` are always keys.
template <typename Value, typename Interp, typename Error>
std::vector<int> reduceKeys(const std::vector<Value>& samples, const std::vector<char>& fixed, Interp interp,
                            Error error, double tolerance) {
    const int n = static_cast<int>(samples.size());
    // Checks that interpolating from frame a to frame b reproduces every frame strictly between
    // them within tolerance; with b = a + 1 there is nothing to check, so it always holds.
    auto fits = [&](int a, int b) {
        for (int f = a + 1; f < b; ++f)
            if (error(interp(samples[a], samples[b], static_cast<double>(f - a) / (b - a)), samples[f]) >
                tolerance)
                return false;
        return true;
    };
    std::vector<int> keys = {0};
    int a = 0;
    // Greedy: from key a, take the farthest frame this search reaches as the next key. Since b ≤
    // limit ≤ n − 1 and b > a, the loop ends and the last key is n − 1.
    while (a < n - 1) {
        // The span may not pass a fixed frame; grow it in doubling steps, then in halving ones.
        int limit = a + 1;
        // The span stops at the first fixed frame, at the last frame, or 600 frames on, whichever
        // comes first.
        while (limit < n - 1 && !fixed[limit] && limit - a < 600)
            ++limit;
        int b = a + 1, step = 1;
        // Example with a = 0, limit = 10: 1 fits (step 2), 3 fits (step 4), 7 fails (step 2), 5
        // fits (step 4), 9 fails (step 2), 7 fails (step 1), 6 fails, so b = 5. The result need
        // not be the farthest frame that fits.
        while (b < limit) {
            const int next = std::min(b + step, limit);
            if (fits(a, next)) {
                b = next;
                step *= 2;
            } else if (step > 1) {
                step /= 2;
            } else {
                break;
            }
        }
        keys.push_back(b);
        a = b;
    }
    return keys;
}

// The key written to the file is the conjugate of the pose's normalized local rotation.
Quat fileRotation(const Quat& q) {
    return normalize(q).conj();
}

TB3DNode boneNode(int bone, const DogBody& body, const std::vector<Pose>& track,
                  const std::vector<char>& fixed,
                  const std::vector<std::vector<std::pair<int, float>>>& weights) {
    const auto& j = body.skeleton.joint;
    TB3DNode node;
    node.name = boneName(bone);
    const int parent = boneParent(bone);
    // The root's rest offset is taken from the model origin, kOriginHeight above the ground; every
    // other bone's is taken from its parent joint.
    const Vec3 rest = parent < 0 ? j[bone] - Vec3(0, kOriginHeight, 0) : j[bone] - j[parent];
    node.position[0] = static_cast<float>(rest.x * kUnit);
    node.position[1] = static_cast<float>(rest.y * kUnit);
    node.position[2] = static_cast<float>(rest.z * kUnit);
    // Weights for this bone, indexed by written vertex, so a duplicated vertex carries weights
    // under both of its indices.
    node.bone = weights[bone];

    std::vector<Quat> rotations(track.size());
    for (size_t f = 0; f < track.size(); ++f)
        rotations[f] = normalize(track[f].local[bone]);
    // One hemisphere for neighbouring keys, so no key flips sign.
    for (size_t f = 1; f < rotations.size(); ++f)
        if (quatDot(rotations[f], rotations[f - 1]) < 0)
            rotations[f] = {-rotations[f].w, -rotations[f].x, -rotations[f].y, -rotations[f].z};
    // Slerp error is measured by angleBetween against 0.12; the sign alignment above keeps slerp
    // on the short arc between keys.
    const std::vector<int> rotKeys = reduceKeys(
        rotations, fixed, [](const Quat& a, const Quat& b, double t) { return slerp(a, b, t); },
        [](const Quat& a, const Quat& b) { return angleBetween(a, b); }, 0.12);
    TB3DKeys rk;
    // B3D key flags: 4 means rotation keys, 1 means position keys.
    rk.flags = 4;
    for (int f : rotKeys) {
        TB3DKey key;
        key.frame = f;
        const Quat q = fileRotation(rotations[f]);
        key.rotation[0] = static_cast<float>(q.w);
        key.rotation[1] = static_cast<float>(q.x);
        key.rotation[2] = static_cast<float>(q.y);
        key.rotation[3] = static_cast<float>(q.z);
        rk.keys.push_back(key);
    }
    node.keys.push_back(rk);

    // Only these bones move in place: solve sets the pelvis through Pose::root and offsets only
    // the eyes and tongue. All other bones get rotation keys only.
    if (bone == Pelvis || bone == EyeL || bone == EyeR || bone == Tongue) {
        std::vector<Vec3> positions(track.size());
        for (size_t f = 0; f < track.size(); ++f)
            positions[f] = (bone == Pelvis ? rest + track[f].root : rest + track[f].offset[bone]) * kUnit;
        const std::vector<int> posKeys = reduceKeys(
            positions, fixed, [](const Vec3& a, const Vec3& b, double t) { return lerp(a, b, t); },
            [](const Vec3& a, const Vec3& b) { return length(a - b); }, 0.15);
        TB3DKeys pk;
        pk.flags = 1;
        for (int f : posKeys) {
            TB3DKey key;
            key.frame = f;
            key.position[0] = static_cast<float>(positions[f].x);
            key.position[1] = static_cast<float>(positions[f].y);
            key.position[2] = static_cast<float>(positions[f].z);
            pk.keys.push_back(key);
        }
        node.keys.push_back(pk);
    }
    // Recurses over every bone whose parent is this one, so the node tree mirrors boneParent.
    for (int child = 0; child < BoneCount; ++child)
        if (boneParent(child) == bone) node.children.push_back(boneNode(child, body, track, fixed, weights));
    return node;
}

}  // namespace

const DogBody& dogBody(const std::filesystem::path& bodyFile) {
    // unique_ptr keeps each body at a fixed address, so returned references and the rig's pointer
    // to the mesh stay valid.
    static std::map<std::string, std::unique_ptr<DogBody>> cache;
    // The lock is held through the whole build, so two threads asking for one file never build it
    // twice.
    std::lock_guard<std::mutex> lock(cacheMutex);
    const std::string key = bodyFile.string();
    auto it = cache.find(key);
    if (it != cache.end()) return *it->second;
    auto body = std::make_unique<DogBody>();
    body->params = readBodyParams(bodyFile);
    body->skeleton = makeSkeleton(body->params);
    // Move the body along its length so its mouth sits over the carry point.
    {
        // A mesh-less rig, used only to find the bite point in the rest skeleton.
        const Rig probe(body->params, body->skeleton, nullptr);
        // A long body is moved only part of the way; carrying clips raise its head for the rest.
        const double shift = std::clamp(kCarryPoint.x - probe.bitePoint().x, -0.35, 0.35);
        shiftSkeleton(body->skeleton, Vec3(shift, 0, 0));
    }
    // Shapes and mesh must come after the shift so they are built around the moved skeleton.
    body->shapes = makePrimitives(body->params, body->skeleton);
    body->mesh = buildBodyMesh(body->params, body->skeleton, body->shapes);
    // Eye joints are moved to the mesh's eye centres before the final rig is made, because the rig
    // keeps its own copy of the skeleton.
    body->skeleton.joint[EyeL] = body->mesh.eyeCentre[0];
    body->skeleton.joint[EyeR] = body->mesh.eyeCentre[1];
    body->rig = std::make_unique<Rig>(body->params, body->skeleton, &body->mesh);
    return *cache.emplace(key, std::move(body)).first->second;
}

const AnimationSet& dogAnimations(const std::filesystem::path& bodyFile,
                                  const std::filesystem::path& animationFile) {
    static std::map<std::string, std::unique_ptr<AnimationSet>> cache;
    // Called before taking the lock, since dogBody locks the same mutex.
    const DogBody& body = dogBody(bodyFile);
    {
        std::lock_guard<std::mutex> lock(cacheMutex);
        auto it = cache.find(bodyFile.string() + "\n" + animationFile.string());
        if (it != cache.end()) return *it->second;
    }
    // Built outside the lock, so two threads may both build one pair; emplace then keeps the first
    // entry and returns it, and the second build is dropped.
    auto set = std::make_unique<AnimationSet>(
        animateBody(*body.rig, layoutAnimations(readAnimationList(animationFile))));
    std::lock_guard<std::mutex> lock(cacheMutex);
    return *cache.emplace(bodyFile.string() + "\n" + animationFile.string(), std::move(set)).first->second;
}

std::string dogModelFile(const DogBody& body, const AnimationSet& animations, bool tricks) {
    const SkinnedMesh& m = body.mesh.mesh;
    TB3DNode root;
    root.name = body.params.name;
    TB3DMesh mesh;
    // Vertex flag 1 means each vertex carries a normal.
    mesh.vertex_flags = 1;
    // Two surfaces: the coat, then the glossy pieces (eyes, nose, tongue) with a specular
    // highlight. Each surface's vertices are contiguous; a vertex both use is written twice,
    // with the same place and weights, so the skin stays closed.
    TB3DModel model;
    TB3DBrush coat, gloss;
    coat.name = "coat";
    gloss.name = "gloss";
    gloss.shininess = 0.85f;
    model.brushes.push_back(coat);
    model.brushes.push_back(gloss);
    std::vector<int> source;  // written vertex -> mesh vertex
    for (int group = 0; group < 2; ++group) {
        // Reset for each group, so a vertex used by both surfaces is written once per surface.
        std::vector<int> written(m.vertices.size(), -1);
        TB3DTris tris;
        tris.brush = group;
        for (size_t t = 0; t < m.triangles.size(); ++t) {
            // Group 0 takes the non-shiny triangles and group 1 the shiny ones.
            if ((m.shiny[t] != 0) != (group == 1)) continue;
            std::array<int, 3> out;
            for (int k = 0; k < 3; ++k) {
                const int v = m.triangles[t][k];
                if (written[v] < 0) {
                    written[v] = static_cast<int>(source.size());
                    source.push_back(v);
                }
                out[k] = written[v];
            }
            tris.triangles.push_back(out);
        }
        // An empty surface is not written, so a body without shiny triangles has one surface.
        if (!tris.triangles.empty()) mesh.tris.push_back(std::move(tris));
    }
    for (int index : source) {
        const SkinVertex& v = m.vertices[index];
        TB3DVertex out;
        out.x = static_cast<float>(v.pos.x * kUnit);
        // Heights are taken relative to the origin point, matching the root bone's rest offset in
        // boneNode.
        out.y = static_cast<float>((v.pos.y - kOriginHeight) * kUnit);
        out.z = static_cast<float>(v.pos.z * kUnit);
        out.nx = static_cast<float>(v.normal.x);
        out.ny = static_cast<float>(v.normal.y);
        out.nz = static_cast<float>(v.normal.z);
        out.u0 = static_cast<float>(v.u);
        out.v0 = static_cast<float>(v.v);
        mesh.vertices.push_back(out);
    }
    root.mesh = std::move(mesh);
    // Animation over all laid-out frames at 60 frames per second.
    root.anim = TB3DAnim{0, animations.layout.frames, 60};

    std::vector<std::vector<std::pair<int, float>>> weights(BoneCount);
    for (size_t i = 0; i < source.size(); ++i) {
        const SkinVertex& v = m.vertices[source[i]];
        // Zero weights are skipped.
        for (int k = 0; k < 4; ++k)
            if (v.weight[k] > 0)
                weights[v.bone[k]].push_back({static_cast<int>(i), static_cast<float>(v.weight[k])});
    }

    // One flag per frame from 0 to layout.frames. Fixing the last frame and every clip's region
    // and clip ends puts keys exactly on them, so no interpolation spans a clip boundary.
    std::vector<char> fixed(static_cast<size_t>(animations.layout.frames) + 1, 0);
    fixed.back() = 1;
    for (const PlacedClip& c : animations.layout.clips)
        for (int f : {c.regionFirst, c.first, c.last, c.regionLast})
            fixed[f] = 1;
    const std::vector<Pose>& track = tricks ? animations.tricks : animations.normal;
    // The root node holds the mesh, and the bone tree hangs beneath it from the pelvis.
    root.children.push_back(boneNode(Pelvis, body, track, fixed, weights));

    model.nodes.push_back(std::move(root));
    return TB3DWriter::Write(model);
}

}  // namespace content::dog
