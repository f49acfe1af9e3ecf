// libcurl's functions as this program calls them, loading libcurl on the first call. The program is
// not linked against libcurl: a run that never goes on the network (a screenshot, the simulated
// child without a window) does not load it, nor the two dozen libraries it brings (TLS, HTTP/2,
// name services). The first call loads it; if it cannot be loaded, curl_global_init says so and
// the web client then fails every request with a reason, as it does when libcurl does not start.
//
// Each function here has libcurl's own name and signature (from its header) and hands its
// arguments to libcurl's. The setopt functions and getinfo are not among them: they take one
// argument after the option, whose type the option says, and only libcurl's own function can
// read it (CurlLoader.h calls those through pointers). A function the client starts to use that
// is not here is an undefined reference at link time.
#include "engine/net/curl/CurlLoader.h"

#include <curl/curl.h>
#include <dlfcn.h>

#include <mutex>

namespace {

struct Library {
    void* handle = nullptr;
    void* find(const char* symbol) const { return handle ? dlsym(handle, symbol) : nullptr; }
};

const Library& library() {
    static Library lib;
    static std::once_flag once;
    // Kept to the end of the process: libcurl is never cleaned up.
    std::call_once(once, [] { lib.handle = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL); });
    return lib;
}

// libcurl's function of that name, or null when libcurl is not there.
template <class F>
F real(const char* symbol) {
    return reinterpret_cast<F>(library().find(symbol));
}

// What the option calls do while libcurl is not there. Their arguments are never read.
CURLcode missingEasyCall(CURL*, CURLoption, ...) { return CURLE_FAILED_INIT; }
CURLcode missingEasyInfo(CURL*, CURLINFO, ...) { return CURLE_FAILED_INIT; }
CURLMcode missingMultiCall(CURLM*, CURLMoption, ...) { return CURLM_BAD_HANDLE; }
CURLSHcode missingShareCall(CURLSH*, CURLSHoption, ...) { return CURLSHE_INVALID; }

template <class F>
F realOr(const char* symbol, F missing) {
    const F f = real<F>(symbol);
    return f ? f : missing;
}

}  // namespace

extern "C" {

CURLcode curl_global_init(long flags) {
    static const auto f = real<CURLcode (*)(long)>("curl_global_init");
    return f ? f(flags) : CURLE_FAILED_INIT;
}

CURL* curl_easy_init(void) {
    static const auto f = real<CURL* (*)()>("curl_easy_init");
    return f ? f() : nullptr;
}

void curl_easy_cleanup(CURL* handle) {
    static const auto f = real<void (*)(CURL*)>("curl_easy_cleanup");
    if (f) f(handle);
}

const char* curl_easy_strerror(CURLcode code) {
    static const auto f = real<const char* (*)(CURLcode)>("curl_easy_strerror");
    return f ? f(code) : "libcurl is not available";
}

CURLM* curl_multi_init(void) {
    static const auto f = real<CURLM* (*)()>("curl_multi_init");
    return f ? f() : nullptr;
}

CURLMcode curl_multi_cleanup(CURLM* multi) {
    static const auto f = real<CURLMcode (*)(CURLM*)>("curl_multi_cleanup");
    return f ? f(multi) : CURLM_BAD_HANDLE;
}

CURLMcode curl_multi_add_handle(CURLM* multi, CURL* easy) {
    static const auto f = real<CURLMcode (*)(CURLM*, CURL*)>("curl_multi_add_handle");
    return f ? f(multi, easy) : CURLM_BAD_HANDLE;
}

CURLMcode curl_multi_remove_handle(CURLM* multi, CURL* easy) {
    static const auto f = real<CURLMcode (*)(CURLM*, CURL*)>("curl_multi_remove_handle");
    return f ? f(multi, easy) : CURLM_BAD_HANDLE;
}

CURLMcode curl_multi_perform(CURLM* multi, int* running) {
    static const auto f = real<CURLMcode (*)(CURLM*, int*)>("curl_multi_perform");
    return f ? f(multi, running) : CURLM_BAD_HANDLE;
}

CURLMcode curl_multi_poll(CURLM* multi, struct curl_waitfd extra[], unsigned int count, int timeoutMs, int* ready) {
    static const auto f = real<CURLMcode (*)(CURLM*, curl_waitfd*, unsigned int, int, int*)>("curl_multi_poll");
    return f ? f(multi, extra, count, timeoutMs, ready) : CURLM_BAD_HANDLE;
}

CURLMsg* curl_multi_info_read(CURLM* multi, int* left) {
    static const auto f = real<CURLMsg* (*)(CURLM*, int*)>("curl_multi_info_read");
    return f ? f(multi, left) : nullptr;
}

CURLMcode curl_multi_wakeup(CURLM* multi) {
    static const auto f = real<CURLMcode (*)(CURLM*)>("curl_multi_wakeup");
    return f ? f(multi) : CURLM_BAD_HANDLE;
}

CURLSH* curl_share_init(void) {
    static const auto f = real<CURLSH* (*)()>("curl_share_init");
    return f ? f() : nullptr;
}

CURLSHcode curl_share_cleanup(CURLSH* share) {
    static const auto f = real<CURLSHcode (*)(CURLSH*)>("curl_share_cleanup");
    return f ? f(share) : CURLSHE_INVALID;
}

}  // extern "C"

namespace engine {

const CurlOptionFunctions& curlOptionFunctions() {
    static const CurlOptionFunctions functions{
        realOr("curl_easy_setopt", &missingEasyCall),
        realOr("curl_easy_getinfo", &missingEasyInfo),
        realOr("curl_multi_setopt", &missingMultiCall),
        realOr("curl_share_setopt", &missingShareCall),
    };
    return functions;
}

}  // namespace engine
