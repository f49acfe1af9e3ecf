// libcurl's functions as this program calls them, loading libcurl on the first call. The program is
// not linked against libcurl: a run that never goes on the network (a screenshot, the simulated
// child without a window) does not load it, nor the two dozen libraries it brings (TLS, HTTP/2,
// name services). The first call loads it; if it cannot be loaded, curl_global_init says so and
// the web client then fails every request with a reason, as it does when libcurl does not start.
//
// Each function here has libcurl's own name and signature (from its header) and hands its
// arguments to libcurl's. The setopt functions take one argument after the option, whose type
// the option's number says, as libcurl itself reads it. A function the client starts to use
// that is not here is an undefined reference at link time.
// The definitions below are the functions themselves, not calls through libcurl's checking macros.
#define CURL_DISABLE_TYPECHECK
#include <curl/curl.h>
#include <dlfcn.h>

#include <cstdarg>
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

enum class Argument { Long, Pointer, OffT };

// How libcurl reads the argument after an easy or multi option: by the option's type class.
Argument ofOption(int option) {
    if (option < CURLOPTTYPE_OBJECTPOINT) return Argument::Long;
    if (option >= CURLOPTTYPE_OFF_T && option < CURLOPTTYPE_BLOB) return Argument::OffT;
    return Argument::Pointer;  // objects, strings, lists, callbacks, blobs
}

template <class Handle, class Option, class Code>
Code forward(Code (*f)(Handle*, Option, ...), Code missing, Handle* h, Option o, Argument kind, va_list args) {
    if (!f) return missing;
    switch (kind) {
        case Argument::Long: return f(h, o, va_arg(args, long));
        case Argument::OffT: return f(h, o, va_arg(args, curl_off_t));
        default: return f(h, o, va_arg(args, void*));
    }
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

CURLcode curl_easy_setopt(CURL* handle, CURLoption option, ...) {
    static const auto f = real<CURLcode (*)(CURL*, CURLoption, ...)>("curl_easy_setopt");
    va_list args;
    va_start(args, option);
    const CURLcode r = forward(f, CURLE_FAILED_INIT, handle, option, ofOption(option), args);
    va_end(args);
    return r;
}

CURLcode curl_easy_getinfo(CURL* handle, CURLINFO info, ...) {
    static const auto f = real<CURLcode (*)(CURL*, CURLINFO, ...)>("curl_easy_getinfo");
    va_list args;
    va_start(args, info);
    const CURLcode r = forward(f, CURLE_FAILED_INIT, handle, info, Argument::Pointer, args);  // always a pointer
    va_end(args);
    return r;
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

CURLMcode curl_multi_setopt(CURLM* multi, CURLMoption option, ...) {
    static const auto f = real<CURLMcode (*)(CURLM*, CURLMoption, ...)>("curl_multi_setopt");
    va_list args;
    va_start(args, option);
    const CURLMcode r = forward(f, CURLM_BAD_HANDLE, multi, option, ofOption(option), args);
    va_end(args);
    return r;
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

CURLSHcode curl_share_setopt(CURLSH* share, CURLSHoption option, ...) {
    static const auto f = real<CURLSHcode (*)(CURLSH*, CURLSHoption, ...)>("curl_share_setopt");
    if (!f) return CURLSHE_INVALID;
    va_list args;
    va_start(args, option);
    CURLSHcode r;
    // What to share is an int (curl_lock_data); the lock functions and their data are pointers.
    if (option == CURLSHOPT_SHARE || option == CURLSHOPT_UNSHARE) r = f(share, option, va_arg(args, int));
    else r = f(share, option, va_arg(args, void*));
    va_end(args);
    return r;
}

}  // extern "C"
