/*
 * Drives one promotion tile from the record at CpID in cpManager's table. Loading checks the
 * scene's wiring; start then hides the picture and, for picture and address separately, uses what
 * the record holds or fetches it. Fetched answers are written into the record, and showTile and
 * openLink read them from there, so the record is the one meeting point of start, the fetches and
 * a press.
 */
#include "game/monetisation/LoadCp.h"

#include "engine/core/World.h"
#include "engine/media/Buttons.h"
#include "engine/media/UiImage.h"
#include "game/kit/ParentalGate.h"
#include "game/monetisation/CpFetch.h"
#include "game/monetisation/cpManager.h"

namespace game {

namespace {

// A fetched address often ends with the newline of the file it came from; that is not part of it.
std::string trimmed(const std::string& s) {
    const char* blank = " \t\r\n";
    const auto first = s.find_first_not_of(blank);
    if (first == std::string::npos) return {};
    // Both ends are inclusive, hence the + 1: for " ab\n" first is 1 and the last non-blank is 2,
    // which gives two characters. The all-blank case has returned already, so neither search can
    // fail here.
    return s.substr(first, s.find_last_not_of(blank) - first + 1);
}

}  // namespace

std::string LoadCp::who() const { return "LoadCp on \"" + object().name() + "\""; }

cpManager* LoadCp::manager() const {
    cpManager* m = cpManager::live(world());
    // With three records, CpID 2 passes and 3 or -1 yields null. Callers index _links with CpID
    // unchecked, so they must have a non-null manager from here first.
    if (!m || CpID < 0 || static_cast<std::size_t>(CpID) >= m->_links.size()) return nullptr;
    return m;
}

void LoadCp::awake() {
    cpManager* m = cpManager::live(world());
    if (!m) {
        world().fault(who() + ": there is no cpManager with the promoted apps");
    } else if (CpID < 0 || static_cast<std::size_t>(CpID) >= m->_links.size()) {
        world().fault(who() + ": CpID " + std::to_string(CpID) + " is outside cpManager's table of " +
                      std::to_string(m->_links.size()) + " records");
    }
    ParentalGate::expectInScene(world(), who());
    engine::GameObject* image = world().resolve(YourRawImage);
    if (!image) {
        world().fault(who() + ": field YourRawImage is not set");
    } else if (!image->get<engine::UiImage>() || !image->get<engine::UiButton>() || image->childCount() < 1) {
        world().fault(who() + ": YourRawImage \"" + image->name() +
                      "\" needs a UI image, a UI button and a first child (the tile's decoration)");
    }
}

void LoadCp::start() {
    // start carries on after this: the activeInHierarchy check below then comes out false, which
    // is what keeps a removed tile from fetching.
    if (world().settings().getInt(kRemoveAdsKey, 0) == 1) object().setActive(false);
    // The image stays disabled until showTile has a picture to give it, so an empty tile is not
    // drawn while the fetch runs.
    if (auto* image = world().resolve(YourRawImage, "LoadCp.YourRawImage"))
        if (auto* ui = image->get<engine::UiImage>()) ui->enabled = false;
    cpManager* m = manager();
    if (!m) return;
    // An inactive tile starts no timed sequence, so it asks the network nothing.
    const bool active = object().activeInHierarchy();
    const cpManager::Links& record = m->_links[static_cast<std::size_t>(CpID)];
    if (record.CpTexture) showTile();
    else if (active) GetTextureOnline();
    if (!record.Link.empty()) link = record.Link;
    else if (active) GetTextOnline();
}

void LoadCp::showTile() {
    cpManager* m = manager();
    engine::GameObject* image = world().resolve(YourRawImage, "LoadCp.YourRawImage");
    if (!m || !image) return;
    if (auto* ui = image->get<engine::UiImage>()) {
        ui->picture = m->_links[static_cast<std::size_t>(CpID)].CpTexture;
        ui->enabled = true;
    }
    if (auto* button = image->get<engine::UiButton>()) button->interactable = true;
    if (engine::GameObject* decoration = image->child(0)) decoration->setActive(true);
}

void LoadCp::GetTextureOnline() {
    cpManager* m = manager();
    if (!m) return;
    auto request = cpFetch(world(), m->_links[static_cast<std::size_t>(CpID)].ImageUrl, engine::WebKind::Picture);
    if (!request) return;
    // The lambdas share ownership of the request, which keeps it alive until its answer has been
    // read. The sequence belongs to this component, and the wait spans frames, so the manager is
    // looked up again afterwards instead of captured.
    world().startSequence(*this).waitUntil([request] { return request->done(); }).then([this, request] {
        cpManager* m = manager();
        if (request->failed()) {
            cpReportFailure(world(), who(), *request);
            return;
        }
        if (!m || !request->answer().picture) return;
        // The picture must be in the record before showTile runs, since showTile takes it from
        // there; a later start that finds it skips the fetch.
        m->_links[static_cast<std::size_t>(CpID)].CpTexture = request->answer().picture;
        showTile();
    });
}

void LoadCp::GetTextOnline() {
    cpManager* m = manager();
    if (!m) return;
    auto request = cpFetch(world(), m->_links[static_cast<std::size_t>(CpID)].TextUrl, engine::WebKind::Text);
    if (!request) return;
    world().startSequence(*this).waitUntil([request] { return request->done(); }).then([this, request] {
        if (request->failed()) {
            cpReportFailure(world(), who(), *request);
            return;
        }
        world().log().info(cpLogText(request->answer().body));
        // The body is stored as it came, blanks included; trimming waits until the address is
        // opened.
        if (cpManager* m = manager()) m->_links[static_cast<std::size_t>(CpID)].Link = request->answer().body;
    });
}

// The promoted app's page is a way out of the game: only a grown-up gets there. The address is
// the record's when the gate is solved (it may have arrived meanwhile).
void LoadCp::OpenLink() {
    // The answer may come long after the press, so whileAttached ties the continuation to this
    // component, whose pointer it captures.
    ParentalGate::ask(world(), who(), engine::whileAttached(*this, [this] { openLink(); }));
}

void LoadCp::openLink() {
    cpManager* m = manager();
    const std::string address = m ? m->_links[static_cast<std::size_t>(CpID)].Link : std::string();
    world().log().info("link is " + engine::printableText(address));
    // Without a known address a press ends here, after the log line. An address of blanks only
    // gets past this test and reaches openUrl as an empty string.
    if (address.empty()) return;
    // The address came from the network: App::openUrl opens plain http and https addresses only,
    // and says why it refused anything else.
    if (!world().app().openUrl(trimmed(address))) world().log().warning(who() + ": the link was not opened");
}

LP_STEP_TABLE(LoadCp, LOADCP_STEPS)

}  // namespace game
