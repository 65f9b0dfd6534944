#pragma once
// Equipment: furniture and gear of the house from data/wyposarzenie.dat (fridge,
// bathtub, cabinets, rug, basket, agility obstacles of the garden) and the
// pieces installed in a place.
#include <memory>
#include <string>
#include <vector>

#include "gui/Dim.h"
#include "platform/Image.h"
#include "world/AgilityObject.h"

class TWyposarzenie {
  public:
    std::string id;
    int nr = 0;
    std::string typ;  // room-thing, e.g. "KUCHNIA-LODOWKA"
    ImageRef img;     // none for agility pieces
    TDim dim;         // drawing position
    TDim txtXY;       // centre of the name label
    int pojemnosc = 0;
    std::string name;
    std::string opis;
    int cena = 0;
    AgilityObjectRef agilityO;
    float pos3DX = 0, pos3DY = 0;
    float pos3DXMem = 0, pos3DYMem = 0;

    void draw(float ox, float oy);
    void draw2(float ox, float oy);
    void update() {}

    // The word after the first dash of the type, upper-cased ("" without a dash).
    std::string typWord() const;
    // RAMPA2, POPRZECZKA1, OBRECZ or TUNEL after the dash.
    bool isAgilityPiece() const;
};
using WyposarzenieRef = std::shared_ptr<TWyposarzenie>;

class TObWyposarzenie {
  public:
    WyposarzenieRef wyp;

    void draw(float ox, float oy);
    void draw2(float ox, float oy);
    // The name label centred on txtXY.
    void _drawData(float ox, float oy);
};
using ObWyposarzenieRef = std::shared_ptr<TObWyposarzenie>;

// The equipment definitions in file order.
extern std::vector<WyposarzenieRef> equipmentList;

// Reads the equipment definitions (the list is emptied first).
void loadEquipment(const std::string& path = "data/wyposarzenie.dat");
// An installed piece of findEquipment(id) (its wyp none when absent).
ObWyposarzenieRef newInstalledEquipment(const std::string& id);
// Message box and none when absent.
WyposarzenieRef findEquipment(const std::string& id);
WyposarzenieRef findEquipmentByNr(int nr);
