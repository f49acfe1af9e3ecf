#pragma once
// The cross-promotion manager: one for the whole process, holding the table of promoted apps
// (`_links`, as the scene gives them) and, when it starts, filling each record from the network
// in three walks that run side by side: the status texts, the pictures, the target addresses.
// Each walk goes from the first record to the last, one request at a time; a failed request
// leaves its field as it was and the walk goes on; nothing is retried. The tiles (LoadCp) read
// and write the same records, and the last answer to arrive wins.
//
// Like the music object, there is one for the process (game/kit/ProcessSingleton.h): the first
// manager woken keeps its object across scene loads; a copy in a later scene destroys its own.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/media/Picture.h"
#include "engine/net/WebClient.h"
#include "game/kit/ProcessSingleton.h"

namespace engine {
class World;
}

namespace game {

class cpManager : public ProcessSingleton<cpManager> {
public:
    static constexpr const char* kTypeName = "cpManager";

    struct Links {
        std::string name;        // the promoted app's label; nothing reads it
        std::string TextUrl;     // answers with the target address
        std::string statusUrl;   // answers with the status text
        std::string ImageUrl;    // answers with the tile picture
        std::string Link;        // the target address, once fetched
        std::string shouldShow;  // the status text, once fetched; the tiles do not consult it
        std::shared_ptr<const engine::Picture> CpTexture;  // the tile picture, once fetched
    };

    std::vector<Links> _links;

    void start() override;

    // The three walks; start() begins them in this order.
    void GetShowStatus();
    void GetTexture();
    void GetText();
    // Loads the scene of that name in place of the current one (for a button that passes a name).
    void loadScene(const std::string& sceneToLoad);

    // The manager whose records the tiles use: the live instance, or one in the scene being built
    // that has not woken yet. Null when there is none.
    static cpManager* live(const engine::World& world);

private:
    // GETs `address` of each record in turn and hands each answer to `store`.
    void walk(engine::WebKind kind, std::string Links::*address, void (cpManager::*store)(Links&, const engine::WebRequest&));
    void storeStatus(Links& record, const engine::WebRequest& answer);
    void storeTexture(Links& record, const engine::WebRequest& answer);
    void storeText(Links& record, const engine::WebRequest& answer);
};

}  // namespace game
