#pragma once
// The web client of the browser: each request is the browser's own fetch, and a picture is
// decoded by the browser (createImageBitmap), so the page needs neither libcurl nor a picture
// library. The answers arrive whenever the browser has them and are handed to the game at the
// next frame start, as every client's are.
//
// The same rules as the desktop's client, as far as a browser lets a page keep them: http and
// https only (the check is WebClient's, before anything is fetched, and the address the answer
// finally came from is checked again), no cookies or credentials sent, the total timeout, the body
// capped while it arrives (and up front when the server announces a larger length), a picture's
// width and height checked before its pixels are read. The browser follows redirects itself (at
// most twenty), and it refuses an answer from another site that does not allow this page to read
// it: that is a failure like a network error.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/net/WebClient.h"

namespace engine {

class FetchWebClient : public WebClient {
public:
    explicit FetchWebClient(WebLimits limits = {});
    ~FetchWebClient() override;

    // browser.js, with the answer to request `id` (bytes in `body`, a picture as RGBA pixels).
    void arrived(std::uint64_t id, WebFailure failure, int status, std::string why, std::string body, int width,
                 int height);

protected:
    void begin(std::uint64_t id, const std::string& url, WebKind kind) override;
    void deliverAnswers() override;

private:
    struct Asked {
        std::uint64_t id;
        WebKind kind;
    };
    const WebLimits limits_;
    std::vector<Asked> asked_;
    std::vector<std::pair<std::uint64_t, WebAnswer>> arrived_;
};

}  // namespace engine
