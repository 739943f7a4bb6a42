#include "station/StationConfig.h"
#include "tests/station/StationFiles.h"

namespace {

/// Why the configuration in a file is refused.
QString refusalOfConfig(const QString &path)
{
    return testsupport::refusalOf(
        [&] { static_cast<void>(station::readStationConfig(path, station::SequenceNeed::AtLeastOne)); });
}

/// A configuration that is refused, and what is said after the file's path.
struct Wrong
{
    const char *name;
    QByteArray toml;
    const char *says;
};

void PrintTo(const Wrong &wrong, std::ostream *stream)
{
    *stream << wrong.name;
}

class RefusedConfigTest : public ::testing::TestWithParam<Wrong>
{
protected:
    testsupport::StationFiles m_files;
};

TEST_P(RefusedConfigTest, IsToldInOneLine)
{
    const QString path = m_files.write("station.toml", GetParam().toml);
    const QString refusal = refusalOfConfig(path);
    const QString says = QString::fromUtf8(GetParam().says).replace("$DIR", m_files.folder());
    EXPECT_EQ(refusal, path + ":" + says);
    EXPECT_FALSE(refusal.contains('\n'));
}

const QByteArray good = "[station]\ngroups = ['G']\nslots = ['S']\n";

std::string nameOf(const ::testing::TestParamInfo<Wrong> &info)
{
    return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(
    Keys, RefusedConfigTest,
    ::testing::Values(
        Wrong{"UnknownTable", good + "[stations]\nname = 'A'\n",
              "4: key 'stations': is not known here (known: station, system, sequence, plugins, scanner, "
              "results, lua)"},
        Wrong{"UnknownKey", "colour = 1\n" + good,
              "1: key 'colour': is not known here (known: station, system, sequence, plugins, scanner, "
              "results, lua)"},
        Wrong{"UnknownKeyOfTheStation", good + "colour = 1\n",
              "4: key 'station.colour': is not known here (known: name, groups, slots, custom_row_color, "
              "locale, images, system_groups, system_slots, sounds, volume, ask_operator, badge_pattern, "
              "files)"},
        Wrong{"UnknownKeyOfASystem", good + "[[system]]\nindex = 0\n\nforeground = 'red'\n",
              "7: key 'system.foreground': is not known here (known: index, background, text)"},
        Wrong{"UnknownKeyOfASequence", good + "[[sequence]]\nfile = 'a.lua'\n",
              "5: key 'sequence.file': is not known here (known: script, per)"},
        Wrong{"KeysAreCaseSensitive", "[station]\nGroups = ['G']\nslots = ['S']\n",
              "2: key 'station.Groups': is not known here (known: name, groups, slots, custom_row_color, "
              "locale, images, system_groups, system_slots, sounds, volume, ask_operator, badge_pattern, "
              "files)"},
        Wrong{"Empty", "", "1: key 'station': is missing"},
        Wrong{"NoStation", "\nplugins = ['A']\n", "1: key 'station': is missing"},
        Wrong{"NoGroups", "\n[station]\nslots = ['S']\n", "2: key 'station.groups': is missing"},
        Wrong{"NoSlots", "[station]\ngroups = ['G']\n", "1: key 'station.slots': is missing"},
        Wrong{"NoSuchImageFolder", good + "images = [\n'.',\n'nowhere']\n",
              "6: key 'station.images': there is no folder $DIR/nowhere"},
        Wrong{"ImagesIsNoList", good + "images = '.'\n", "4: key 'station.images': must be a list of texts"},
        Wrong{"AnEmptyImageFolder", good + "images = ['']\n", "4: key 'station.images': holds an empty name"},
        Wrong{"NoIndex", good + "[[system]]\ntext = 'red'\n", "4: key 'system.index': is missing"},
        Wrong{"NoScript", good + "[[sequence]]\nper = 'system'\n", "4: key 'sequence.script': is missing"},
        Wrong{"NoSequence", good, "1: key 'sequence': is missing; there is nothing to run"},
        Wrong{"AListOfNoSequences", "\nsequence = []\n" + good,
              "2: key 'sequence': is missing; there is nothing to run"}),
    nameOf);

INSTANTIATE_TEST_SUITE_P(
    Kinds, RefusedConfigTest,
    ::testing::Values(
        Wrong{"StationIsNoTable", "station = 3\n", "1: key 'station': must be a table, [station]"},
        Wrong{"StationTwice", "[[station]]\ngroups = ['G']\n",
              "1: key 'station': must be a table, [station]"},
        Wrong{"NameIsNoText", good + "name = 7\n", "4: key 'station.name': must be a text"},
        Wrong{"GroupsIsNoList", "[station]\ngroups = 'G'\nslots = ['S']\n",
              "2: key 'station.groups': must be a list of texts"},
        Wrong{"AGroupIsNoText", "[station]\ngroups = ['G',\n  2]\nslots = ['S']\n",
              "3: key 'station.groups': must be a list of texts"},
        Wrong{"ASlotIsNoText", "[station]\ngroups = ['G']\nslots = [['S']]\n",
              "3: key 'station.slots': must be a list of texts"},
        Wrong{"ColourSettingIsNoTruth", good + "custom_row_color = 1\n",
              "4: key 'station.custom_row_color': must be true or false"},
        Wrong{"LocaleThatIsNone", good + "locale = 'gibberish'\n",
              "4: key 'station.locale': 'gibberish' is no locale; write \"C\", \"de\" or \"de_DE\""},
        Wrong{"LocaleThatIsEmpty", good + "locale = ''\n",
              "4: key 'station.locale': '' is no locale; write \"C\", \"de\" or \"de_DE\""},
        Wrong{"ColourSettingIsText", good + "custom_row_color = 'true'\n",
              "4: key 'station.custom_row_color': must be true or false"},
        Wrong{"SystemIsNoListOfTables", good + "[system]\nindex = 0\n",
              "4: key 'system': must be written as [[system]]"},
        Wrong{"ASystemIsNoTable", "system = [0]\n" + good, "1: key 'system': must be written as [[system]]"},
        Wrong{"SequenceIsNoListOfTables", good + "[sequence]\nscript = 'a.lua'\n",
              "4: key 'sequence': must be written as [[sequence]]"},
        Wrong{"IndexIsNoWholeNumber", good + "[[system]]\nindex = 0.0\n",
              "5: key 'system.index': must be a whole number"},
        Wrong{"IndexIsText", good + "[[system]]\nindex = '0'\n",
              "5: key 'system.index': must be a whole number"},
        Wrong{"BackgroundIsNoText", good + "[[system]]\nindex = 0\nbackground = 0xff0000\n",
              "6: key 'system.background': must be a text"},
        Wrong{"ScriptIsNoText", good + "[[sequence]]\nscript = ['a.lua']\n",
              "5: key 'sequence.script': must be a text"},
        Wrong{"KindIsNoText", good + "[[sequence]]\nscript = 'station.toml'\nper = 1\n",
              "6: key 'sequence.per': must be a text"},
        Wrong{"PluginsIsNoList", "plugins = 'InteractiveView'\n" + good,
              "1: key 'plugins': must be a list of texts"},
        Wrong{"APluginIsNoText", "plugins = ['InteractiveView', true]\n" + good,
              "1: key 'plugins': must be a list of texts"}),
    nameOf);

INSTANTIATE_TEST_SUITE_P(
    Values, RefusedConfigTest,
    ::testing::Values(
        Wrong{"GroupTwice", "[station]\ngroups = ['G', 'H', 'G']\nslots = ['S']\n",
              "2: key 'station.groups': holds 'G' twice"},
        Wrong{"SlotTwice", "[station]\ngroups = ['G']\nslots = ['S', 'S']\n",
              "3: key 'station.slots': holds 'S' twice"},
        Wrong{"GroupWithoutName", "[station]\ngroups = ['G', '']\nslots = ['S']\n",
              "2: key 'station.groups': holds an empty name"},
        Wrong{"SlotWithoutName", "[station]\ngroups = ['G']\nslots = ['']\n",
              "3: key 'station.slots': holds an empty name"},
        Wrong{"TheSecondOfTwoGroupsIsNamed", "[station]\ngroups = ['G',\n  'H',\n  'G']\nslots = ['S']\n",
              "4: key 'station.groups': holds 'G' twice"},
        Wrong{"GroupWithAHyphen", "[station]\ngroups = ['G',\n'G-1']\nslots = ['S']\n",
              "3: key 'station.groups': 'G-1' holds a '-'"},
        Wrong{"NameThatLooksLikeAPlaceholder", "[station]\ngroups = ['%1-%5']\nslots = ['S']\n",
              "2: key 'station.groups': '%1-%5' holds a '-'"},
        Wrong{"KeyThatLooksLikeAPlaceholder", good + "'%5' = 1\n",
              "4: key 'station.%5': is not known here (known: name, groups, slots, custom_row_color, "
              "locale, images, system_groups, system_slots, sounds, volume, ask_operator, badge_pattern, "
              "files)"},
        Wrong{"GroupNamedAsTheFirstSystem", "[station]\ngroups = ['0']\nslots = ['S']\n",
              "2: key 'station.groups': '0' is the number of a system"},
        Wrong{"GroupNamedAsTheLastSystem", "[station]\ngroups = ['G', '3']\nslots = ['S', 'T']\n",
              "2: key 'station.groups': '3' is the number of a system"},
        Wrong{"GroupNamedAsTheLoop", "[station]\ngroups = ['Loop']\nslots = ['S']\n",
              "2: key 'station.groups': 'Loop' is the name of the loop's field"},
        Wrong{"SlotNamedAsTheLength", "[station]\ngroups = ['G']\nslots = ['S',\n'length']\n",
              "4: key 'station.slots': 'length' is a name that answers use"},
        Wrong{"SlotNamedAsTheButton", "[station]\ngroups = ['G']\nslots = ['clickedButton']\n",
              "3: key 'station.slots': 'clickedButton' is a name that answers use"},
        Wrong{"SlotNamedAsTheSharedField", "[station]\ngroups = ['G']\nslots = ['SharedInput']\n",
              "3: key 'station.slots': 'SharedInput' is a name that answers use"},
        Wrong{"MappedGroupWithAHyphen", "[station]\nsystem_groups = ['-']\nsystem_slots = ['S']\n",
              "2: key 'station.system_groups': '-' holds a '-'"},
        Wrong{"MappedGroupNamedAsASystem",
              "[station]\nsystem_groups = ['G', '1']\nsystem_slots = ['S', 'S']\n",
              "2: key 'station.system_groups': '1' is the number of a system"},
        Wrong{"MappedGroupNamedAsTheLoop", "[station]\nsystem_groups = ['Loop']\nsystem_slots = ['S']\n",
              "2: key 'station.system_groups': 'Loop' is the name of the loop's field"},
        Wrong{"MappedSlotNamedAsTheLength", "[station]\nsystem_groups = ['G']\nsystem_slots = ['length']\n",
              "3: key 'station.system_slots': 'length' is a name that answers use"},
        Wrong{"MappedPositionTwice",
              "[station]\nsystem_groups = ['G', 'H', 'G']\nsystem_slots = ['S',\n'S',\n'S']\n",
              "5: key 'station.system_slots': system 2 is slot 'S' of group 'G', as system 0 is"},
        Wrong{"UnknownAllowance", good + "[lua]\nallow = ['debug',\n'os.remove']\n",
              "6: key 'lua.allow': 'os.remove' is nothing that could be allowed; there are \"os.execute\", "
              "\"io.popen\", \"os.exit\", \"package.loadlib\", \"debug\""},
        Wrong{"AllowanceIsNoList", good + "[lua]\nallow = 'debug'\n",
              "5: key 'lua.allow': must be a list of texts"},
        Wrong{"NoMemory", good + "[lua]\nmemory = 0\n",
              "5: key 'lua.memory': must be from 1 to 1048576 (MiB), not 0"},
        Wrong{"MoreMemoryThanThereIs", good + "[lua]\nmemory = 1048577\n",
              "5: key 'lua.memory': must be from 1 to 1048576 (MiB), not 1048577"},
        Wrong{"UnknownKeyOfLua", good + "[lua]\nlimit = 3\n",
              "5: key 'lua.limit': is not known here (known: allow, memory)"},
        Wrong{"FilesOfAnotherKind", good + "files = 'public'\n",
              "4: key 'station.files': must be \"private\" or \"shared\", not \"public\""},
        Wrong{"DatabaseWithAPassword", good + "[results]\ndatabase = 'postgresql://l:Secret@hall/x'\n",
              "5: key 'results.database': must not hold a password; it belongs into ~/.pgpass, PGPASSFILE, "
              "PGPASSWORD or a service"},
        Wrong{"DatabaseOfAnotherKind", good + "[results]\noutbox = 'o'\ndatabase = 'mysql://hall/x'\n",
              "6: key 'results.database': must be a file whose name ends with \".sqlite\", or "
              "\"postgresql://host/database\""},
        Wrong{"ResultsWithoutADatabase", good + "[results]\noutbox = 'o'\n",
              "4: key 'results.database': is missing"},
        Wrong{"OutboxOfAFile", good + "[results]\ndatabase = 'a.sqlite'\noutbox = 'o'\n",
              "6: key 'results.outbox': is for a results server, and database is none"},
        Wrong{"PluginTwice", "plugins = ['A', 'B', 'A']\n" + good, "1: key 'plugins': holds 'A' twice"},
        Wrong{"PluginTwiceByItsPath", "plugins = ['./libA.so',\n'sub/../libA.so']\n" + good,
              "2: key 'plugins': holds '$DIR/libA.so' twice"},
        Wrong{"PluginWithoutName", "plugins = ['']\n" + good, "1: key 'plugins': holds an empty name"},
        Wrong{"GroupsBesideAMapping", good + "system_groups = ['G']\nsystem_slots = ['S']\n",
              "2: key 'station.groups': cannot stand beside system_groups and system_slots"},
        Wrong{"SlotsBesideAMapping", "[station]\nsystem_groups = ['G']\nslots = ['S']\n",
              "3: key 'station.slots': cannot stand beside system_groups and system_slots"},
        Wrong{"MappingWithoutSlots", "[station]\nsystem_groups = ['G']\n",
              "2: key 'station.system_groups': needs system_slots beside it"},
        Wrong{"MappingWithoutGroups", "[station]\nsystem_slots = ['S']\n",
              "2: key 'station.system_slots': needs system_groups beside it"},
        Wrong{"MappingsOfDifferentLength",
              "[station]\nsystem_groups = ['G', 'G', 'H']\nsystem_slots = ['S']\n",
              "3: key 'station.system_slots': has 1 entries, but system_groups has 3"},
        Wrong{"MappedGroupWithoutName", "[station]\nsystem_groups = ['']\nsystem_slots = ['S']\n",
              "2: key 'station.system_groups': holds an empty name"},
        Wrong{"MappedSlotWithoutName", "[station]\nsystem_groups = ['G']\nsystem_slots = ['']\n",
              "3: key 'station.system_slots': holds an empty name"},
        Wrong{"SystemBeyondTheStation", good + "[[system]]\nindex = 1\n",
              "5: key 'system.index': there is no system 1; the station has 1"},
        Wrong{"SystemBelowTheFirst", good + "[[system]]\nindex = -1\n",
              "5: key 'system.index': there is no system -1; the station has 1"},
        Wrong{"SystemFarBeyond", good + "[[system]]\nindex = 4294967296\n",
              "5: key 'system.index': there is no system 4294967296; the station has 1"},
        Wrong{"SystemOfAnEmptyStation",
              "[station]\nsystem_groups = []\nsystem_slots = []\n[[system]]\nindex = 0\n",
              "5: key 'system.index': there is no system 0; the station has 0"},
        Wrong{"SystemTwice", good + "[[system]]\nindex = 0\n[[system]]\nindex = 0\n",
              "7: key 'system.index': system 0 is given twice"},
        Wrong{
            "NoColour", good + "[[system]]\nindex = 0\nbackground = 'reddish'\n",
            "6: key 'system.background': 'reddish' is no colour; write #rrggbb, #rrggbbaa or a colour name"},
        Wrong{"NoTextColour", good + "[[system]]\nindex = 0\ntext = '#12345'\n",
              "6: key 'system.text': '#12345' is no colour; write #rrggbb, #rrggbbaa or a colour name"},
        Wrong{"NoSuchScript", good + "[[sequence]]\nscript = 'sub/../none.lua'\n",
              "5: key 'sequence.script': there is no file $DIR/none.lua"},
        Wrong{"ScriptIsAFolder", good + "[[sequence]]\nscript = '.'\n",
              "5: key 'sequence.script': there is no file $DIR"},
        Wrong{"NoSuchKind", good + "[[sequence]]\nscript = 'station.toml'\nper = 'slot'\n",
              "6: key 'sequence.per': must be \"system\", \"group\" or \"station\", not \"slot\""},
        Wrong{"TheFirstMistakeIsTold", good + "name = 1\n[[system]]\nindex = 9\n",
              "4: key 'station.name': must be a text"}),
    nameOf);

/// Texts that are no TOML, and the line that is named.
struct NoToml
{
    const char *name;
    QByteArray text;
    int line;
};

void PrintTo(const NoToml &wrong, std::ostream *stream)
{
    *stream << wrong.name;
}

class NoTomlTest : public ::testing::TestWithParam<NoToml>
{
protected:
    testsupport::StationFiles m_files;
};

TEST_P(NoTomlTest, IsToldInOneLineWithFileAndLine)
{
    const QString path = m_files.write("station.toml", GetParam().text);
    const QString refusal = refusalOfConfig(path);
    const QString beginning = path + ":" + QString::number(GetParam().line) + ": ";
    EXPECT_TRUE(refusal.startsWith(beginning)) << refusal.toStdString();
    EXPECT_GT(refusal.size(), beginning.size()) << "no reason is given";
    EXPECT_FALSE(refusal.contains('\n')) << refusal.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Texts, NoTomlTest,
                         ::testing::Values(NoToml{"TextWithoutEnd", "[station]\nname = 'A\ngroups = ['G']\n",
                                                  2},
                                           NoToml{"ListWithoutEnd", "[station]\ngroups = ['G'\n", 2},
                                           NoToml{"TableTwice", good + "[station]\nname = 'A'\n", 4},
                                           NoToml{"KeyTwice", good + "slots = ['T']\n", 4},
                                           NoToml{"NoValue", "[station]\nname =\n", 2},
                                           NoToml{"PlainWords", "this is a letter\n", 1},
                                           NoToml{"WrongBytes", "[station]\nname = '\xff\xfe'\n", 2}),
                         [](const auto &testCase) { return std::string(testCase.param.name); });

TEST(UnreadableConfig, IsToldWithItsPath)
{
    const testsupport::StationFiles files;
    EXPECT_EQ(refusalOfConfig(files.path("none.toml")),
              files.path("none.toml") + ": No such file or directory");
    EXPECT_TRUE(refusalOfConfig(files.folder()).startsWith(files.folder() + ": "));
}

INSTANTIATE_TEST_SUITE_P(
    OneLine, RefusedConfigTest,
    ::testing::Values(Wrong{"LineFeedInAName", "[station]\ngroups = [\"a\\n-\"]\nslots = ['S']\n",
                            "2: key 'station.groups': 'a\u240a-' holds a '-'"},
                      Wrong{
                          "LineFeedInAKey", "\"a\\nb\" = 1\n" + good,
                          "1: key 'a\u240ab': is not known here (known: station, system, sequence, plugins, "
                          "scanner, results, lua)"},
                      Wrong{"LineFeedBehindAMistake", "[station]\nsounds = tru\n",
                            "2: Error while parsing boolean: expected 'true', saw 'tru\u240a'"},
                      Wrong{"ZeroInAName", "[station]\ngroups = [\"\\u0000-\"]\nslots = ['S']\n",
                            "2: key 'station.groups': '\u2400-' holds a '-'"}),
    nameOf);

INSTANTIATE_TEST_SUITE_P(
    Person, RefusedConfigTest,
    ::testing::Values(
        Wrong{"SoundsThatAreNoTruth", good + "sounds = 1\n",
              "4: key 'station.sounds': must be true or false"},
        Wrong{"TooLoud", good + "sounds = true\nvolume = 101\n",
              "5: key 'station.volume': must be from 0 to 100, not 101"},
        Wrong{"LessThanSilent", good + "volume = -1\n",
              "4: key 'station.volume': must be from 0 to 100, not -1"},
        Wrong{"APartOfAVolume", good + "volume = 0.5\n", "4: key 'station.volume': must be a whole number"},
        Wrong{"ABadgeWithoutAForm", good + "badge_pattern = 'B[0-9'\n",
              "4: key 'station.badge_pattern': is no regular expression: missing terminating ] for character "
              "class at character 6"},
        Wrong{"UnknownKeyOfTheScanner", good + "[scanner]\nend = 'tab'\n",
              "5: key 'scanner.end': is not known here (known: prefix, suffix, terminator)"},
        Wrong{"UnknownTerminator", good + "[scanner]\nterminator = 'space'\n",
              "5: key 'scanner.terminator': must be \"return\", \"tab\" or \"enter\", not \"space\""},
        Wrong{"NoTerminator", good + "[scanner]\nterminator = []\n",
              "5: key 'scanner.terminator': names no key"},
        Wrong{"ATerminatorThatIsNoText", good + "[scanner]\nterminator = 9\n",
              "5: key 'scanner.terminator': must be a list of texts"},
        Wrong{"APrefixThatIsAKey", good + "[scanner]\nprefix = \"A\\t\"\n",
              "5: key 'scanner.prefix': holds a line end, a tabulator, backspace or delete, which are keys"},
        Wrong{"ASuffixThatIsNoText", good + "[scanner]\nsuffix = 3\n",
              "5: key 'scanner.suffix': must be a text"},
        Wrong{"AScannerThatIsNoTable", "scanner = 'tab'\n" + good,
              "1: key 'scanner': must be a table, [scanner]"}),
    nameOf);

} // namespace
