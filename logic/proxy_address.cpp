#include "proxy_address.h"

#include "text.h"

namespace core {

std::optional<ProxyAddress> ReadProxyAddress(const QString& server)
{
    if (server.isEmpty())
        return std::nullopt;
    if (fw::InStr(server, ":") == 0)
        return ProxyAddress{server, 0};
    const double port = fw::Val(fw::NthField(server, ":", 2));
    // Out of range is refused rather than wrapped round to another port.
    return ProxyAddress{fw::NthField(server, ":", 1), port >= 0 && port <= 65535 ? static_cast<qint64>(port) : -1};
}

} // namespace core
