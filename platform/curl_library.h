// libcurl, loaded by name the first time the online test runs rather than with the program:
// it brings some twenty libraries of its own (TLS, LDAP, SSH, IDN, ...) that a start has no use
// for, and loading them costs time and memory before the window can show.
#pragma once

#include <curl/curl.h>

namespace curl_library {

// The libcurl functions the online test uses, bound by name.
struct Functions {
    CURL* (*easy_init)();
    CURLcode (*easy_setopt)(CURL*, CURLoption, ...);
    CURLcode (*easy_perform)(CURL*);
    CURLcode (*easy_getinfo)(CURL*, CURLINFO, ...);
    void (*easy_cleanup)(CURL*);
    CURLM* (*multi_init)();
    CURLMcode (*multi_add_handle)(CURLM*, CURL*);
    CURLMcode (*multi_remove_handle)(CURLM*, CURL*);
    CURLMcode (*multi_perform)(CURLM*, int*);
    CURLMsg* (*multi_info_read)(CURLM*, int*);
    CURLMcode (*multi_poll)(CURLM*, curl_waitfd[], unsigned int, int, int*);
    CURLMcode (*multi_wakeup)(CURLM*);
    CURLMcode (*multi_cleanup)(CURLM*);
};

// The functions, with libcurl's global set-up done; the library is loaded at the first call
// and stays loaded. nullptr when it cannot be loaded or lacks a function (the machine is then
// taken to be offline). Any thread; it may block while the library loads, so not the GUI's.
const Functions* Get();

}  // namespace curl_library
