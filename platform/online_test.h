// Whether the machine is online: the system reports a network connection (a network interface
// other than loopback that is up and has an address), and an HTTP GET of the online-test page
// (setting OnlineTestPage) is answered. The window waits for it, so both steps are bounded: an
// offline machine answers at once, a dead network within RequestLimits' time-outs.
// Any thread; tests install a Switch.
#pragma once

#include <QString>

namespace online {

// The time-outs of the request: connecting (name lookup included) and the whole exchange.
struct RequestLimits {
    long connectMs = 1500;
    long totalMs = 3000;
};

// True when the machine is online (or what the installed Switch says).
bool IsOnline();

// True when an interface other than loopback is up, running and has an address.
bool HasNetworkConnection();
// True when a GET of `url` (http or https) gets an answer below status 400 within the limits.
// Redirects are not followed: any answer shows that the network works.
bool RequestSucceeds(const QString& url, const RequestLimits& limits = {});

// Replaces the online test while it lives; counts the tests asked for.
class Switch {
public:
    explicit Switch(bool online);
    ~Switch();
    Switch(const Switch&) = delete;
    Switch& operator=(const Switch&) = delete;

    bool isOnline;
    int tests = 0;
};

}  // namespace online
