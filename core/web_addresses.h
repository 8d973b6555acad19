#pragma once
// The outside servers, kept in one place. Each host can be overridden by an
// environment variable (BRISKO_SITE_URL, BRISKO_UPDATE_URL,
// BRISKO_TIMEZONE_URL, BRISKO_DONATION_URL), so a running program can be
// pointed at a local server.
#include <QString>

namespace web {

QString SiteBase();     // the maker's web site
QString UpdateBase();   // the maker's server with the online database
QString TimeZoneBase(); // the outside time-zone conversion site
QString DonationBase(); // the donation service

// The account of the donation page's "business" item.
QString DonationAccount();

} // namespace web
