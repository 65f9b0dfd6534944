/*
 * Tests mesh building and editing on TMesh and TSurface. Surfaces store each triangle's indices
 * reversed and each z (position and normal) negated, while accessors such as TriangleVertex and
 * VertexZ hand back the caller's values. Further tests cover smoothed normals, primitive shapes,
 * the material combined from entity and surface brushes, alpha marking, texture layers, bounds,
 * and the mesh-wide edit operations.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Engine3DTest.h"

using MeshTest = Engine3DTest;

TEST_F(MeshTest, TrianglesAreStoredReversedAndPositionsWithZNegated) {
    TMesh* m = CreateMesh();
    TSurface* s = CreateSurface(m);
    // AddVertex and AddTriangle return the new element's index, counting from 0.
    EXPECT_EQ(AddVertex(s, 0, 0, 1), 0);
    EXPECT_EQ(AddVertex(s, 0, 1, 1), 1);
    EXPECT_EQ(AddVertex(s, 1, 0, 1), 2);
    EXPECT_EQ(AddTriangle(s, 0, 1, 2), 0);
    // Raw storage reverses the order; TriangleVertex below maps it back to the order given.
    EXPECT_EQ(s->tris, (std::vector<std::uint16_t>{2, 1, 0}));
    EXPECT_EQ(TriangleVertex(s, 0, 0), 0);
    EXPECT_EQ(TriangleVertex(s, 0, 2), 2);
    // vert_coords holds three floats per vertex, so index 2 is vertex 0's z, stored negated.
    EXPECT_FLOAT_EQ(s->vert_coords[2], -1);
    EXPECT_FLOAT_EQ(VertexZ(s, 0), 1);
    // Clockwise seen from the front (-z): the face looks at the viewer.
    EXPECT_NEAR(s->TriangleNZ(0), -1, 1e-6f);
    // Indices outside the vertices are refused.
    EXPECT_EQ(AddTriangle(s, 0, 1, 3), -1);
    // Any index below 0 or at or past the vertex count makes AddTriangle return -1 and add
    // nothing.
    EXPECT_EQ(AddTriangle(s, -1, 1, 2), -1);
    EXPECT_EQ(CountTriangles(s), 1);
    // Colours are kept as four floats per vertex scaled to 0 to 1, so 51 becomes 0.2 and alpha
    // lands at offset 3.
    VertexColor(s, 1, 255, 51, 0, 0.5f);
    EXPECT_FLOAT_EQ(s->vert_col[4 + 1], 0.2f);
    EXPECT_FLOAT_EQ(s->vert_col[4 + 3], 0.5f);
    // Normals follow the positions: z 1 is stored as -1.
    VertexNormal(s, 2, 0, 0, 1);
    EXPECT_FLOAT_EQ(s->vert_norm[2 * 3 + 2], -1);
}

TEST_F(MeshTest, UpdateNormalsSmoothsAcrossSharedPositions) {
    TMesh* m = CreateMesh();
    TSurface* s = CreateSurface(m);
    // Two faces of a roof meeting at a ridge, each with its own ridge vertices.
    AddVertex(s, -1, 0, 0), AddVertex(s, 0, 1, -1), AddVertex(s, 0, 1, 1);
    // Vertices 1 and 3 share one position, as do 2 and 5, so the ridge is split.
    AddVertex(s, 0, 1, -1), AddVertex(s, 1, 0, 0), AddVertex(s, 0, 1, 1);
    AddTriangle(s, 0, 2, 1);
    AddTriangle(s, 3, 5, 4);
    // The face normals are (-√½, √½, 0) and (√½, √½, 0). At the shared ridge positions they
    // average to (0, 1, 0), while vertex 0 belongs to one face only and keeps its face's normal.
    UpdateNormals(m);
    EXPECT_NEAR(s->VertexNX(1), 0, 1e-5f);
    EXPECT_NEAR(s->VertexNY(1), 1, 1e-5f);
    EXPECT_NEAR(s->VertexNX(3), 0, 1e-5f);
    EXPECT_NEAR(s->VertexNX(0), -std::sqrt(0.5f), 1e-5f);
}

TEST_F(MeshTest, SphereSegmentLimits) {
    // Segment counts are accepted only from 2 to 100, and a refused sphere creates no entity.
    EXPECT_EQ(CreateSphere(1), nullptr);
    EXPECT_EQ(CreateSphere(101), nullptr);
    EXPECT_NE(CreateSphere(2), nullptr);
    EXPECT_NE(CreateSphere(100), nullptr);
    EXPECT_EQ(TGlobal::entity_list.size(), 2u);
}

TEST_F(MeshTest, PrimitivesAreUnitSizedAndFaceOutwards) {
    struct Case {
        const char* what;
        TMesh* mesh;
    };
    const Case cases[] = {
        {"cube", CreateCube()},   {"sphere", CreateSphere(8)}, {"cylinder", CreateCylinder(12)},
        {"cone", CreateCone(12)}, {"sprite", CreateSprite()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NE(c.mesh, nullptr);
        EXPECT_EQ(EntityClass(c.mesh), std::string(c.what) == "sprite" ? "Sprite" : "Mesh");
        // Every primitive spans -1 to 1, two units wide and high.
        EXPECT_NEAR(MeshWidth(c.mesh), 2, 1e-4f);
        EXPECT_NEAR(MeshHeight(c.mesh), 2, 1e-4f);
        TSurface* s = GetSurface(c.mesh, 1);
        ASSERT_NE(s, nullptr);
        ASSERT_GT(CountTriangles(s), 0);
        if (std::string(c.what) == "sprite") {
            for (int t = 0; t < CountTriangles(s); ++t)
                EXPECT_NEAR(s->TriangleNZ(t), -1, 1e-5f);
            continue;
        }
        for (int t = 0; t < CountTriangles(s); ++t) {
            float cx = 0, cy = 0, cz = 0;
            for (int k = 0; k < 3; ++k) {
                const int v = TriangleVertex(s, t, k);
                cx += VertexX(s, v), cy += VertexY(s, v), cz += VertexZ(s, v);
            }
            // The summed vertex positions are three times the centroid, so a positive dot with the
            // normal means the face points away from the centre. The flat sprite is instead
            // checked for facing -z.
            const float dot = s->TriangleNX(t) * cx + s->TriangleNY(t) * cy + s->TriangleNZ(t) * cz;
            EXPECT_GT(dot, 0) << "triangle " << t;
        }
    }
}

TEST_F(MeshTest, SpriteQuadAsStated) {
    TSprite* spr = CreateSprite();
    TSurface* s = GetSurface(spr, 1);
    ASSERT_EQ(CountVertices(s), 4);
    // Columns are x, y, u, v; v runs from 1 at the bottom to 0 at the top.
    const float expected[4][4] = {{-1, -1, 0, 1}, {-1, 1, 0, 0}, {1, 1, 1, 0}, {1, -1, 1, 1}};
    for (int v = 0; v < 4; ++v) {
        EXPECT_FLOAT_EQ(VertexX(s, v), expected[v][0]);
        EXPECT_FLOAT_EQ(VertexY(s, v), expected[v][1]);
        EXPECT_FLOAT_EQ(s->VertexU(v), expected[v][2]);
        EXPECT_FLOAT_EQ(s->VertexV(v), expected[v][3]);
    }
    EXPECT_EQ(TriangleVertex(s, 1, 0), 0);
    EXPECT_EQ(TriangleVertex(s, 1, 1), 2);
    EXPECT_EQ(TriangleVertex(s, 1, 2), 3);
    EXPECT_EQ(spr->brush.fx, 1);
}

TEST_F(MeshTest, EffectiveMaterialCombinesEntityAndSurface) {
    TBrush ent, surf;
    ent.red = 0.5f, surf.red = 0.5f;
    ent.alpha = 0.8f, surf.alpha = 0.5f;
    auto tex = std::make_shared<TTexture>();
    auto tex2 = std::make_shared<TTexture>();
    surf.tex[0] = tex, surf.no_texs = 1, surf.tex_frame = 2;
    ent.tex[1] = tex2, ent.no_texs = 2, ent.tex_frame = 1;
    struct Shine {
        float ent, surf, expect;
    };
    // A zero shine on one side takes the other side's value; if both are set they multiply, so 0.4
    // · 0.5 gives 0.2.
    for (const Shine& s : {Shine{0, 0.5f, 0.5f}, Shine{0.4f, 0, 0.4f}, Shine{0.4f, 0.5f, 0.2f}}) {
        ent.shine = s.ent, surf.shine = s.surf;
        EXPECT_FLOAT_EQ(EffectiveMaterial(ent, surf).shine, s.expect);
    }
    ent.blend = 0, surf.blend = 3;
    ent.fx = 1, surf.fx = 16;
    // The third argument is subtracted from the product of the alphas: 0.8 · 0.5 - 0.1.
    const TMaterial m = EffectiveMaterial(ent, surf, 0.1f);
    // Colours multiply: 0.5 · 0.5.
    EXPECT_FLOAT_EQ(m.red, 0.25f);
    EXPECT_FLOAT_EQ(m.alpha, 0.4f - 0.1f);
    // The entity's blend is 0, so the surface's 3 is used.
    EXPECT_EQ(m.blend, 3);
    // fx flags combine: 1 and 16 give 17.
    EXPECT_EQ(m.fx, 17);
    // The layer count is the larger of the two. Each layer takes its texture and frame from
    // whichever brush fills it.
    EXPECT_EQ(m.no_texs, 2);
    EXPECT_EQ(m.tex[0], tex);
    EXPECT_EQ(m.frame[0], 2);
    EXPECT_EQ(m.tex[1], tex2);
    EXPECT_EQ(m.frame[1], 1);
}

TEST_F(MeshTest, AlphaMarksSurfacesFromTheFirstTransparentOneOn) {
    TMesh* m = CreateMesh();
    TSurface* a = CreateSurface(m);
    TSurface* b = CreateSurface(m);
    TSurface* c = CreateSurface(m);
    EXPECT_FALSE(m->Alpha());
    // Only surfaces from the first transparent one onward are marked, so a stays 0.
    b->brush.blend = 3;
    EXPECT_TRUE(m->Alpha());
    EXPECT_EQ(a->alpha_enable, 0);
    EXPECT_EQ(b->alpha_enable, 1);
    EXPECT_EQ(c->alpha_enable, 1);
    b->brush.blend = 0;
    // Entity alpha below 1 marks every surface, including a.
    EntityAlpha(m, 0.99f);
    EXPECT_TRUE(m->Alpha());
    EXPECT_EQ(a->alpha_enable, 1);
    EntityAlpha(m, 1);
    // A fade alpha also makes the mesh transparent.
    m->fade_alpha = 0.2f;
    EXPECT_TRUE(m->Alpha());
}

TEST_F(MeshTest, EntityTextureClampsTheFrameAndRaisesLayers) {
    TMesh* m = CreateCube();
    auto tex = std::make_shared<TTexture>();
    tex->no_frames = 3;
    // Frame 7 is clamped to the last of 3 frames (2), and layer index 2 raises the layer count to
    // 3.
    EntityTexture(m, tex, 7, 2);
    EXPECT_EQ(m->brush.no_texs, 3);
    EXPECT_EQ(m->brush.tex[2], tex);
    EXPECT_EQ(m->brush.tex_frame, 2);
    // A negative frame clamps to 0, and a lower layer index never reduces the layer count.
    EntityTexture(m, tex, -4, 0);
    EXPECT_EQ(m->brush.tex_frame, 0);
    EXPECT_EQ(m->brush.no_texs, 3);
}

TEST_F(MeshTest, EntityBlendAlsoSetsEverySurfaceBrush) {
    TMesh* m = CreateSphere(4);
    EntityBlend(m, 3);
    EXPECT_EQ(m->brush.blend, 3);
    EXPECT_EQ(GetSurface(m, 1)->brush.blend, 3);
}

TEST_F(MeshTest, BoundsFollowEditsAndFixedCullRadius) {
    TMesh* m = CreateCube();
    m->GetBounds();
    // The cube's corners at ±1 give a cull radius of √3.
    EXPECT_NEAR(m->cull_radius, std::sqrt(3.0f), 1e-5f);
    TSurface* s = GetSurface(m, 1);
    VertexCoords(s, 0, 0, 0, 9);
    m->GetBounds();
    EXPECT_FLOAT_EQ(m->max_z, 9);
    // The fixed radius is stored negated and GetBounds leaves it as -4 instead of recomputing it.
    MeshCullRadius(m, 4);
    m->GetBounds();
    EXPECT_FLOAT_EQ(m->cull_radius, -4);
}

TEST_F(MeshTest, MeshEditingOperations) {
    TMesh* m = CreateCube();
    ScaleMesh(m, 2, 1, 1);
    EXPECT_NEAR(MeshWidth(m), 4, 1e-5f);
    // min_z moves from -1 to 4.
    PositionMesh(m, 0, 0, 5);
    m->GetBounds();
    EXPECT_NEAR(m->min_z, 4, 1e-5f);
    // The width-4, height-2 mesh is fitted into a unit box with proportions kept. Scaling by 1/4
    // gives width 1 and height 0.5, and it starts at x 0.
    FitMesh(m, 0, 0, 0, 1, 1, 1, 1);
    EXPECT_NEAR(MeshWidth(m), 1, 1e-5f);
    EXPECT_NEAR(MeshHeight(m), 0.5f, 1e-5f);
    EXPECT_NEAR(m->min_x, 0, 1e-5f);
    const float nz = GetSurface(m, 1)->TriangleNZ(0);
    // Flipping reverses each triangle, so its normal turns round.
    FlipMesh(m);
    EXPECT_NEAR(GetSurface(m, 1)->TriangleNZ(0), -nz, 1e-5f);
    // The copy gets its own surfaces with the same triangle count.
    TMesh* copy = CopyMesh(m);
    EXPECT_NE(copy->surf_list[0], m->surf_list[0]);
    EXPECT_EQ(copy->CountTriangles(), m->CountTriangles());
    TBrush red;
    red.red = 1, red.green = 0;
    // Painting the copy gives it a surface with the red brush, while the original mesh has none.
    PaintMesh(copy, &red);
    EXPECT_EQ(copy->FindSurface(&red), GetSurface(copy, 1));
    EXPECT_EQ(m->FindSurface(&red), nullptr);
}
