#pragma once
// libcurl's functions that take one argument after the option, of the type the option says:
// the setopt functions and getinfo. The call goes straight to libcurl's own function (looked up
// when libcurl is loaded, CurlLoader.cpp), which reads that argument as libcurl reads it; while
// libcurl is not there, the call fails as it does when libcurl does not start. The other libcurl
// functions the client calls are defined in CurlLoader.cpp under their own names.
#include <curl/curl.h>

#include <type_traits>

namespace engine {

struct CurlOptionFunctions {
    CURLcode (*easySetopt)(CURL*, CURLoption, ...);
    CURLcode (*easyGetinfo)(CURL*, CURLINFO, ...);
    CURLMcode (*multiSetopt)(CURLM*, CURLMoption, ...);
    CURLSHcode (*shareSetopt)(CURLSH*, CURLSHoption, ...);
};
const CurlOptionFunctions& curlOptionFunctions();

// libcurl reads an option's argument as a long, a curl_off_t or a pointer: an int given for a
// long would be read with whatever lies beside it.
template <class T>
constexpr bool kCurlOptionArgument = std::is_same_v<T, long> || std::is_same_v<T, curl_off_t> || std::is_pointer_v<T>;

template <class T>
CURLcode curlEasySetopt(CURL* easy, CURLoption option, T value) {
    static_assert(kCurlOptionArgument<T>);
    return curlOptionFunctions().easySetopt(easy, option, value);
}

template <class T>
CURLcode curlEasyGetinfo(CURL* easy, CURLINFO info, T* out) {
    return curlOptionFunctions().easyGetinfo(easy, info, out);
}

template <class T>
CURLMcode curlMultiSetopt(CURLM* multi, CURLMoption option, T value) {
    static_assert(kCurlOptionArgument<T>);
    return curlOptionFunctions().multiSetopt(multi, option, value);
}

// What to share is a curl_lock_data (read as an int); the lock functions and their data are pointers.
template <class T>
CURLSHcode curlShareSetopt(CURLSH* share, CURLSHoption option, T value) {
    static_assert(std::is_same_v<T, curl_lock_data> || std::is_pointer_v<T>);
    return curlOptionFunctions().shareSetopt(share, option, value);
}

}  // namespace engine
