#pragma once
// One photo of the dog, kept with the calendar day it was taken on and stored
// as url + "/foto" + n + ".jpg" in the dog's save folder.
#include <memory>
#include <string>

#include "platform/Image.h"

class TFoto {
  public:
    ImageRef img;       // 800 x 600; none when its file failed to load
    std::string tytul;  // always empty
    int n = 0;          // 1 for the first photo of the game
};
using FotoRef = std::shared_ptr<TFoto>;
