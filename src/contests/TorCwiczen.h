#pragma once
// The garden's agility training track: ten places along a scrolling strip of
// the garden, each empty or holding an obstacle. The player buys obstacles in
// the small shop and places them, takes them down for a full refund, and lets
// the dog run the track with the obstacle buttons of the contest; each
// obstacle taken may raise the dog's agility.
#include <string>

#include "contests/AgilityRun.h"
#include "frame/screen.h"
#include "gui/Gui.h"
#include "platform/Image.h"
#include "progress/TrackObject.h"
#include "world/AgilityObject.h"

class TTorCwiczen : public TEkran, public TAgilityRun {
  public:
    static constexpr int kSegments = 40;           // ground segments of the strip
    static constexpr float kPlaceReach = 250;      // how near the pointer must be to a place
    static constexpr float kEdgeY = 272;           // the ground edge under each segment
    static constexpr float kHomeZ = -180;          // the running line after a side-step
    static constexpr float kModelPerPixel = 2.3f;  // the dog moves with the view outside a run
    static constexpr float kEdgeScroll = 15;       // pixels a frame with the pointer at an edge

    float fade = 1, dFade = 0;
    float _backAlpha = 0;  // the last frame of a run fading out
    ImageRef back2;
    // "begin", "CONSTRUCT" (placing agObject), "DEMOLISH", "start" (the run),
    // "end" (the dog barks), "BACK" (back2 fades)
    std::string state = "begin";
    ImageRef edge;  // the ground edge picture
    float sy = 0;
    int locked = 1;
    int endX = 0;  // the run ends once this has scrolled past the dog
    int przeszkody = 0;
    AgilityObjectRef agObject;  // being placed, or the demolition marker
    TrackObjectRef closest;     // the place the pointer is at, while placing or demolishing
    std::string txtPunkty, txtHelp, txtTytul, txtBurzenie, txtBrakKasy, txtKasa;
    std::string stopConstructTxt, nieMaPrzeszkod, zmeczonyPies;
    static inline ImageRef markerImg, stakeImg;

    void setup();
    // From the garden; returns when the player leaves or the dog is tired.
    void mainLoop();
    void prepare();
    // The strip of ground with its trees and clouds.
    void layGround();
    int update() override;
    int draw() override;
    // The garden, the obstacles and the dog without the buttons and texts
    // (beneath the shop).
    void drawScene();
    void finish();

    // Moves the view by d, kept between the start and the strip's end; outside
    // a run the dog moves with it.
    void scrollMap(float d);
    // The first place in track order within reach of the point on the screen
    // that is empty (or, with occupied, holds an obstacle); none otherwise.
    TrackObjectRef placeNear(float px, float py, bool occupied) const;
    // Puts agObject on the empty place near the point and charges its price;
    // placing ends when the rest of the cash would not pay for another.
    bool placeObstacle(float px, float py);
    // Takes down the obstacle near the point and refunds its full price.
    bool demolish(float px, float py);
    // "go": the run from the start over the occupied places; false with the
    // no-obstacles message when every place is empty.
    bool beginRun();
    void startPlacing(const AgilityObjectRef& object);
    void startDemolishing();
    // Back to the plain state after placing or demolishing.
    void cancelTool();
    bool placing() const { return state == "CONSTRUCT" && agObject != nullptr; }
    // The marker object standing for the demolition tool.
    static const AgilityObjectRef& demolishMarker();

    void _takeObstacle() override;
    void _updateRun();
    void _updateEnd();
    void _controls();
    void _showButtons();
    void _drawPlaces() const;
    void _drawPreview() const;
    void _drawTexts() const;
};

extern TTorCwiczen torCwiczen;
