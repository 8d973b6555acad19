// The outside servers' addresses: built in, from the environment, or set by a test.
#include "core/web_addresses.h"
#include "framework/seams.h"

#include <QByteArray>
#include <gtest/gtest.h>
#include <list>

namespace {

struct Server {
    const char* key;
    const char* variable;
    QString (*base)();
    const char* builtIn;
};
const Server kServers[] = {
    {"site", "BRISKO_SITE_URL", web::SiteBase, "http://www.zuva.example"},
    {"update", "BRISKO_UPDATE_URL", web::UpdateBase, "http://www.zuva.example"},
    {"timezone", "BRISKO_TIMEZONE_URL", web::TimeZoneBase, "http://www.timezoneconverter.com"},
    {"donation", "BRISKO_DONATION_URL", web::DonationBase, "https://www.paypal.com"},
};

// Sets an environment variable for one scope and puts back what was there.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const QByteArray& value)
        : name_(name), had_(qEnvironmentVariableIsSet(name)), old_(qgetenv(name))
    {
        qputenv(name_, value);
    }
    ~ScopedVariable()
    {
        if (had_)
            qputenv(name_, old_);
        else
            qunsetenv(name_);
    }

private:
    const char* name_;
    bool had_;
    QByteArray old_;
};

} // namespace

TEST(WebAddresses, BuiltInEnvironmentAndTestOverride)
{
    // An empty variable counts as none.
    std::list<ScopedVariable> none;
    for (const Server& s : kServers)
        none.emplace_back(s.variable, QByteArray());
    for (const Server& s : kServers) {
        SCOPED_TRACE(s.variable);
        EXPECT_EQ(s.base(), s.builtIn);
        // Only this server moves, and without its trailing slashes.
        ScopedVariable local(s.variable, "http://127.0.0.1:8080//");
        EXPECT_EQ(s.base(), "http://127.0.0.1:8080");
        for (const Server& other : kServers) {
            if (other.base != s.base) {
                EXPECT_EQ(other.base(), other.builtIn) << other.variable;
            }
        }
        // A test's own server wins over the environment.
        fw::SetServerBase(s.key, "http://127.0.0.1:9");
        EXPECT_EQ(s.base(), "http://127.0.0.1:9");
        fw::SetServerBase(s.key, {});
        EXPECT_EQ(s.base(), "http://127.0.0.1:8080");
    }
}
