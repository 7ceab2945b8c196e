/*
 * Makes the canned replies of a complete server, hands them to the test server, and reads back
 * what the program stored. Both ends yield a Replies in GBK bytes, so a test can compare a reply
 * with its stored copy field by field, whatever form the copy has on disk.
 */
#include "link_fixture.h"

#include "client/server_messages.h"
#include "platform/cached_text_cipher.h"
#include "platform/gbk.h"
#include "platform/install_folder.h"

namespace linktest {

namespace {

std::string Gbk(const QString& text) {
    return gbk::Encode(text).toStdString();
}

// Entries are numbered from 1: prefix 图集 with count 3 gives 图集1 to 图集3. The name is plain text,
// while each link is enciphered by itself before the whole is encoded.
std::string Catalogue(const QString& prefix, int count) {
    QString json = "{\"data\":[";
    for (int i = 1; i <= count; ++i) {
        if (i > 1) json += ',';
        json += "{\"ziyuanmingcheng\":\"" + prefix + QString::number(i) +
                "\",\"xiazailianjie\":\"" +
                EncipherCachedText("https://dl.example.com/" + prefix + QString::number(i)) + "\"}";
    }
    return Gbk(json + "]}");
}

}  // namespace

Replies StandardReplies() {
    Replies r;
    r.updateInfo =
        Gbk("{\"data\":[{\"banben\":\"3.5\",\"gglj3\":\"https://dl.example.com/zsb.zip\","
            "\"shouye\":\"https://home.example.com/\",\"zhuangtaitiao\":\"服务器公告\"}]}");
    r.launcherMenu =
        Gbk("{\"data\":[{\"miaoshu\":\"电缆载流量表\",\"shouye\":\"https://kb.example.com/a\"},"
            "{\"miaoshu\":\"钢材理论重量\",\"shouye\":\"\"}]}");
    r.atlases = Catalogue("图集", 3);
    r.documents = Catalogue("资料", 2);
    r.programs = Catalogue("程序", 4);
    r.priceList = Gbk("{\"data\":[{\"xinghao\":\"YJV-0.6/1kV-4*185\",\"jiage\":\"612.35\"}]}");
    return r;
}

void Install(testserver::TestServer& server, const Replies& r) {
    server.SetReply(server::kMsgHello, r.updateInfo);
    server.SetReply(server::kMsgAtlasCatalogue, r.atlases);
    server.SetReply(server::kMsgDocumentCatalogue, r.documents);
    server.SetReply(server::kMsgProgramCatalogue, r.programs);
    server.SetReply(server::kMsgCablePriceList, r.priceList);
    // The launcher data has no request of its own: it follows the hello unasked.
    server.SetUnaskedAfterHello(server::kMsgLauncherMenu, r.launcherMenu);
}

Replies StoredReplies() {
    Replies stored;
    stored.atlases = ReadFile(server::AtlasCatalogueFile()).toStdString();
    stored.documents = ReadFile(server::DocumentCatalogueFile()).toStdString();
    stored.programs = ReadFile(server::ProgramCatalogueFile()).toStdString();
    // The price list is enciphered on disk, unlike the catalogues above, so it is deciphered and
    // encoded as GBK again to match the reply's bytes.
    stored.priceList =
        Gbk(DecipherCachedText(QString::fromLatin1(ReadFile(install::CablePriceListFile()))));
    stored.updateInfo = Gbk(server::CachedUpdateInfo());
    stored.launcherMenu = Gbk(server::CachedLauncherMenu());
    return stored;
}

}  // namespace linktest
