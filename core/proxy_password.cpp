// App's face of the proxy password's state (core/proxy_password_state.*),
// for the windows that read it.
#include "core/app.h"

#include "core/proxy_password_state.h"

#include <utility>

QString App::ProxyPasswordKeyNow() const
{
    return proxyPassword_->key();
}

std::optional<QString> App::ProxyPasswordKept() const
{
    return proxyPassword_->kept();
}

bool App::ProxyPasswordInStore() const
{
    return proxyPassword_->inStore();
}

bool App::ProxyPasswordAwaited() const
{
    return proxyPassword_->awaited();
}

// Runs then at once unless a lookup is awaited; queued callbacks run in order when that lookup
// ends.
void App::WhenProxyPasswordKnown(std::function<void()> then)
{
    proxyPassword_->whenKnown(std::move(then));
}

bool App::ProxyPasswordHoldsRequests() const
{
    return proxyPassword_->holdsRequests();
}

// The request goes at once unless requests are being held for a lookup.
void App::WhenRequestMayGo(std::function<void()> then)
{
    proxyPassword_->request(std::move(then));
}

void App::ProxyAskedForPassword()
{
    proxyPassword_->proxyAskedForPassword();
}

// Quits at once when no store write is under way; otherwise it quits once the write settles or the
// quit wait passes, whichever comes first.
void App::QuitOncePasswordKept()
{
    proxyPassword_->quit();
}
