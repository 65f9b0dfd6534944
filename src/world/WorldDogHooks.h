#pragma once
// Connects the dog's calls into the world (particles, the inventory, the toy
// catalogue) to this library. Called once at start-up.
void installWorldDogHooks();
