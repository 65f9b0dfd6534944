#pragma once
// A screen that shows the house's dog in a place and pose of its own borrows
// the dog's model and gives it back exactly as it was: pose, the mesh shown
// (normal or trick) and the shadow's visibility.
class TDogModel;
class TEntity;

class TDogModelLoan {
  public:
    float x = 0, y = 0, z = 0, xr = 0, yr = 0, zr = 0, scale = 1;  // the pose on entry

    // Remembers the model's state; the screen may then change it freely.
    void take(TDogModel& model);
    // Puts the remembered state back and updates the model at the house's
    // size; nothing when nothing is borrowed. The loan ends.
    void giveBack();
    bool borrowed() const { return model_ != nullptr; }

  private:
    TDogModel* model_ = nullptr;
    TEntity* mesh_ = nullptr;
    bool shadowShown_ = false;
};
