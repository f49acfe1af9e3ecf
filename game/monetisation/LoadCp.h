#pragma once
// One promotion tile: the record at index CpID of the manager's table. When it starts it shows the
// record's picture at once if the manager already has it, and otherwise fetches the picture
// itself and shows the tile when it arrives; it fetches the target address too if the record has
// none yet. Showing gives YourRawImage the picture, enables it, makes the button on its object
// interactable and activates its first child (the tile's decoration). A tile never hides again.
//
// With the stored setting "removeads" at 1 the tile's object is made inactive when it starts: it
// shows nothing and asks nothing of the network (the manager still fetches).
//
// Pressed (OpenLink), and once a grown-up has passed the scene's parental gate
// (game/kit/ParentalGate.h; at once with the setting lawnpatch.parentalGate at 0), it logs
// "link is " and the record's address, and opens the address only through App::openUrl, which
// refuses anything but a plain http or https address: the address came from the network.
//
// A CpID outside the manager's table, or a YourRawImage without its picture, button or
// decoration, is a fault of the scene when it loads.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"
#include "engine/core/StepTable.h"

namespace game {

class cpManager;

#define LOADCP_STEPS(X) X(OpenLink)

class LoadCp : public engine::Component {
public:
    static constexpr const char* kTypeName = "LoadCp";
    static constexpr const char* kRemoveAdsKey = "removeads";

    int CpID = 0;
    engine::ObjectRef YourRawImage;
    std::string link;  // the record's address when the tile started, if it was known then

    void awake() override;
    void start() override;
    // The tile's own fetches, started by start() when the manager has not got there yet.
    void GetTextureOnline();
    void GetTextOnline();

    LP_STEPS(LOADCP_STEPS)

private:
    // The manager, or null when it or the record at CpID is not there (a fault at load).
    cpManager* manager() const;
    void showTile();
    // What a press does once the gate lets it.
    void openLink();
    std::string who() const;
};

}  // namespace game
