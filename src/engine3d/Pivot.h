/*
 * Declares the pivot, whose constructor only sets its class name, and a free CreatePivot that
 * forwards to the static factory.
 */
#pragma once
#define MERROW_ENGINE3D_PART
#include "engine3d/Entity.h"
#undef MERROW_ENGINE3D_PART

// An invisible transform node.
class TPivot : public TEntity {
  public:
    TPivot() { class_name = "Pivot"; }
    static TPivot* CreatePivot(TEntity* parent = nullptr);

  protected:
    TEntity* CopyOne(TEntity* newParent) override;
};

inline TPivot* CreatePivot(TEntity* parent = nullptr) {
    return TPivot::CreatePivot(parent);
}
