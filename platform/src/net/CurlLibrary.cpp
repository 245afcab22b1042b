/*
 * Loads libcurl at run time and defines the curl functions under their usual names, so callers can
 * use curl's header without linking to the library. functions() opens the library once and fills a
 * table of pointers, loadCurlLibrary reports whether that worked, and each extern "C" function
 * forwards through the table. The forwarding functions do not check their pointers, so the load
 * must be asked about first.
 */
#include "CurlLibrary.hpp"

// The definitions below would otherwise meet the header's checking macros of the same names.
#define CURL_DISABLE_TYPECHECK
#include <curl/curl.h>
#include <dlfcn.h>

#include <cstdarg>
#include <mutex>

namespace platform {

namespace {

constexpr const char* kLibrary = "libcurl.so.4";

// A null library means the table must not be used, whether the library failed to open or lacks a
// function; error then says why.
struct Functions {
  void* library = nullptr;
  std::string error;
  CURLcode (*globalInit)(long) = nullptr;
  CURL* (*easyInit)() = nullptr;
  void (*easyCleanup)(CURL*) = nullptr;
  CURLcode (*easySetopt)(CURL*, CURLoption, ...) = nullptr;
  CURLcode (*easyGetinfo)(CURL*, CURLINFO, ...) = nullptr;
  const char* (*easyStrerror)(CURLcode) = nullptr;
  CURLM* (*multiInit)() = nullptr;
  CURLMcode (*multiCleanup)(CURLM*) = nullptr;
  CURLMcode (*multiAddHandle)(CURLM*, CURL*) = nullptr;
  CURLMcode (*multiRemoveHandle)(CURLM*, CURL*) = nullptr;
  CURLMcode (*multiPerform)(CURLM*, int*) = nullptr;
  CURLMsg* (*multiInfoRead)(CURLM*, int*) = nullptr;
};

// F is taken from the table's member, so the cast gives the signature declared there. Only the
// first missing name is kept as the error.
template <typename F>
bool bind(void* library, const char* name, F& target, std::string& error) {
  target = reinterpret_cast<F>(dlsym(library, name));
  if (!target && error.empty()) error = std::string(kLibrary) + " has no " + name;
  return target != nullptr;
}

Functions& functions() {
  static Functions f;
  static std::once_flag once;
  // Threads that arrive during the first load wait for it. A failed load also counts as done and
  // is not tried again.
  std::call_once(once, [] {
    // RTLD_NOW resolves the library's own symbols here, so a broken one fails now and not at a
    // later call. RTLD_LOCAL keeps its names from resolving symbols of libraries loaded later.
    f.library = dlopen(kLibrary, RTLD_NOW | RTLD_LOCAL);
    if (!f.library) {
      // Read straight after the failure, as another dl call could replace the message; it may be
      // null.
      const char* why = dlerror();
      f.error = std::string("cannot load ") + kLibrary + (why ? std::string(": ") + why : std::string());
      return;
    }
    bool all = true;
    // With &= each bind runs even after one has failed, where && would skip the rest.
    all &= bind(f.library, "curl_global_init", f.globalInit, f.error);
    all &= bind(f.library, "curl_easy_init", f.easyInit, f.error);
    all &= bind(f.library, "curl_easy_cleanup", f.easyCleanup, f.error);
    all &= bind(f.library, "curl_easy_setopt", f.easySetopt, f.error);
    all &= bind(f.library, "curl_easy_getinfo", f.easyGetinfo, f.error);
    all &= bind(f.library, "curl_easy_strerror", f.easyStrerror, f.error);
    all &= bind(f.library, "curl_multi_init", f.multiInit, f.error);
    all &= bind(f.library, "curl_multi_cleanup", f.multiCleanup, f.error);
    all &= bind(f.library, "curl_multi_add_handle", f.multiAddHandle, f.error);
    all &= bind(f.library, "curl_multi_remove_handle", f.multiRemoveHandle, f.error);
    all &= bind(f.library, "curl_multi_perform", f.multiPerform, f.error);
    all &= bind(f.library, "curl_multi_info_read", f.multiInfoRead, f.error);
    if (!all) f.library = nullptr;  // stays loaded; unusable
  });
  return f;
}

}  // namespace

bool loadCurlLibrary(std::string& error) {
  Functions& f = functions();
  // The caller's string is left as it was when the library is usable.
  if (!f.library) error = f.error;
  return f.library != nullptr;
}

}  // namespace platform

// The library's functions the web client calls, each passed on to the loaded library. They are
// only reached after loadCurlLibrary() returned true.
using platform::functions;

extern "C" {

CURLcode curl_global_init(long flags) {
  // The pointer was looked up in the loaded library itself, so this reaches curl's function and
  // not the one defined here under the same name.
  return functions().globalInit(flags);
}
CURL* curl_easy_init() {
  return functions().easyInit();
}
void curl_easy_cleanup(CURL* easy) {
  functions().easyCleanup(easy);
}
const char* curl_easy_strerror(CURLcode code) {
  return functions().easyStrerror(code);
}
CURLM* curl_multi_init() {
  return functions().multiInit();
}
CURLMcode curl_multi_cleanup(CURLM* multi) {
  return functions().multiCleanup(multi);
}
CURLMcode curl_multi_add_handle(CURLM* multi, CURL* easy) {
  return functions().multiAddHandle(multi, easy);
}
CURLMcode curl_multi_remove_handle(CURLM* multi, CURL* easy) {
  return functions().multiRemoveHandle(multi, easy);
}
CURLMcode curl_multi_perform(CURLM* multi, int* running) {
  return functions().multiPerform(multi, running);
}
CURLMsg* curl_multi_info_read(CURLM* multi, int* queued) {
  return functions().multiInfoRead(multi, queued);
}

// An option's number says the type of its one argument: a long, a pointer, a function or a
// curl_off_t.
CURLcode curl_easy_setopt(CURL* easy, CURLoption option, ...) {
  // C++ cannot pass a variable argument list on to another variadic function, so the one argument
  // is read with its proper type and passed again.
  va_list arguments;
  va_start(arguments, option);
  CURLcode result = CURLE_UNKNOWN_OPTION;
  const int number = static_cast<int>(option);
  // curl adds the option's own number to a base for its type, and the tests go up through those
  // bases. CURLOPT_TIMEOUT is 13 and takes a long, CURLOPT_URL is 10002 and takes a pointer,
  // CURLOPT_WRITEFUNCTION is 20011 and takes a function.
  if (number < CURLOPTTYPE_OBJECTPOINT) {
    // The caller has to pass a real long; a plain int would be read with the wrong type.
    result = functions().easySetopt(easy, option, va_arg(arguments, long));
  } else if (number < CURLOPTTYPE_FUNCTIONPOINT) {
    result = functions().easySetopt(easy, option, va_arg(arguments, void*));
  } else if (number < CURLOPTTYPE_OFF_T) {
    using AnyFunction = void (*)();
    result = functions().easySetopt(easy, option, va_arg(arguments, AnyFunction));
  } else if (number < CURLOPTTYPE_BLOB) {
    // Read apart from long, because curl_off_t has 64 bits even where long has 32.
    result = functions().easySetopt(easy, option, va_arg(arguments, curl_off_t));
  } else {
    // Blob options take a pointer to a curl_blob.
    result = functions().easySetopt(easy, option, va_arg(arguments, void*));
  }
  va_end(arguments);
  return result;
}

// Every piece of information is written through a pointer.
CURLcode curl_easy_getinfo(CURL* easy, CURLINFO info, ...) {
  va_list arguments;
  va_start(arguments, info);
  // The pointer's real type depends on the info asked for, a long* for CURLINFO_RESPONSE_CODE for
  // instance. It is only passed through here, so the caller must supply the right one.
  const CURLcode result = functions().easyGetinfo(easy, info, va_arg(arguments, void*));
  va_end(arguments);
  return result;
}

}  // extern "C"
