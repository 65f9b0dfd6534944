#pragma once
// The breed catalogue, the model files shared between breeds, their animation
// frame ranges and the one shadow entity.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "datafiles/CfgFile.h"
#include "engine3d/Texture.h"
#include "frame/Loading.h"
#include "sound/DogSoundTheme.h"

class TEntity;

// One named frame range of the shared animation track.
class TDogAnimation {
  public:
    std::string id;
    float startTime = 0;
    float endTime = 0;  // below startTime for the reverse-played "COFAJ2"
    float speed = 1;
};
using DogAnimationRef = std::shared_ptr<TDogAnimation>;

// The meshes of one model file, shared by every breed that names it.
class TDogMesh {
  public:
    std::vector<DogAnimationRef> animations;
    std::vector<DogAnimationRef> sztuczkiAnim;
    TEntity* mesh = nullptr;
    TEntity* mesh_sztuczki = nullptr;
    std::string id;
    int dodajnikKata = 0;
    float scale = 1;
    float _podiumAdd = 0;

    DogAnimationRef getAnimByID(const std::string& id) const;
    DogAnimationRef getSztuczkaAnimByID(const std::string& id) const;
    void textureMyMesh(const TextureRef& texture);
};
using DogMeshRef = std::shared_ptr<TDogMesh>;

// One breed.
class TDogRase {
  public:
    std::array<float, 3> _pos{};
    DogMeshRef _dogMesh;
    std::string name, opis, id;
    TEntity* mesh = nullptr;
    TEntity* sztuczkiMesh = nullptr;
    std::vector<TextureRef> textures;
    float scale = 1;
    std::array<std::array<int, 2>, 5> cecha{};
    float ms = 0;
    float dodajnikCieniaY = 0, dodajnikCieniaZ = 0;
    float cienKapieliX = 0, cienKapieliY = 0, cienKapieliZ = 0, cienKapieliS = 1;
    float cienSzczotkowaniaX = 0, cienSzczotkowaniaY = 0, cienSzczotkowaniaZ = 0, cienSzczotkowaniaS = 1;
    float cienToruX = 0, cienToruY = 0, cienToruZ = 0, cienToruS = 1;
    float cienKonkursuPosluszenstwaX = 0, cienKonkursuPosluszenstwaY = 0, cienKonkursuPosluszenstwaZ = 0,
          cienKonkursuPosluszenstwaS = 1;
    float cienKonkursuPieknosciX = 0, cienKonkursuPieknosciY = 0, cienKonkursuPieknosciZ = 0,
          cienKonkursuPieknosciS = 1;
    DogSoundThemeRef soundTheme;

    TextureRef getTexture(int i) const;
};
using DogRaseRef = std::shared_ptr<TDogRase>;

class TDogManager {
  public:
    std::vector<DogMeshRef> meshes;
    std::vector<DogRaseRef> dogs;
    TEntity* cien = nullptr;
    std::shared_ptr<TCfgFile> animFile;
    // Where the definition files are read from (the game's folder by default).
    std::string rasyPath = "data/rasy.dat";
    std::string animacjePath = "data/animacje.dat";

    // Breed data, the dog type's setup and the shadow; each advances the progress screen.
    void setup();
    void loadDogsData();
    // The breeds' names and descriptions read again (in the content language),
    // keeping their models.
    void reloadTexts();
    DogMeshRef getMesh(const std::string& path);
    std::vector<TextureRef> getTextures(const std::shared_ptr<TCfgFile>& file, int i);
    DogMeshRef AddMesh(const std::string& path, const std::shared_ptr<TCfgFile>& rasyFile, int i);
    DogRaseRef getRaseById(const std::string& id) const;
    DogRaseRef getRaseByNr(int n) const;
    DogRaseRef getRandomRase() const;
    TEntity* meshPomocniczy();
    // Reads the frame ranges of one mesh from animFile.
    void readAnimations(TDogMesh& mesh) const;
};

extern TDogManager dogManager;

// The base walking step and the walking factor by heading difference.
extern int dogBaseSpeed;
extern std::array<float, 361> angleSpeedFactor;
