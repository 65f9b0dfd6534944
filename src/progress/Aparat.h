#pragma once
// The camera and the photo album: taking a picture of the place with the dog,
// the film left, and every photo of the game paged four at a time, opened
// full-screen, deleted, or turned into a puzzle.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "frame/screen.h"
#include "gui/Gui.h"
#include "platform/Image.h"
#include "progress/DzienKalendarza.h"
#include "progress/Foto.h"

// One album page: up to four photos, indexed [column][row].
class TStronaAlbumu {
  public:
    int nr = 0;  // 0 for the first page
    std::array<std::array<FotoRef, 2>, 2> zdjecia{};
};
using StronaAlbumuRef = std::shared_ptr<TStronaAlbumu>;

class TAparat : public TEkran {
  public:
    ImageRef img;                           // the album's background
    GuiRef gui;                             // the album: "next", "prev", "exit"
    GuiRef specGUI;                         // the viewer: "prev", "next", "exit"
    std::vector<StronaAlbumuRef> kolekcja;  // the pages, in order
    StronaAlbumuRef aktStrona;              // the page shown, none when there is none
    FotoRef overed, overUsun, overUluz;  // under the pointer: the photo, its delete label, its puzzle label
    int klisza = 0;                      // film left: photos that can still be taken
    std::string title, usun, pytanie, uluz;
    FotoRef ogladane;  // the photo open full-screen, none when none is

    int draw() override;
    int update() override;
    void setup();
    // The picture of what the frame holds now (the place and the dog, drawn
    // for it): stored with today, one unit of film used, the shutter heard,
    // the game saved.
    void makeFoto();
    int jestFilm() const { return klisza; }
    void _updateGui();
    void _updateFotos();
    void _drawBack();
    void _drawGui();
    void _drawFotos();
    // Every photo of the calendar's days that has a picture, oldest first.
    std::vector<FotoRef> createAllPhotosList() const;
    // The pages anew; without a day the first page is shown.
    void prepare(const DzienKalendarzaRef& day);
    // The album, from the calendar.
    void mainLoop(const DzienKalendarzaRef& day);
    // Asks, then takes the photo out of its day and removes its file.
    void usunImage(const FotoRef& foto);
    void uluzImage(const FotoRef& foto);
    void drawSpecGUI();
    // The neighbours in the list of all photos; the ends stay where they are.
    FotoRef showPrevPhoto(const FotoRef& foto) const;
    FotoRef showNextPhoto(const FotoRef& foto) const;
    // The photo full-screen with its controls, zooming in over the calendar
    // (overCalendar 1) or the album, and out again.
    void showImage(FotoRef foto, int overCalendar);
    void drawFoto(const FotoRef& foto);
    void alphaIN(const FotoRef& foto, int overCalendar);
    void alphaOUT(const FotoRef& foto, int overCalendar);
    void nextPage();
    void prevPage();
    // The first page numbered nr, else the last page, else none.
    void setStronaByNr(int nr);

    // Where a page's slot is drawn.
    static int slotX(int column) { return 140 + 340 * column; }
    static int slotY(int row) { return 65 + 250 * row; }

  private:
    void _zoom(const FotoRef& foto, int overCalendar, bool in);
};

extern TAparat aparat;
