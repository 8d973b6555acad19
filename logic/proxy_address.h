#pragma once
// The proxy server setting read as a host and a port: the one reading that
// the requests and the credential store's entries both follow.
#include <QString>
#include <QtGlobal>
#include <optional>

namespace core {

struct ProxyAddress {
    QString host;
    qint64 port = 0; // as the setting names it: 0 for none, -1 for one outside 0-65535

    // The port a request goes to: the one named, or the default port 80.
    qint64 portInUse() const { return port == 0 ? kDefaultPort : port; }
    static constexpr qint64 kDefaultPort = 80;
};

// None when server is empty; otherwise the host before the first ":" and
// the port from the number at the start of the text between the first and
// the second ":" (0 when there is none); a server without ":" is all host.
std::optional<ProxyAddress> ReadProxyAddress(const QString& server);

} // namespace core
