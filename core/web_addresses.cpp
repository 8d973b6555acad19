#include "core/web_addresses.h"

#include "framework/seams.h"

namespace web {

QString SiteBase() { return fw::ServerBase("site", "http://www.zuva.example"); }
QString UpdateBase() { return fw::ServerBase("update", "http://www.zuva.example"); }
QString TimeZoneBase() { return fw::ServerBase("timezone", "http://www.timezoneconverter.com"); }
QString DonationBase() { return fw::ServerBase("donation", "https://www.paypal.com"); }

QString DonationAccount()
{
    QByteArray fromEnvironment = qgetenv("BRISKO_DONATION_ACCOUNT");
    return fromEnvironment.isEmpty() ? QString("donations%40zuva.example") : QString::fromUtf8(fromEnvironment);
}

} // namespace web
