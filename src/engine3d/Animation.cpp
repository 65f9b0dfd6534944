/*
 * Poses skinned meshes from their bones' sparse keys and moves their vertices to match.
 * UpdateAnimation runs once per step and reads the sequence, mode, speed and time that
 * TEntity::Animate or SetAnimTime set. During a transition it calls AnimateMesh2 to blend each
 * bone toward the first keys of the sequence. Otherwise it calls AnimateMesh at anim_time and then
 * advances anim_time by the mode. Both posing routines write each bone's k pose, PoseBone turns it
 * into matrices, and VertexDeform skins the rest vertices into anim_surf_list. LoadAnimSeq adds
 * another file's keys after sequence 0.
 */
#include "engine3d/Animation.h"

#include <algorithm>

#include "engine3d/Bone.h"
#include "engine3d/Mesh.h"
#include "engine3d/Quaternion.h"

namespace {

// The nearest key at or before f, wrapping once from first to last.
const TAnimationKeys::Key* FindPrev(const TAnimationKeys& k, int bit, int f, int first, int last) {
    // The first search looks back from f. When no key lies between lo and f, the second search
    // takes the last key at or before last, so the key comes from the end of the loop.
    const int lo = std::max(first, 0);
    if (const TAnimationKeys::Key* key = k.LastWith(bit, f, lo, k.frames)) return key;
    return k.LastWith(bit, last, lo, k.frames);
}

// The nearest key after f, wrapping once from last to first.
const TAnimationKeys::Key* FindNext(const TAnimationKeys& k, int bit, int f, int first, int last) {
    // The first search looks forward from f + 1. When nothing follows up to hi, the second search
    // takes the first key from first onward, so the key comes from the start of the loop.
    const int hi = std::min(last, k.frames);
    if (const TAnimationKeys::Key* key = k.FirstWith(bit, f + 1, 0, hi)) return key;
    return k.FirstWith(bit, first, std::max(first, 0), hi);
}

// The share of the way from the previous key to the next one at frame. A key
// found by wrapping round lies one loop (last - first) away.
float KeyBlend(float frame, int prev, int next, int first, int last) {
    float d1 = frame - prev;
    float d2 = next - frame;
    // Example with first 0 and last 100: prev 90, next 10 (wrapped) and frame 95 give d1 5 and d2
    // -85 + 100 = 15, so t is 5 / 20 = 0.25. A single key found both ways gives t 0.
    if (prev > frame) d1 += static_cast<float>(last - first);
    if (next <= frame) d2 += static_cast<float>(last - first);
    const float sum = d1 + d2;
    return sum != 0 ? d1 / sum : 0;
}

void PoseBone(TBone* b) {
    TMatrix local;
    // The local matrix comes from the k rotation and k position. The Euler angles and the p
    // position mirror the same pose, with the pitch negated.
    TQuaternion::QuatToMat(b->kqw, b->kqx, b->kqy, b->kqz, local);
    local.grid[3][0] = b->kx;
    local.grid[3][1] = b->ky;
    local.grid[3][2] = b->kz;
    float pitch, yaw, roll;
    TQuaternion::QuatToEuler(b->kqw, b->kqx, b->kqy, b->kqz, pitch, yaw, roll);
    b->rx = -pitch, b->ry = yaw, b->rz = roll;
    b->px = b->kx, b->py = b->ky, b->pz = b->kz;
    b->mat2 = local;
    // mat chains through any parent. mat2 chains only through bone parents, so under a bone root
    // it is the pose within the skeleton. Multiplied by inv_mat it gives the tform_mat that
    // VertexDeform applies to rest vertices.
    if (b->parent) {
        b->mat = b->parent->mat;
        b->mat.Multiply(local);
    } else {
        b->mat = local;
    }
    if (auto* pb = dynamic_cast<TBone*>(b->parent)) {
        b->mat2 = pb->mat2;
        b->mat2.Multiply(local);
    }
    b->tform_mat = b->mat2;
    b->tform_mat.Multiply(b->inv_mat);
    // Bone children are left out here and get their pose from their own bone.
    b->UpdateBoneChildren();
}

}  // namespace

void TAnimation::AnimateMesh(TEntity* ent, float frame, int first, int last) {
    auto* mesh = dynamic_cast<TMesh*>(ent);
    // Only a mesh with anim 1 is posed, and anim_render marks it as posed by animation.
    if (!mesh || mesh->anim != 1) return;
    mesh->anim_render = 1;
    // A reversed range collapses to the single frame first. The clamp keeps the time inside the
    // range.
    if (last < first) last = first;
    frame = std::clamp(frame, static_cast<float>(first), static_cast<float>(last));
    const int f = static_cast<int>(frame);
    for (TBone* b : mesh->bones) {
        if (!b) continue;
        const TAnimationKeys& k = *b->keys;
        // A position is blended only when keys exist on both sides, allowing for wrap-round.
        // Otherwise the bone takes its rest position n_p.
        const TAnimationKeys::Key* prev = FindPrev(k, 1, f, first, last);
        const TAnimationKeys::Key* next = prev ? FindNext(k, 1, f, first, last) : nullptr;
        if (prev && next) {
            const float t = KeyBlend(frame, prev->frame, next->frame, first, last);
            b->kx = prev->px + (next->px - prev->px) * t;
            b->ky = prev->py + (next->py - prev->py) * t;
            b->kz = prev->pz + (next->pz - prev->pz) * t;
        } else {
            b->kx = b->n_px, b->ky = b->n_py, b->kz = b->n_pz;
        }
        // Bit 4 finds rotation keys, which are blended by slerp. Scale keys (bit 2) are not looked
        // up here.
        prev = FindPrev(k, 4, f, first, last);
        next = prev ? FindNext(k, 4, f, first, last) : nullptr;
        if (prev && next) {
            const float t = KeyBlend(frame, prev->frame, next->frame, first, last);
            TQuaternion::Slerp(prev->qx, prev->qy, prev->qz, prev->qw, next->qx, next->qy, next->qz, next->qw,
                               b->kqx, b->kqy, b->kqz, b->kqw, t);
        } else {
            // The rest rotation, converted like the key rotations.
            b->kqw = -b->n_qw, b->kqx = b->n_qx, b->kqy = b->n_qy, b->kqz = -b->n_qz;
        }
        // This poses the bone before the next bone in the list is posed.
        PoseBone(b);
    }
    VertexDeform(mesh);
}

void TAnimation::AnimateMesh2(TEntity* ent, float t, int first, int last) {
    auto* mesh = dynamic_cast<TMesh*>(ent);
    if (!mesh || mesh->anim != 1) return;
    mesh->anim_render = 1;
    for (TBone* b : mesh->bones) {
        if (!b) continue;
        const TAnimationKeys& k = *b->keys;
        // The pose blended from: the last evaluated one, kept for the next step.
        const float x = b->kx, y = b->ky, z = b->kz;
        const float qw = b->kqw, qx = b->kqx, qy = b->kqy, qz = b->kqz;
        // The target is the first key at or after first. FindNext searches from first - 1 + 1 =
        // first.
        if (const TAnimationKeys::Key* key = FindNext(k, 1, first - 1, first, last)) {
            b->kx = x + (key->px - x) * t;
            b->ky = y + (key->py - y) * t;
            b->kz = z + (key->pz - z) * t;
        }
        if (const TAnimationKeys::Key* key = FindNext(k, 4, first - 1, first, last))
            TQuaternion::Slerp(qx, qy, qz, qw, key->qx, key->qy, key->qz, key->qw, b->kqx, b->kqy, b->kqz,
                               b->kqw, t);
        // The saved pose is restored after posing. This makes every step of the transition blend
        // from the same starting pose rather than from the previous step's result.
        PoseBone(b);
        b->kx = x, b->ky = y, b->kz = z;
        b->kqw = qw, b->kqx = qx, b->kqy = qy, b->kqz = qz;
    }
    VertexDeform(mesh);
}

void TAnimation::VertexDeform(TMesh* mesh) {
    // Surface i of surf_list holds the rest pose, and surface i of anim_surf_list receives the
    // deformed copy. reset_vbo marks the copy as changed.
    const std::size_t n = std::min(mesh->surf_list.size(), mesh->anim_surf_list.size());
    const int boneCount = static_cast<int>(mesh->bones.size());
    for (std::size_t i = 0; i < n; ++i) {
        const TSurface& s = *mesh->surf_list[i];
        TSurface& a = *mesh->anim_surf_list[i];
        a.reset_vbo |= 1;
        const int verts = std::min(s.no_verts, a.no_verts);
        const int* bone[4] = {a.vert_bone1_no.data(), a.vert_bone2_no.data(), a.vert_bone3_no.data(),
                              a.vert_bone4_no.data()};
        const float* weight[4] = {a.vert_weight1.data(), a.vert_weight2.data(), a.vert_weight3.data(),
                                  a.vert_weight4.data()};
        // A surface skips deforming when its bone list is shorter than its vertices.
        if (a.vert_bone1_no.size() < static_cast<std::size_t>(verts)) continue;
        for (int v = 0; v < verts; ++v) {
            // Bone numbers start at 1, and 0 means no bone. A vertex with no first bone keeps
            // whatever it already holds.
            if (bone[0][v] == 0) continue;
            const float rx = s.vert_coords[v * 3], ry = s.vert_coords[v * 3 + 1],
                        rz = s.vert_coords[v * 3 + 2];
            float x = 0, y = 0, z = 0;
            for (int slot = 0; slot < 4; ++slot) {
                const int bn = bone[slot][v];
                if (bn == 0) break;
                // A bone number beyond the list, or a bone freed to nullptr by TBone::FreeEntity,
                // is skipped and its weight is lost. A 0 in any slot ends that vertex's
                // influences.
                if (bn < 0 || bn > boneCount || !mesh->bones[bn - 1]) continue;
                const float w = weight[slot][v];
                const auto& m = mesh->bones[bn - 1]->tform_mat.grid;
                // The matrix is applied in row-vector form, so row 3 holds the translation. The
                // results are summed by weight as given.
                x += w * (rx * m[0][0] + ry * m[1][0] + rz * m[2][0] + m[3][0]);
                y += w * (rx * m[0][1] + ry * m[1][1] + rz * m[2][1] + m[3][1]);
                z += w * (rx * m[0][2] + ry * m[1][2] + rz * m[2][2] + m[3][2]);
            }
            a.vert_coords[v * 3] = x;
            a.vert_coords[v * 3 + 1] = y;
            a.vert_coords[v * 3 + 2] = z;
        }
    }
}

void TAnimation::UpdateAnimation(TEntity* e, float speed) {
    // Playback runs only for an animated entity with anim_update set. Mode 0 and the end of mode 3
    // clear anim_update.
    if (e->anim != 1 || e->anim_update != 1) return;
    const int seq = std::clamp(e->anim_seq, 0, static_cast<int>(e->anim_seqs_first.size()) - 1);
    const int first = e->anim_seqs_first[seq], last = e->anim_seqs_last[seq];
    // During a transition anim_time is the blend fraction, not a frame. Example with trans 3 and
    // time 0: the step after that makes trans 2 and time 0.5. The next makes trans 1 and time 1.
    // The last makes trans 0, blends fully and puts the time back to first.
    if (e->anim_trans > 0) {
        --e->anim_trans;
        if (e->anim_trans > 0) {
            e->anim_time += (1 - e->anim_time) / e->anim_trans;
            AnimateMesh2(e, e->anim_time, first, last);
        } else {
            AnimateMesh2(e, 1, first, last);
            e->anim_time = static_cast<float>(first);
        }
        return;
    }
    // The pose shown is the one at the time from before this step's advance.
    AnimateMesh(e, e->anim_time, first, last);
    const float step = speed * e->anim_speed;
    switch (e->anim_mode) {
        // Mode 0 poses once and then stops further updates.
        case 0:
            e->anim_update = 0;
            break;
        case 1:
            e->anim_time += step;
            // Mode 1 loops. Example with first 0 and last 10: time 10.5 becomes 0.5. Wrapping is
            // skipped for a one-frame range, where the loops would never end.
            if (last > first) {
                while (e->anim_time > last)
                    e->anim_time = first + (e->anim_time - last);
                while (e->anim_time < first)
                    e->anim_time = last - (first - e->anim_time);
            }
            break;
        case 2:
            // Mode 2 ping-pongs. With last 10, time 11 reflects to 9 and the direction flips. The
            // clamp covers a step longer than the whole range.
            e->anim_time += step * e->anim_dir;
            if (e->anim_time > last) {
                e->anim_time = last - (e->anim_time - last);
                e->anim_dir = -e->anim_dir;
            } else if (e->anim_time < first) {
                e->anim_time = first + (first - e->anim_time);
                e->anim_dir = -e->anim_dir;
            }
            e->anim_time = std::clamp(e->anim_time, static_cast<float>(first), static_cast<float>(last));
            break;
        case 3:
            e->anim_time += step;
            // Mode 3 plays once. At the end it holds the last frame and switches to mode 0, so the
            // next call poses that frame and stops.
            if (e->anim_time > last) {
                e->anim_time = static_cast<float>(last);
                e->anim_mode = 0;
            }
            break;
        default:
            break;
    }
}

// ---- Entity operations ----

void TEntity::SetAnimTime(float time, int seq) {
    // Mode -1 marks a time set by hand. AnimTime still reports it, and automatic playback stops.
    anim_mode = -1;
    anim_speed = 0;
    anim_seq = seq;
    anim_trans = 0;
    anim_update = 0;
    // For a sequence number out of range, the fields are still reset but nothing is posed.
    if (seq < 0 || seq >= static_cast<int>(anim_seqs_first.size())) return;
    const int first = anim_seqs_first[seq], last = anim_seqs_last[seq];
    // The time counts from the sequence's first frame and wraps into the range. Example with first
    // 20 and last 30: time 15 gives 35, which wraps to 25.
    float t = time + first;
    if (last > first) {
        const float span = static_cast<float>(last - first);
        while (t > last)
            t -= span;
        while (t < first)
            t += span;
    }
    TAnimation::AnimateMesh(this, t, first, last);
    anim_time = t;
}

void TEntity::Animate(int mode, float speed, int seq, int trans) {
    anim_mode = mode;
    anim_speed = speed;
    anim_seq = std::clamp(seq, 0, static_cast<int>(anim_seqs_first.size()) - 1);
    anim_trans = trans;
    anim_time = static_cast<float>(anim_seqs_first[anim_seq]);
    anim_update = 1;
    // A transition uses anim_time as a 0..1 blend fraction. UpdateAnimation sets the time back to
    // the first frame when the transition ends.
    if (trans > 0) anim_time = 0;
}

int TEntity::ExtractAnimSeq(int first, int last, int seq) {
    int o = 0;
    // The new range is offset by the start of sequence seq, for a seq above 0 that exists. The
    // return value is the updated no_seqs.
    if (seq > 0 && seq < static_cast<int>(anim_seqs_first.size())) o = anim_seqs_first[seq];
    anim_seqs_first.push_back(first + o);
    anim_seqs_last.push_back(last + o);
    ++no_seqs;
    return no_seqs;
}

int TEntity::AnimLength() const {
    if (anim_seq < 0 || anim_seq >= static_cast<int>(anim_seqs_first.size())) return 0;
    return anim_seqs_last[anim_seq] - anim_seqs_first[anim_seq];
}

float TEntity::AnimTime() const {
    // The time reads as 0 during a transition and in stopped modes, except mode -1 set by
    // SetAnimTime.
    if (anim_trans > 0 || (anim_mode <= 0 && anim_mode != -1)) return 0;
    if (anim_seq < 0 || anim_seq >= static_cast<int>(anim_seqs_first.size())) return 0;
    return anim_time - anim_seqs_first[anim_seq];
}

int TEntity::Animating() const {
    return anim_trans > 0 || anim_mode > 0 ? 1 : 0;
}

int TEntity::LoadAnimSeq(const std::string& file) {
    auto* me = dynamic_cast<TMesh*>(this);
    if (!me) return 0;
    TMesh* src = TMesh::LoadAnimMesh(file, nullptr);
    if (!src) return 0;
    // The source's animated mesh: the root or the first mesh below it with an animation.
    TMesh* animated = nullptr;
    // The lambda takes itself as a parameter so it can recurse. The walk is depth-first, checks
    // each node before its children, and keeps the first match.
    auto find = [&](auto&& self, TEntity* e) -> void {
        if (animated) return;
        if (auto* m = dynamic_cast<TMesh*>(e); m && m->anim == 1) animated = m;
        for (TEntity* c : e->child_list)
            self(self, c);
    };
    find(find, src);
    if (!animated) {
        src->FreeEntity();
        return 0;
    }
    // The new frames go right after sequence 0's last frame. Example with last 100 and srcLast 50:
    // start 101, end 151, and a source key at frame 10 lands at 111.
    const int srcLast = animated->anim_seqs_last[0];
    const int start = anim_seqs_last[0] + 1;
    const int end = start + srcLast;
    for (TBone* b : me->bones) {
        if (!b) continue;
        // OwnKeys copies key tables shared with copied bones before writing, so copies made by
        // CopyOne keep their own animation.
        TAnimationKeys& k = b->OwnKeys();
        k.Resize(end);
        TBone* from = nullptr;
        for (TBone* sb : animated->bones)
            if (sb && sb->name == b->name) {
                from = sb;
                break;
            }
        if (!from) continue;
        // Keys come in frame order, so the loop stops at the first key beyond the source's range.
        for (const TAnimationKeys::Key& key : from->keys->Keys()) {
            if (key.frame > srcLast || key.frame > from->keys->frames) break;
            TAnimationKeys::Key& d = k.At(start + key.frame);
            // The whole key is copied, but the destination frame is kept instead of the source
            // frame.
            const int frame = d.frame;
            d = key;
            d.frame = frame;
        }
    }
    src->FreeEntity();
    // Sequence 0 is stretched to cover the added frames, and the added range also becomes a
    // sequence of its own.
    anim_seqs_last[0] = end;
    anim_seqs_first.push_back(start);
    anim_seqs_last.push_back(end);
    ++no_seqs;
    return no_seqs;
}
