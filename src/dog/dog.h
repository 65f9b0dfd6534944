#pragma once
// The dog simulation: breeds and models, the dog, its tasks and moods, game time and diseases.
#include "dog/Choroba.h"
#include "dog/Dog.h"
#include "dog/DogDump.h"
#include "dog/DogManager.h"
#include "dog/DogModel.h"
#include "dog/DogTask.h"
#include "dog/DogWorld.h"
#include "dog/EkranSnu.h"
#include "dog/GameTime.h"
#include "dog/PanelChoroby.h"
#include "dog/State.h"
