// Pure parts of the client: catalogues, update decisions, addresses, keys and the storage of
// replies (without the library).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <future>
#include <ostream>
#include <vector>

#include "client/link_callbacks.h"
#include "client/resource_catalogue.h"
#include "client/server_messages.h"
#include "client/update_info.h"
#include "link_fixture.h"
#include "platform/atomic_file.h"
#include "platform/cached_text_cipher.h"
#include "platform/gbk.h"
#include "platform/ini_file.h"
#include "platform/install_folder.h"
#include "platform/install_paths.h"
#include "platform/settings.h"

namespace {

// A fresh install folder with sz and dlzcj under a temporary data folder.
class InstallFolder : public ::testing::Test {
protected:
    // The data folder variable is set before the first path is built, so sz and dlzcj are made
    // below the temporary folder. With the order reversed they would land in the user's own data
    // folder.
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        qputenv("XDG_DATA_HOME", dir_.path().toUtf8());
        ASSERT_TRUE(QDir().mkpath(paths::InInstallDir("sz")));
        ASSERT_TRUE(QDir().mkpath(paths::InInstallDir("dlzcj")));
    }
    // The variable belongs to the whole process, so it is cleared while dir_ still exists; later
    // tests do not inherit a path that has been deleted.
    void TearDown() override { qunsetenv("XDG_DATA_HOME"); }

    // Overwrites in place, unlike atomic_file::Write, which puts a new file there. The bytes are
    // on disk on return, because the QFile closes as it goes out of scope. A failed ASSERT leaves
    // only this helper, not the calling test.
    static void WriteFile(const QString& path, const QByteArray& bytes) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // The marker text keeps a file that is absent apart from one that is present but empty.
    static QByteArray ReadFile(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    // googletest builds a new fixture object for each test, so each test gets its own folder,
    // removed with its contents when the fixture is destroyed.
    QTemporaryDir dir_;
};

// Builds a catalogue as the server sends it: GBK text with enciphered links. Names go into the
// JSON unescaped, so a caller writes its own JSON escapes. Links are numbered from 1, as the
// catalogue counts its entries: names[0] gets the address ending in /1.
QByteArray CatalogueBytes(const QStringList& names) {
    QString json = "{\"data\":[";
    for (int i = 0; i < names.size(); ++i) {
        if (i) json += ',';
        json += "{\"ziyuanmingcheng\":\"" + names[i] + "\",\"xiazailianjie\":\"" +
                EncipherCachedText("https://dl.example.com/" + QString::number(i + 1)) + "\"}";
    }
    return gbk::Encode(json + "]}");
}

// ---- catalogues

using CatalogueTest = InstallFolder;

TEST_F(CatalogueTest, EntriesInFileOrderWithDecipheredLinks) {
    WriteFile(
        resource::CatalogueFile(resource::kDocuments),
        CatalogueBytes({"给排水图集", "电气 \\\"A\\\" 手册", "Cable Guide", "\\ufeff前", ""}));
    const resource::Catalogue c =
        resource::ReadCatalogue(resource::CatalogueFile(resource::kDocuments));
    // An ASSERT, because the checks below read entries 1 to 5 by position.
    ASSERT_EQ(c.Count(), 5);
    EXPECT_EQ(c.Name(1).toString(), "给排水图集");
    // A quote inside a name is the name's own character, not its end.
    EXPECT_EQ(c.Name(2).toString(), "电气 \"A\" 手册");
    EXPECT_EQ(c.Link(3), "https://dl.example.com/3");
    // A name's leading U+FEFF is the name's own, and an empty name keeps its place.
    EXPECT_EQ(c.Name(4).toString(), QChar(0xFEFF) + QString("前"));
    EXPECT_EQ(c.Name(5).toString(), "");
    // The link of the nameless fifth entry still ends in /5, so names and links stay paired by
    // position.
    EXPECT_EQ(c.Link(5), "https://dl.example.com/5");
}

// Goes from no file through an empty one and JSON cut off in the middle to valid JSON whose "data"
// is an object instead of an array. Each gives an empty catalogue, so a caller needs no separate
// error path.
TEST_F(CatalogueTest, MissingEmptyOrBrokenFilesGiveNoEntries) {
    const QString file = resource::CatalogueFile(resource::kAtlases);
    EXPECT_TRUE(resource::ReadCatalogue(file).IsEmpty());
    WriteFile(file, "");
    EXPECT_TRUE(resource::ReadCatalogue(file).IsEmpty());
    WriteFile(file, "{\"data\":[{\"ziyuanmingcheng\":");
    EXPECT_TRUE(resource::ReadCatalogue(file).IsEmpty());
    WriteFile(file, "{\"data\":{\"ziyuanmingcheng\":\"x\"}}");
    EXPECT_TRUE(resource::ReadCatalogue(file).IsEmpty());
    // A name that is no string reads as empty; the entry keeps its place.
    WriteFile(file, "{\"data\":[{\"ziyuanmingcheng\":12},{\"ziyuanmingcheng\":\"b\"}]}");
    const resource::Catalogue c = resource::ReadCatalogue(file);
    ASSERT_EQ(c.Count(), 2);
    EXPECT_EQ(c.Name(1).toString(), "");
    // "b" is found at 2, not 1: dropping the entry with the numeric name would shift the positions
    // after it.
    EXPECT_EQ(resource::FindByName(c, "b"), 2);
}

TEST_F(CatalogueTest, KeptInMemoryUntilTheFileIsReplaced) {
    const QString file = resource::CatalogueFile(resource::kPrograms);
    // Kept catalogues outlive a single test, so the memory is emptied first; otherwise the result
    // could depend on what ran earlier.
    resource::ForgetCatalogues();
    const auto missing = resource::LoadCatalogue(file);
    // Even without a file the caller gets an object, an empty catalogue, and may use the pointer
    // without a null check.
    ASSERT_NE(missing, nullptr);
    EXPECT_TRUE(missing->IsEmpty());

    // Replaced whole, as the link stores a reply: the next load parses the new file.
    ASSERT_TRUE(atomic_file::Write(file, CatalogueBytes({"甲", "乙"})));
    const auto first = resource::LoadCatalogue(file);
    ASSERT_EQ(first->Count(), 2);
    // Compares the pointers, not the contents: equal pointers show that the kept object was handed
    // out again instead of an equal one parsed anew.
    EXPECT_EQ(resource::LoadCatalogue(file), first);  // unchanged: the very same object

    // The new names number as many as the old and are as long in GBK, so the names do not change
    // the length of the file; the replacement has to be noticed all the same.
    ASSERT_TRUE(atomic_file::Write(file, CatalogueBytes({"丙", "丁"})));
    const auto second = resource::LoadCatalogue(file);
    EXPECT_NE(second, first);
    ASSERT_EQ(second->Count(), 2);
    EXPECT_EQ(second->Name(1).toString(), "丙");
    // The loader lets go of the old object when it parses the new file, but the shared pointer
    // held here keeps it alive and unchanged.
    EXPECT_EQ(first->Name(1).toString(), "甲");  // a holder of the old one keeps it whole

    // Removal counts as a change too: the kept catalogue must not go on answering for a file that
    // is gone.
    ASSERT_TRUE(QFile::remove(file));
    EXPECT_TRUE(resource::LoadCatalogue(file)->IsEmpty());
    // Catalogues of other files are kept apart.
    const QString other = resource::CatalogueFile(resource::kAtlases);
    ASSERT_TRUE(atomic_file::Write(other, CatalogueBytes({"图"})));
    EXPECT_EQ(resource::LoadCatalogue(other)->Count(), 1);
    EXPECT_TRUE(resource::LoadCatalogue(file)->IsEmpty());
}

// At start a worker reads the cached catalogues while the window may ask for one of them: the
// file is read once, and every caller gets that one catalogue.
TEST_F(CatalogueTest, ConcurrentLoadsOfOneFileReadItOnce) {
    const QString file = resource::CatalogueFile(resource::kAtlases);
    QStringList names;
    // Twenty thousand entries make the read long enough for the callers to overlap; a tiny file
    // could be finished before the second thread asks.
    for (int i = 0; i < 20000; ++i) names << QString("图集 %1").arg(i);
    ASSERT_TRUE(atomic_file::Write(file, CatalogueBytes(names)));
    resource::ForgetCatalogues();
    // KeptCatalogue only looks at what is in memory. It gives null here although the file exists,
    // and does not read it.
    EXPECT_EQ(resource::KeptCatalogue(file), nullptr);

    constexpr int kCallers = 4;
    // A starting gate: each thread waits on its own copy of the shared future, and set_value lets
    // them all go together.
    std::promise<void> go;
    std::shared_future<void> started = go.get_future().share();
    std::vector<std::future<std::shared_ptr<const resource::Catalogue>>> loads;
    for (int i = 0; i < kCallers; ++i) {
        // The async policy forces real threads. A deferred task would run inside get(), one load
        // after another, and the test would not exercise any overlap.
        loads.push_back(std::async(std::launch::async, [started, file] {
            started.wait();
            return resource::LoadCatalogue(file);
        }));
    }
    go.set_value();
    std::vector<std::shared_ptr<const resource::Catalogue>> got;
    for (auto& load : loads) got.push_back(load.get());
    ASSERT_EQ(got[0]->Count(), names.size());
    // One object for all callers shows that a single read served them; separate reads would give
    // equal contents at different addresses.
    for (const auto& each : got) EXPECT_EQ(each, got[0]);
    EXPECT_EQ(resource::KeptCatalogue(file), got[0]);

    // Replaced: nothing kept answers for the new file until it is read.
    ASSERT_TRUE(atomic_file::Write(file, CatalogueBytes({"新"})));
    // A kept catalogue is checked against the file as it is now, so after a replacement the answer
    // is null, not the outdated catalogue. LoadCatalogue then reads the new one.
    EXPECT_EQ(resource::KeptCatalogue(file), nullptr);
    EXPECT_EQ(resource::LoadCatalogue(file)->Count(), 1);
}

// Opening a FIFO for reading normally blocks until a writer opens it, which would hang the caller.
// The read therefore runs on a second thread with a limit of five seconds.
TEST_F(CatalogueTest, FifoInPlaceOfACatalogueGivesNoEntriesAtOnce) {
    const QString file = resource::CatalogueFile(resource::kPrograms);
    ASSERT_EQ(mkfifo(QFile::encodeName(file).constData(), 0600), 0);
    auto read = std::async(std::launch::async, [&] { return resource::ReadCatalogue(file); });
    const bool returned = read.wait_for(std::chrono::seconds(5)) == std::future_status::ready;
    // Without this a stuck read would hang the test itself, since get() and the destructor of the
    // future both wait for the thread. O_NONBLOCK keeps this open from blocking in turn when
    // nobody is reading.
    if (!returned) {
        // Sets the stuck read free (by opening the FIFO's other end), so that the test ends.
        const int fd = ::open(QFile::encodeName(file).constData(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0) ::close(fd);
    }
    EXPECT_TRUE(returned) << "the read waited for a writer of the FIFO";
    EXPECT_TRUE(read.get().IsEmpty());
}

// Positions count from 1 and 0 means no hit. Search finds its text anywhere in a name: "dx101"
// matches inside "04DX101-1 ABC 图集". "abc" occurs in entries 1 and 2, and the lower position wins.
TEST(Catalogue, SearchFoldsLatinLettersOnlyAndTakesTheFirstHit) {
    resource::Catalogue c;
    for (const char* name : {"04DX101-1 ABC 图集", "abc 第二", "Ä Straße", "电缆"})
        c.Append(QString::fromUtf8(name), QString());
    // A link that is no cached text gives no address.
    EXPECT_EQ(c.Link(1), QString());
    EXPECT_EQ(resource::Search(c, "abc"), 1);
    EXPECT_EQ(resource::Search(c, "dx101"), 1);
    EXPECT_EQ(resource::Search(c, "第二"), 2);
    EXPECT_EQ(resource::Search(c, "ä"), 0);  // only A to Z fold
    EXPECT_EQ(resource::Search(c, "电缆"), 4);
    EXPECT_EQ(resource::Search(c, "光缆"), 0);
    EXPECT_EQ(resource::FindByName(c, "电缆"), 4);
    // FindByName wants the whole name: "电" is only the beginning of entry 4, so it gives 0, where
    // Search would accept a part.
    EXPECT_EQ(resource::FindByName(c, "电"), 0);
}

// Lengths are counted in UTF-16 code units, and the ellipsis takes one of the kMax places. A name
// of kMax + 1 units therefore keeps kMax - 1 of its own.
TEST(Catalogue, NamesAreShownCutToWhatATreeCanLayOut) {
    constexpr int kMax = resource::kMaxShownNameLength;
    const QString ellipsis(QChar(0x2026));
    const QString pair = QString::fromUtf16(u"\U00020000");  // one character, two code units
    struct Row {
        const char* name;
        QString full;
        QString shown;
    };
    // In the last row, keeping kMax - 1 units would cut between the halves of the surrogate pair.
    // The cut moves back by one, so the result is kMax - 2 letters and the ellipsis, kMax - 1
    // units in all.
    const Row rows[] = {
        {"short", "16G101-1 混凝土结构", "16G101-1 混凝土结构"},
        {"empty", "", ""},
        {"just fits", QString(kMax, u'图'), QString(kMax, u'图')},
        {"one over", QString(kMax + 1, u'图'), QString(kMax - 1, u'图') + ellipsis},
        {"four megabytes", QString(2 << 20, u'a'), QString(kMax - 1, u'a') + ellipsis},
        {"pair at the cut", QString(kMax - 2, u'a') + pair + "bc",
         QString(kMax - 2, u'a') + ellipsis},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(resource::ShownName(row.full), row.shown);
        EXPECT_LE(resource::ShownName(row.full).size(), kMax);
    }
}

TEST(Catalogue, KindsHintsAndFiles) {
    EXPECT_EQ(resource::KindOfTab(0), resource::kAtlases);
    EXPECT_EQ(resource::KindOfTab(1), resource::kDocuments);
    EXPECT_EQ(resource::KindOfTab(2), resource::kPrograms);
    // Qt's tab widgets report -1 when no tab is current; that index falls to the programs like tab
    // 2.
    EXPECT_EQ(resource::KindOfTab(-1), resource::kPrograms);
    EXPECT_EQ(resource::SearchHint(1), "请输入要搜索的图集编号");
    EXPECT_EQ(resource::SearchHint(3), "请输入要搜索的资源名称");
    EXPECT_TRUE(resource::IsSearchHint("请输入要搜索的资源名称"));
    // The hint is recognised by its full text; a mere beginning of it counts as something the user
    // typed.
    EXPECT_FALSE(resource::IsSearchHint("请输入"));
    // Only the end of the path is compared, because this test does not use the fixture and the
    // data folder in front depends on the environment.
    EXPECT_TRUE(resource::CatalogueFile(1).endsWith("/kelvo/sz/tuji.json"));
    EXPECT_TRUE(resource::CatalogueFile(2).endsWith("/kelvo/sz/ziliao.json"));
    EXPECT_TRUE(resource::CatalogueFile(3).endsWith("/kelvo/sz/chengxu.json"));
}

// ---- addresses and settings

using SettingsTest = InstallFolder;

// Each value is read again after each write, so the settings take effect without a reload step.
// The first two checks run without a settings file and show the built-in values.
TEST_F(SettingsTest, CheckKeyAndPortFromTheSettingsFile) {
    EXPECT_EQ(server::MessageCheckKey(), int(0x5A17C3E9));
    EXPECT_EQ(server::Port(), 7788);
    const QString section = QString::fromUtf16(settings::kSection);
    ini::WriteText(paths::SettingsFile(), section, "MessageCheckKey", "0xFFFFFFFF");
    ini::WriteText(paths::SettingsFile(), section, "ServerPort", "40123");
    // The key is a signed 32-bit number: hexadecimal 0xFFFFFFFF fills all the bits and reads as
    // -1. A signed decimal such as -5 is accepted as well.
    EXPECT_EQ(server::MessageCheckKey(), -1);
    EXPECT_EQ(server::Port(), 40123);
    ini::WriteText(paths::SettingsFile(), section, "MessageCheckKey", "-5");
    ini::WriteText(paths::SettingsFile(), section, "ServerPort", "99999");
    EXPECT_EQ(server::MessageCheckKey(), -5);
    // 99999 is above 65535, the highest port, so the built-in 7788 comes back, not the 40123 that
    // was valid before.
    EXPECT_EQ(server::Port(), 7788);
}

// ---- update information

struct UpdateRow {
    // Also becomes the end of the test's name, where googletest accepts only letters, digits and
    // underscores, and it must be unique within the table.
    const char* name;
    const char* json;
    bool parsed;
    // When true, the test also requires the download address; when false, the address is not
    // looked at.
    bool offer;
    const char* home;    // nullptr: the home page is not set
    // An empty string is not the same as nullptr: it means that the status part is set, to an
    // empty text.
    const char* status;  // nullptr: status part 1 untouched
};

// googletest finds this by argument-dependent lookup, so it has to stay in the namespace of
// UpdateRow. Without it a failure would print the raw bytes of the row.
void PrintTo(const UpdateRow& row, std::ostream* os) {
    *os << row.name;
}

class UpdateInfoTest : public ::testing::TestWithParam<UpdateRow> {};

TEST_P(UpdateInfoTest, Decides) {
    const UpdateRow& row = GetParam();
    // 3.5 stands for the version of the running program, against which "banben" is compared.
    const UpdateDecision d = ReadUpdateInfo(QString::fromUtf8(row.json), 3.5);
    EXPECT_EQ(d.parsed, row.parsed);
    EXPECT_EQ(d.offerDownload, row.offer);
    if (row.offer) {
        EXPECT_EQ(d.downloadUrl, "https://dl.example.com/new.zip");
    }
    EXPECT_EQ(d.setHomePage, row.home != nullptr);
    if (row.home) {
        EXPECT_EQ(d.homePage, QString::fromUtf8(row.home));
    }
    EXPECT_EQ(d.showStatus, row.status != nullptr);
    if (row.status) {
        EXPECT_EQ(d.statusText, QString::fromUtf8(row.status));
    }
}

// The version is pasted in as a literal together with its own quotes, so the caller picks the JSON
// type: INFO("\"3.6\"") gives a string, INFO("3.6") a number.
#define INFO(version)                                \
    "{\"data\":[{\"banben\":" version                \
    ",\"gglj3\":\"https://dl.example.com/new.zip\"," \
    "\"shouye\":\"https://home.example.com/\",\"zhuangtaitiao\":\"欢迎使用\"}]}"

INSTANTIATE_TEST_SUITE_P(
    Versions, UpdateInfoTest,
    ::testing::Values(
        UpdateRow{"SameVersion", INFO("\"3.5\""), true, false, "https://home.example.com/",
                  "欢迎使用"},
        UpdateRow{"Newer", INFO("\"3.6\""), true, true, "https://home.example.com/", "欢迎使用"},
        UpdateRow{"Older", INFO("\"3.4\""), true, false, "https://home.example.com/", "欢迎使用"},
        UpdateRow{"WithinTolerance", INFO("\"3.5000001\""), true, false,
                  "https://home.example.com/", "欢迎使用"},
        UpdateRow{"JustBeyondTolerance", INFO("\"3.5000002\""), true, true,
                  "https://home.example.com/", "欢迎使用"},
        UpdateRow{"VersionAsNumber", INFO("3.6"), true, false, "https://home.example.com/",
                  "欢迎使用"},
        UpdateRow{"NotParsed", "", false, false, nullptr, nullptr},
        UpdateRow{"NoData", "{\"x\":1}", true, false, nullptr, ""},
        UpdateRow{"StatusNone", "{\"data\":[{\"zhuangtaitiao\":\"无\"}]}", true, false, nullptr,
                  nullptr},
        UpdateRow{"LocalDownloadIsNoOffer",
                  "{\"data\":[{\"banben\":\"9\",\"gglj3\":\"file:///bin/sh\",\"shouye\":\"file:///"
                  "etc\"}]}",
                  true, false, nullptr, ""},
        UpdateRow{
            "AddressesWithoutTheSpacesAround",
            "{\"data\":[{\"banben\":\"9\",\"gglj3\":\" https://dl.example.com/new.zip\\r\\n\","
            "\"shouye\":\"https://home.example.com/ \"}]}",
            true, true, "https://home.example.com/", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- storage of replies

class StoreTest : public InstallFolder {
protected:
    // Trailing spaces are allowed after JSON, so the text can reach a wanted length in bytes
    // without changing its meaning. A text already long enough comes back as it is.
    static QByteArray Padded(const QByteArray& text, int size) {
        QByteArray out = text;
        while (out.size() < size) out.append(' ');
        return out;
    }
};

TEST_F(StoreTest, CataloguesOfFiftyBytesAreStoredAsReceived) {
    const QByteArray atlas = Padded(gbk::Encode("{\"data\":[{\"ziyuanmingcheng\":\"图集\"}]}"), 50);
    // The text is 37 bytes in GBK before padding. The check guards the premise of the test: if
    // someone lengthens the text beyond 50 bytes, the limit itself would no longer be tested.
    ASSERT_EQ(atlas.size(), 50);
    StoreServerReply(server::kMsgAtlasCatalogue, atlas, false);
    // The padding is expected back too: the bytes go to disk as received, without being decoded or
    // trimmed.
    EXPECT_EQ(ReadFile(server::AtlasCatalogueFile()), atlas);

    const QByteArray documents = Padded("{\"data\":[]}", 60);
    StoreServerReply(server::kMsgDocumentCatalogue, documents, false);
    EXPECT_EQ(ReadFile(server::DocumentCatalogueFile()), documents);

    // 49 bytes keep the cached copy.
    WriteFile(server::ProgramCatalogueFile(), "old");
    StoreServerReply(server::kMsgProgramCatalogue, Padded("{}", 49), false);
    EXPECT_EQ(ReadFile(server::ProgramCatalogueFile()), "old");
    StoreServerReply(server::kMsgProgramCatalogue, Padded("{}", 50), false);
    EXPECT_EQ(ReadFile(server::ProgramCatalogueFile()), Padded("{}", 50));
}

// The reply arrives in GBK, but what is enciphered is the decoded text, so deciphering gives the
// list back directly. The stored form is read as Latin-1, one character for each byte.
TEST_F(StoreTest, PriceListIsKeptEnciphered) {
    const QString list =
        QStringLiteral("{\"data\":[{\"xinghao\":\"YJV-4*185\",\"jiage\":\"123.5\"}]}");
    StoreServerReply(server::kMsgCablePriceList, gbk::Encode(list), false);
    const QByteArray stored = ReadFile(install::CablePriceListFile());
    EXPECT_NE(stored, gbk::Encode(list));
    EXPECT_EQ(DecipherCachedText(QString::fromLatin1(stored)), list);
}

TEST_F(StoreTest, HelloRepliesOfAnyLengthButRefusedOnesLeaveTheCache) {
    // This reply is 27 bytes long, below the limits of the catalogues (50) and of the launcher
    // menu (30), and is stored all the same.
    StoreServerReply(server::kMsgHello, gbk::Encode("{\"data\":[{\"banben\":\"3.6\"}]}"), false);
    EXPECT_EQ(UpdateInfo(), "{\"data\":[{\"banben\":\"3.6\"}]}");
    EXPECT_EQ(server::CachedUpdateInfo(), "{\"data\":[{\"banben\":\"3.6\"}]}");

    // A reply whose check failed changes nothing.
    StoreServerReply(server::kMsgHello, QByteArray(), true);
    EXPECT_EQ(UpdateInfo(), "{\"data\":[{\"banben\":\"3.6\"}]}");
    EXPECT_EQ(server::CachedUpdateInfo(), "{\"data\":[{\"banben\":\"3.6\"}]}");

    // A genuine empty reply is stored as the empty text.
    StoreServerReply(server::kMsgHello, QByteArray(), false);
    EXPECT_EQ(UpdateInfo(), "");
    // Reads the raw entry, because a deciphered empty text would not show whether the entry
    // exists. The comparison relies on equal texts being enciphered alike.
    EXPECT_EQ(linktest::Ini(server::kUpdateInfoSection, server::kUpdateInfoKey),
              EncipherCachedText(""));
}

TEST_F(StoreTest, LauncherMenuDataFromThirtyBytes) {
    StoreServerReply(server::kMsgLauncherMenu, Padded("{\"data\":[]}", 29), false);
    EXPECT_EQ(linktest::Ini(server::kLauncherMenuSection, server::kLauncherMenuKey), "<missing>");
    const QByteArray data = gbk::Encode("{\"data\":[{\"miaoshu\":\"常用\",\"shouye\":\"\"}]}");
    // At 41 bytes this passes the limit of 30 but would be too short for a catalogue, so the two
    // limits have to stay separate.
    StoreServerReply(server::kMsgLauncherMenu, data, false);
    EXPECT_EQ(server::CachedLauncherMenu(), gbk::Decode(data));
}

TEST_F(StoreTest, UnknownKindsAndRefusedCataloguesChangeNothing) {
    // Eighty bytes are enough for each length limit, so it is the unknown kind alone that makes
    // the first two calls store nothing.
    const QByteArray text = Padded("{\"data\":[]}", 80);
    StoreServerReply(4242, text, false);
    StoreServerReply(0, text, false);
    StoreServerReply(server::kMsgAtlasCatalogue, QByteArray(), true);
    EXPECT_EQ(ReadFile(server::AtlasCatalogueFile()), "<missing>");
    // Lists the whole folder, so that a file written under an unexpected name is noticed as well.
    EXPECT_EQ(QDir(paths::InInstallDir("sz")).entryList(QDir::Files), QStringList());
}

// Byte 28 starts the declared text length and byte 32 the data length. With 4 data bytes declared,
// 40 bytes are a whole message and 39 are not, so the head takes 36.
TEST(PackFields, OnlyAWholeMessageDeclaringNoTextIsAGenuineEmptyText) {
    QByteArray pack(40, '\0');
    const unsigned char magic[4] = {0xFF, 0xA3, 0x73, 0x36};
    memcpy(pack.data(), magic, 4);
    pack[32] = 4;  // four data bytes, no text
    // Stays valid while pack is changed below only because pack is not shared: writing to a
    // QByteArray that has a copy would detach it and leave this pointer on the old bytes.
    const auto* bytes = reinterpret_cast<const unsigned char*>(pack.constData());
    EXPECT_TRUE(DeclaresEmptyText(bytes, 40));
    EXPECT_FALSE(DeclaresEmptyText(bytes, 39));  // the data runs past the end
    // Twenty bytes end before the length fields at 28 and 32, so the size has to be checked before
    // these are read.
    EXPECT_FALSE(DeclaresEmptyText(bytes, 20));  // no whole head
    EXPECT_FALSE(DeclaresEmptyText(nullptr, 40));
    pack[28] = 7;
    EXPECT_FALSE(DeclaresEmptyText(bytes, 40));  // a text was declared
    // The text length goes back to zero first, so that the damaged first byte is the only reason
    // left for the refusal.
    pack[28] = 0;
    pack[0] = 0;
    EXPECT_FALSE(DeclaresEmptyText(bytes, 40));  // no message at all
}

// ---- hand-over to the window

TEST_F(StoreTest, WindowWorkArrivesInOrderOnTheWindowThreadAndIsDroppedWithoutAWindow) {
    linktest::EnsureCoreApplication();
    // Work handed over without a window is dropped, not saved up: the window made below must not
    // receive a call for this reply.
    StoreServerReply(server::kMsgProgramCatalogue, Padded("{}", 50), false);  // no window yet
    QCoreApplication::processEvents();
    {
        linktest::RecordingWindow window;
        StoreServerReply(server::kMsgProgramCatalogue, Padded("{}", 50), false);
        StoreServerReply(server::kMsgLauncherMenu, Padded("{\"data\":[]}", 30), false);
        // Handing over only queues the work; it runs when the window's thread processes its
        // events, here in processEvents.
        EXPECT_TRUE(window.calls.isEmpty());  // nothing runs on the handing thread
        QCoreApplication::processEvents();
        // The single program catalogue leads to two calls, the news of the catalogue and then the
        // activation of its tab, both ahead of the launcher menu that was stored after it.
        EXPECT_EQ(window.calls, QStringList({"catalogue:3", "activate",
                                             "launcher:" + QString(Padded("{\"data\":[]}", 30))}));
        StoreServerReply(server::kMsgProgramCatalogue, Padded("{}", 50), false);
    }
    // The window went before its queued work ran: the work is dropped, nothing crashes.
    QCoreApplication::processEvents();
}

// Five replies give four calls: the price list and the 49-byte catalogue cause none, while the
// program catalogue causes two.
TEST_F(StoreTest, EachStoredCatalogueIsHandedToTheWindowWithItsKind) {
    linktest::EnsureCoreApplication();
    linktest::RecordingWindow window;
    const QByteArray catalogue = Padded("{\"data\":[]}", 50);
    StoreServerReply(server::kMsgAtlasCatalogue, catalogue, false);
    StoreServerReply(server::kMsgDocumentCatalogue, catalogue, false);
    StoreServerReply(server::kMsgProgramCatalogue, catalogue, false);
    StoreServerReply(server::kMsgCablePriceList, catalogue, false);
    StoreServerReply(server::kMsgAtlasCatalogue, Padded("{\"data\":[]}", 49), false);  // too short
    QCoreApplication::processEvents();
    EXPECT_EQ(window.calls, QStringList({"catalogue:1", "catalogue:2", "catalogue:3", "activate"}));

    // A catalogue that could not be stored is no news; the program tab is activated still.
    window.calls.clear();
    // With the folder gone, neither catalogue can be written. The atlas reply then has no effect
    // on the window, and the program reply keeps only its activation.
    ASSERT_TRUE(QDir(paths::InInstallDir("sz")).removeRecursively());
    StoreServerReply(server::kMsgAtlasCatalogue, catalogue, false);
    StoreServerReply(server::kMsgProgramCatalogue, catalogue, false);
    QCoreApplication::processEvents();
    EXPECT_EQ(window.calls, QStringList({"activate"}));
}

}  // namespace
