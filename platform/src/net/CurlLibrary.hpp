#pragma once

#include <string>

namespace platform {

// The web library is loaded on the first request rather than with the program: it brings two
// dozen libraries of its own (TLS, Kerberos, LDAP, SSH) that a start-up without a request does
// not need. CurlLibrary.cpp defines the library's functions the web client calls; each one
// goes to the loaded library. Returns false, with the reason in `error`, when it can't be
// loaded (the web client then fails its requests).
bool loadCurlLibrary(std::string& error);

}  // namespace platform
