#pragma once
#include <memory>
#include <vector>

#include "engine3d/CollisionKernel.h"

class TMesh;

// A mesh's collision tree, built at its first polygon pick and shared by the
// mesh's copies. Positions are the surfaces' stored ones (the rest pose of an
// animated mesh).
class TColTree {
  public:
    std::shared_ptr<ck::CollisionTree> c_col_tree;
    // 1 = free and rebuild before the next use.
    int reset_col_tree = 0;

    // Makes sure the mesh's tree matches its surfaces.
    static void TreeCheck(TMesh* mesh);

  private:
    std::vector<const void*> surfaces_;
    std::vector<unsigned> versions_;
};
