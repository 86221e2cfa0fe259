/*
 * Keeps one libcurl share object holding cookies, created on first use and alive until exit, with
 * global initialisation run once before it. The share calls back into CookieShare to lock and
 * unlock, one mutex for each kind of data libcurl names.
 */
#include "services/HttpCookieStore.h"

#include <array>
#include <mutex>

namespace tvr {

namespace {

class CookieShare {
  public:
    CookieShare() : share_(curl_share_init()) {
        curl_share_setopt(share_, CURLSHOPT_LOCKFUNC, &CookieShare::Lock);
        curl_share_setopt(share_, CURLSHOPT_UNLOCKFUNC, &CookieShare::Unlock);
        // The callbacks find the object through this pointer, so it is never copied.
        curl_share_setopt(share_, CURLSHOPT_USERDATA, this);
        curl_share_setopt(share_, CURLSHOPT_SHARE, CURL_LOCK_DATA_COOKIE);
    }
    ~CookieShare() { curl_share_cleanup(share_); }
    CookieShare(const CookieShare&) = delete;
    CookieShare& operator=(const CookieShare&) = delete;

    CURLSH* handle() const { return share_; }

  private:
    // Every access kind takes the same exclusive lock.
    static void Lock(CURL*, curl_lock_data data, curl_lock_access, void* self) {
        static_cast<CookieShare*>(self)->mutexes_.at(static_cast<std::size_t>(data)).lock();
    }
    static void Unlock(CURL*, curl_lock_data data, void* self) {
        static_cast<CookieShare*>(self)->mutexes_.at(static_cast<std::size_t>(data)).unlock();
    }

    CURLSH* share_;
    std::array<std::mutex, CURL_LOCK_DATA_LAST> mutexes_;
};

}  // namespace

void EnsureCurlInitialised() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

CURLSH* SharedCookieStore() {
    EnsureCurlInitialised();
    // A function-local static is built once, even when first reached from several threads.
    static CookieShare store;
    return store.handle();
}

}  // namespace tvr
