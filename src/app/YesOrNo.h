/*
 * The yes/no question screen, which has nothing to set up, and its shared instance.
 */
#pragma once
#include "app/screen.h"

// Yes/no questions.
class TYesOrNo : public TEkran {
  public:
    void setup() {}
};

extern TYesOrNo yesOrNo;
