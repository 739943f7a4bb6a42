#include "station/results/ServerAddress.h"

#include "station/results/Backoff.h"
#include "tests/station/StationFiles.h"

using station::ServerAddress;

namespace {

QString optionsOf(const QString &address)
{
    const QString all = ServerAddress(address).connectOptions();
    return all.mid(all.indexOf("station'") + 9);
}

TEST(ServerAddressTest, EachPartBecomesAnOptionOfItsOwn)
{
    EXPECT_EQ(optionsOf("postgresql://"), "");
    EXPECT_EQ(optionsOf("postgres:///results"), "dbname='results'");
    EXPECT_EQ(optionsOf("postgresql://hall.example/results"), "host='hall.example' dbname='results'");
    EXPECT_EQ(
        optionsOf("postgresql://line3@hall:5433/results?sslmode=verify-full&application_name=a"),
        "user='line3' host='hall' port='5433' dbname='results' sslmode='verify-full' application_name='a'");
    EXPECT_EQ(optionsOf("postgresql://a:1,b/x"), "host='a,b' port='1,' dbname='x'");
    EXPECT_EQ(optionsOf("postgresql://[::1]:5433/x"), "host='::1' port='5433' dbname='x'");
    EXPECT_EQ(optionsOf("postgresql://%2Frun%2Fpostgresql/x"), "host='/run/postgresql' dbname='x'");
    EXPECT_EQ(optionsOf("postgresql:///x?host=/run/postgresql&service=hall"),
              "dbname='x' host='/run/postgresql' service='hall'");
    EXPECT_EQ(optionsOf("postgresql://a%40b@h/%C3%BC%27%5C%20x"), "user='a@b' host='h' dbname='ü\\'\\\\ x'");
}

TEST(ServerAddressTest, TheNameHasNeitherUserNorOptions)
{
    EXPECT_EQ(ServerAddress("postgresql://line3@hall:5433/results?sslmode=require").name(),
              "postgresql://hall:5433/results");
}

TEST(ServerAddressTest, APasswordIsRefusedWhereverItStandsAndNotRepeated)
{
    for (const char *address :
         {"postgresql://line3:Secret@hall/x", "postgresql://line3:@hall/x", "postgresql://l:Sec@ret@hall/x",
          "postgresql://hall/x?password=Secret", "postgresql://hall/x?sslmode=a&sslpassword=Secret"}) {
        EXPECT_EQ(testsupport::refusalOf([address] { static_cast<void>(ServerAddress(address)); }),
                  "must not hold a password; it belongs into ~/.pgpass, PGPASSFILE, PGPASSWORD or a service")
            << address;
    }
    // It ends the host's part before its "@".
    for (const char *address : {"postgresql://line3:Sec/ret@hall/x", "postgresql://line3:12/ret@hall/x",
                                "postgresql://line3:Sec?ret=@hall/x", "postgresql://line3:12?ret=@hall/x"}) {
        EXPECT_EQ(testsupport::refusalOf([address] { static_cast<void>(ServerAddress(address)); }),
                  "cannot be read; write \"postgresql://user@host:port/database?option=value\"")
            << address;
    }
}

TEST(ServerAddressTest, WhatCannotBeReadIsRefused)
{
    for (const char *address : {"http://hall/x", "postgresql://hall:port/x", "postgresql://hall/x?sslmode",
                                "postgresql://ha%zzll/x", "postgresql://hall/a%3Bb",
                                "postgresql://hall/a%00b", "postgresql://hall/x?A B=1"}) {
        EXPECT_EQ(testsupport::refusalOf([address] { static_cast<void>(ServerAddress(address)); }),
                  "cannot be read; write \"postgresql://user@host:port/database?option=value\"")
            << address;
    }
}

TEST(BackoffTest, DoublesUpToItsLimitAndBeginsAnewWhenReset)
{
    using std::chrono::seconds;
    station::Backoff backoff(seconds(1), seconds(5));
    EXPECT_EQ(backoff.next(), seconds(1));
    EXPECT_EQ(backoff.next(), seconds(2));
    EXPECT_EQ(backoff.next(), seconds(4));
    EXPECT_EQ(backoff.next(), seconds(5));
    EXPECT_EQ(backoff.next(), seconds(5));
    backoff.reset();
    EXPECT_EQ(backoff.next(), seconds(1));
}

} // namespace
