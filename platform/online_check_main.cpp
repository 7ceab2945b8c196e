// zsb-online-check <address> <connect ms> <total ms>
//
// The HTTP part of the online test, in a process of its own: libcurl and the twenty-odd
// libraries it brings (TLS, LDAP, SSH, IDN...) take some 7 MiB that would otherwise stay in the
// window's process for the rest of its run, after one request at the connect step. Writes "1"
// on standard output when a GET of the address (http or https, no redirects followed) gets an
// answer below status 400 within the time-outs, "0" otherwise, and ends. The program ends it
// at once when the answer is no longer wanted.
#include <curl/curl.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

namespace {

struct Exchange {
    bool answered = false;  // the first body bytes arrived; the rest is not needed
};

// Ends the transfer at the first body bytes: the status line and headers are in by then.
size_t StopAtBody(char*, size_t, size_t, void* userdata) {
    static_cast<Exchange*>(userdata)->answered = true;
    return 0;
}

bool Online(const char* address, long connectMs, long totalMs) {
    if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) return false;
    CURL* easy = curl_easy_init();
    if (!easy) return false;
    Exchange exchange;
    curl_easy_setopt(easy, CURLOPT_URL, address);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(easy, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, connectMs);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, totalMs);
    // No waiting for a name lookup that never answers when the handle is closed: the close
    // would otherwise take the resolver's own 10 s.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
#if LIBCURL_VERSION_NUM >= 0x075700
    curl_easy_setopt(easy, CURLOPT_QUICK_EXIT, 1L);
#endif
    curl_write_callback write = &StopAtBody;
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, write);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, static_cast<void*>(&exchange));
    const CURLcode result = curl_easy_perform(easy);
    long status = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    curl_easy_cleanup(easy);
    const bool completed = result == CURLE_OK || (result == CURLE_WRITE_ERROR && exchange.answered);
    return completed && status > 0 && status < 400;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        static const char usage[] = "usage: zsb-online-check <address> <connect ms> <total ms>\n";
        (void)!write(STDERR_FILENO, usage, sizeof usage - 1);
        return 2;
    }
    const bool online = Online(argv[1], std::atol(argv[2]), std::atol(argv[3]));
    (void)!write(STDOUT_FILENO, online ? "1" : "0", 1);
    // Straight out: the answer is given, and nothing the libraries would do at exit matters.
    _exit(0);
}
