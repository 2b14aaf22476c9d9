/*
 * Keeps the numbers that three train-car popups show and asks for a redraw whenever one is set.
 * The popup classes share one shape: the constructor picks an infoKind, a setter stores its member
 * and calls Redraw, and a RedrawView override works on the InfoView it is given. The node structs
 * at the end put a popup beside an Inventory, so code holding a node can reach both.
 */
#pragma once
// The train cars' popups: counters over a car on the information layer, following the prisoner popup's
// pattern without the hold. Setting a member redraws the panel while one is held. No system of the game
// shows them; the level does.

#include <string>

#include "game/construction/train.h"
#include "game/items/input_filter.h"
#include "game/ui/info_popup.h"
#include "game/ui/simple_info_view.h"
#include "game/ui/transport_info_views.h"

namespace quarrow {

// Holds two independent value and total pairs, A and B, with no clamping between them. Each setter
// redraws by itself, so going from 3 of 5 to 6 of 10 value first passes through 6 of 5; setting
// the total first passes through 3 of 10.
class CargoPopupInfo : public InfoPopup {
    QUARROW_TYPE(CargoPopupInfo, InfoPopup)
public:
    CargoPopupInfo() { infoKind = InfoKind::CargoInfo; }

    int ValueA() const { return _valueA; }
    void SetValueA(int aValue) {
        // Stored before Redraw, so that the redraw can read the new number; an equal value is not
        // filtered out and redraws as well.
        _valueA = aValue;
        Redraw();
    }
    int TotalA() const { return _totalA; }
    void SetTotalA(int aValue) {
        _totalA = aValue;
        Redraw();
    }
    int ValueB() const { return _valueB; }
    void SetValueB(int aValue) {
        _valueB = aValue;
        Redraw();
    }
    int TotalB() const { return _totalB; }
    void SetTotalB(int aValue) {
        _totalB = aValue;
        Redraw();
    }
    // The two icons of the next show.
    void SetIcons(std::string_view aIconA, std::string_view aIconB);

protected:
    void PrepareView(InfoView& aView) override;
    void RedrawView(InfoView& aView) override;

private:
    int _valueA = 0;
    int _totalA = 0;
    int _valueB = 0;
    int _totalB = 0;
    // Owned copies, because SetIcons receives string views whose characters need not outlive the
    // call.
    std::string _iconNameA;
    std::string _iconNameB;
};

class CraftingPopupInfo : public InfoPopup {
    QUARROW_TYPE(CraftingPopupInfo, InfoPopup)
public:
    CraftingPopupInfo() { infoKind = InfoKind::CraftingInfo; }

    int Value() const { return _value; }
    void SetValue(int aValue) {
        _value = aValue;
        Redraw();
    }
    float FillTotal() const { return _fillTotal; }
    void SetFillTotal(float aValue) {
        _fillTotal = aValue;
        Redraw();
    }
    float FillValue() const { return _fillValue; }
    void SetFillValue(float aValue) {
        _fillValue = aValue;
        Redraw();
    }

protected:
    void RedrawView(InfoView& aView) override;

private:
    int _value = 0;
    // Starts at 1 against a fill value of 0, so the pair begins as an empty 0 / 1 with a nonzero
    // total. SetFillTotal stores what it gets, zero included.
    float _fillTotal = 1.0f;
    float _fillValue = 0.0f;
};

class LocomotivePopupInfo : public InfoPopup {
    QUARROW_TYPE(LocomotivePopupInfo, InfoPopup)
public:
    LocomotivePopupInfo() { infoKind = InfoKind::SimpleInfo; }

    int TotalValue() const { return _total; }
    void SetTotalValue(int aValue) {
        _total = aValue;
        Redraw();
    }
    int Value() const { return _value; }
    void SetValue(int aValue) {
        _value = aValue;
        Redraw();
    }
    float FillTotal() const { return _fillTotal; }
    void SetFillTotal(float aValue) {
        _fillTotal = aValue;
        Redraw();
    }
    float FillValue() const { return _fillValue; }
    void SetFillValue(float aValue) {
        _fillValue = aValue;
        Redraw();
    }

protected:
    void RedrawView(InfoView& aView) override;

private:
    int _total = 1;
    int _value = 0;
    float _fillTotal = 1.0f;
    // Full at first, 1 / 1, unlike the crafting popup's 0 / 1, while the counter starts at 0 of 1.
    float _fillValue = 1.0f;
};

struct CargoTrailerPopupNode : moxwork::core::MoxNode {
    InputFilter* filter = nullptr;
    Inventory* inventory = nullptr;
    CargoPopupInfo* cargoPopup = nullptr;
    // The slots are listed by hand, so a pointer added to the node needs its own Add here.
    static void DeclareSlots(moxwork::core::NodeSlots<CargoTrailerPopupNode>& aSlots) {
        aSlots.Add(&CargoTrailerPopupNode::filter);
        aSlots.Add(&CargoTrailerPopupNode::inventory);
        aSlots.Add(&CargoTrailerPopupNode::cargoPopup);
    }
};

// Has no InputFilter slot, unlike the other two nodes.
struct CraftingRailTrailerPopupNode : moxwork::core::MoxNode {
    Inventory* inventory = nullptr;
    CraftingPopupInfo* craftingPopup = nullptr;
    static void DeclareSlots(moxwork::core::NodeSlots<CraftingRailTrailerPopupNode>& aSlots) {
        aSlots.Add(&CraftingRailTrailerPopupNode::inventory);
        aSlots.Add(&CraftingRailTrailerPopupNode::craftingPopup);
    }
};

struct LocomotivePopupNode : moxwork::core::MoxNode {
    InputFilter* filter = nullptr;
    Inventory* inventory = nullptr;
    LocomotiveEngine* engine = nullptr;
    LocomotivePopupInfo* locomotivePopup = nullptr;
    static void DeclareSlots(moxwork::core::NodeSlots<LocomotivePopupNode>& aSlots) {
        aSlots.Add(&LocomotivePopupNode::filter);
        aSlots.Add(&LocomotivePopupNode::inventory);
        aSlots.Add(&LocomotivePopupNode::engine);
        aSlots.Add(&LocomotivePopupNode::locomotivePopup);
    }
};

}  // namespace quarrow
