#pragma once
// The 3D state of one dog: its mesh copies, movement towards a target point,
// turning and the named animation it plays.
#include <array>
#include <memory>
#include <string>

#include "dog/DogManager.h"

class TDogTask;
class TEntity;

class TDogModel {
  public:
    DogMeshRef _dogMesh;
    std::shared_ptr<TDogTask> _task;
    DogAnimationRef aktAnim;
    float AnimTime = 0;
    TEntity* zaczep = nullptr;
    TEntity* mesh = nullptr;
    TEntity* normal_mesh = nullptr;
    TEntity* trick_mesh = nullptr;
    DogRaseRef _pomRase;
    float x = 0, y = 0, z = 0;
    float xr = 0, yr = 0, zr = 0;
    float scale = 0.5f;
    float ms = 1;
    float dx = 0, dy = 0, dz = 0;
    float dxr = 0, dyr = 0, dzr = 0;
    int mn = 1;
    TEntity* point = nullptr;
    int _actualMoveSpeed = 0;
    int isClose = 0;
    std::array<float, 3> _pos{};
    float _pomScale = 1;
    std::string _pomId;
    int _switch = 0;

    TDogModel() = default;
    TDogModel(const TDogModel&) = delete;
    TDogModel& operator=(const TDogModel&) = delete;
    // Frees the model's own mesh copies.
    ~TDogModel();

    void showModel();
    void hideModel();
    void setNormalModel();
    void setSztuczkiModel();
    void setupModel();
    void moveAll(float offsetX, float offsetZ);
    void setTaskData(const std::shared_ptr<TDogTask>& task);
    int _updateModelMove(float f);
    int _updateModelMove2(float f);
    void _updateRotation(float f);
    void _updatePosition(float f);
    void startAnimation(const std::string& what);
    void startAnimation(const DogAnimationRef& what);
    void startSpecAnimation(const std::string& what);
    void startSpecAnimation(const DogAnimationRef& what);
    void setActTrickAnimTime();
    int _updateAnim(float speedOverride);
    void _updateModel(float f);
};
using DogModelRef = std::shared_ptr<TDogModel>;

// A model of a breed for the display screens: copies of both meshes with texture 0.
DogModelRef createBreedModel(const DogRaseRef& rase);
DogModelRef createBreedModel(const std::string& id);
DogModelRef createRandomBreedModel();
DogModelRef createCurrentDogBreedModel();
