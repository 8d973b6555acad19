#include "core/web_addresses.h"

#include "framework/seams.h"

namespace web {
namespace {

// The built-in address, or the one in the environment variable, so that a
// running program can be pointed at another server (a local one, say).
QString Base(const char* key, const char* variable, const QString& builtIn)
{
    QString fromEnvironment = QString::fromUtf8(qgetenv(variable));
    while (fromEnvironment.endsWith('/'))
        fromEnvironment.chop(1);
    return fw::ServerBase(key, fromEnvironment.isEmpty() ? builtIn : fromEnvironment);
}

} // namespace

QString SiteBase()
{
    return Base("site", "BRISKO_SITE_URL", "http://www.zuva.example");
}
QString UpdateBase()
{
    return Base("update", "BRISKO_UPDATE_URL", "http://www.zuva.example");
}
QString TimeZoneBase()
{
    return Base("timezone", "BRISKO_TIMEZONE_URL", "http://www.timezoneconverter.com");
}
QString DonationBase()
{
    return Base("donation", "BRISKO_DONATION_URL", "https://www.paypal.com");
}

QString DonationAccount()
{
    QByteArray fromEnvironment = qgetenv("BRISKO_DONATION_ACCOUNT");
    return fromEnvironment.isEmpty() ? QString("donations%40zuva.example") : QString::fromUtf8(fromEnvironment);
}

} // namespace web
