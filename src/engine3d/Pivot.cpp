/*
 * Builds pivots: CreatePivot attaches, registers and refreshes a new node; CopyOne attaches a copy
 * and copies base fields.
 */
#include "engine3d/Pivot.h"

TPivot* TPivot::CreatePivot(TEntity* parent) {
    auto* piv = new TPivot;
    piv->AddParent(parent);
    piv->Register();
    piv->Refresh();
    return piv;
}

TEntity* TPivot::CopyOne(TEntity* newParent) {
    auto* piv = new TPivot;
    piv->AddParent(newParent);
    piv->CopyBaseFrom(*this);
    return piv;
}
